// The question dialog: its answers and how it shows its texts.
#include "support/MessageFixture.h"

#include <QKeyEvent>

namespace {

using TestSupport::MessageFixture;
using TestSupport::QuestionButton;

class MsgDialog : public MessageFixture {
protected:
    // Shows all three buttons, each with its own caption, so the tests can find a button by
    // caption and compare the returned number.
    int AskWithThreeButtons()
    {
        return MessageBoxes::MsgDialog(1, QStringLiteral("Force Quit Editor?"),
                                       QStringLiteral("Any unsaved changes in this application will be lost."), true,
                                       QStringLiteral("Force Quit"), true, QStringLiteral("Cancel"), true,
                                       QStringLiteral("No"));
    }
};

TEST_F(MsgDialog, ReturnsOneMinusOneOrZeroForTheButtonPressed)
{
    const struct {
        const char* caption;
        int result;
    } cases[] = {{"Force Quit", 1}, {"No", -1}, {"Cancel", 0}};
    // Presses each button once in a dialog of its own. The answer is set before the question
    // because the call returns only when the dialog has ended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        AnswerWith([&](QWidget* dialog) {
            QPushButton* button = QuestionButton(dialog, QString::fromUtf8(c.caption));
            ASSERT_NE(button, nullptr);
            button->click();
        });
        EXPECT_EQ(AskWithThreeButtons(), c.result);
    }
    EXPECT_EQ(mShown.size(), 3);
}

TEST_F(MsgDialog, EndedWithoutActionOrAlternateGivesZero)
{
    // Ends the dialog without any button being pressed, so the result cannot come from a button;
    // it has to fall back to 0, the same as Cancel.
    AnswerWith([](QWidget* dialog) { qobject_cast<QMessageBox*>(dialog)->reject(); });
    EXPECT_EQ(AskWithThreeButtons(), 0);

    // Escape presses the cancel button.
    AnswerWith([](QWidget* dialog) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &escape);
    });
    EXPECT_EQ(AskWithThreeButtons(), 0);
}

// The third button has a caption but its flag is false, so "No" must not turn up among the
// buttons.
TEST_F(MsgDialog, ShowsOnlyTheVisibleButtonsWithTheActionAsDefault)
{
    QStringList captions;
    QString defaultCaption;
    Qt::WindowModality modality = Qt::NonModal;
    AnswerWith([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        for (QAbstractButton* button : box->buttons()) {
            captions << button->text();
        }
        // A dialog without a default button yields an empty caption, so the comparison below fails
        // instead of a null pointer being used.
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        modality = box->windowModality();
        QuestionButton(dialog, QStringLiteral("Cancel"))->click();
    });
    MessageBoxes::MsgDialog(1, QStringLiteral("Download This Update?"), QStringLiteral("Review it first."), true,
                            QStringLiteral("Download Anyway"), true, QStringLiteral("Cancel"), false,
                            QStringLiteral("No"));
    // QMessageBox arranges its buttons by the platform's convention, so the captions are sorted to
    // make the comparison independent of that order.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Download Anyway")}));
    EXPECT_EQ(defaultCaption, QStringLiteral("Download Anyway"));
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

TEST_F(MsgDialog, MessageAndExplanationAreShownAsPlainText)
{
    const QString message = QStringLiteral("Quit <b>Tool</b>?");
    const QString explanation = QStringLiteral("<i>pid</i> 42 & <a href=\"x\">more</a>");
    QStringList plainTexts;
    // Starts true and turns false at the first label that is not plain. It would also stay true if
    // no text were found, so the two contains checks below are needed as well.
    bool everyLabelPlain = true;
    bool questionBold = false;
    AnswerWith([&](QWidget* dialog) {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // Labels without text, such as one that holds just an icon, are skipped; their format
            // says nothing about the texts.
            if (!label->text().isEmpty()) {
                plainTexts << label->text();
                // Set once the label with the question is found in bold; later labels cannot reset
                // it.
                questionBold = questionBold || (label->text() == message && label->font().bold());
                everyLabelPlain = everyLabelPlain && label->textFormat() == Qt::PlainText;
            }
        }
        QuestionButton(dialog, QStringLiteral("Cancel"))->click();
    });
    MessageBoxes::MsgDialog(1, message, explanation, true, QStringLiteral("Quit"), true, QStringLiteral("Cancel"),
                            false, QStringLiteral("No"));
    // A label returns its text as it was set, so the tags must come back unchanged; that they are
    // not interpreted follows from the format check.
    EXPECT_TRUE(plainTexts.contains(message));
    EXPECT_TRUE(plainTexts.contains(explanation));
    EXPECT_TRUE(everyLabelPlain);
    EXPECT_TRUE(questionBold);
}

} // namespace
