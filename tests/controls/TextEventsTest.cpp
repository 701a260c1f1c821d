#include "support/TextControlFixture.h"

#include "controls/ControlTicks.h"
#include "controls/ControlTicksTesting.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "platform/DesktopActions.h"
#include "platform/sim/SimDesktopActions.h"
#include "support/SimServices.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class TextEventsTest : public TestSupport::TextControlFixture {
protected:
    void SetUp() override
    {
        TextControlFixture::SetUp();
        ControlTicksTesting::SetClock([this] { return ticks; });
    }
    void TearDown() override
    {
        ControlTicksTesting::SetClock({});
        TextControlFixture::TearDown();
    }

    static void Press(QWidget* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                         modifiers);
        QApplication::sendEvent(control, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                       modifiers);
        QApplication::sendEvent(control, &up);
    }

    double ticks = 10000;
};

} // namespace

TEST_F(TextEventsTest, DoubleClicksAreCountedOnTheTickCounter)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    Open();
    int fieldDoubles = 0;
    int areaDoubles = 0;
    QObject::connect(field, &TextFieldUndo::DoublePressed, [&] { ++fieldDoubles; });
    QObject::connect(area, &TextAreaUndo::DoubleClick, [&] { ++areaDoubles; });
    for (const double at : {0.0, 60.0, 90.0, 150.0, 211.0}) {
        ticks = 10000 + at;
        Press(field);
        Press(area->viewport());
    }
    // Second (60 later) counts; the third is not another; the fourth is; 61 later is not.
    EXPECT_EQ(fieldDoubles, 2);
    EXPECT_EQ(areaDoubles, 2);

    // A press the owner takes records the time but raises no double click.
    field->MouseDown = [](qint64, qint64) { return true; };
    ticks += 1000;
    Press(field);
    ticks += 10;
    Press(field);
    EXPECT_EQ(fieldDoubles, 2);
    EXPECT_EQ(field->LastMouseDownTicks, ticks);
}

TEST_F(TextEventsTest, LosingTheFocusCollapsesTheSelectionAndValidatesFirst)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    field->NumberField = true;
    Open();
    field->setText(QStringLiteral("12a34"));
    field->setSelection(1, 3);
    QString seen;
    int seenCursor = -1;
    QObject::connect(field, &TextFieldUndo::FocusLost, [&] {
        seen = field->text();
        seenCursor = field->cursorPosition();
    });
    Focus(field, true);
    EXPECT_TRUE(field->HasFocus);
    Focus(field, false);
    EXPECT_FALSE(field->HasFocus);
    EXPECT_EQ(seen, QStringLiteral("1234"));
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(seenCursor, 4); // the rewrite put the caret at the end

    area->SetText(QStringLiteral("keep this"));
    area->selectAll();
    area->SetKeepSelectionOnLosingFocus(true);
    Focus(area, false);
    EXPECT_EQ(area->SelectionLength(), 9);
    area->SetKeepSelectionOnLosingFocus(false);
    Focus(area, false);
    EXPECT_EQ(area->SelectionLength(), 0);
    EXPECT_EQ(area->SelectionStart(), 0);

    // A pop-up taking the keyboard for a moment is no loss of focus.
    area->selectAll();
    Focus(area, false, Qt::PopupFocusReason);
    EXPECT_EQ(area->SelectionLength(), 9);
}

TEST_F(TextEventsTest, ReturnAndKeysFollowTheModes)
{
    auto* field = new TextFieldUndo(host.get());
    auto* line = new TextAreaUndo(host.get());
    line->SetMultiLine(false);
    auto* area = new TextAreaUndo(host.get());
    Open();
    int fieldActions = 0;
    int lineActions = 0;
    int areaActions = 0;
    QObject::connect(field, &TextFieldUndo::Action, [&] { ++fieldActions; });
    QObject::connect(line, &TextAreaUndo::Action, [&] { ++lineActions; });
    QObject::connect(area, &TextAreaUndo::Action, [&] { ++areaActions; });

    KeyClick(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(fieldActions, 0);
    field->CaptureEnterKey = true;
    field->NumberField = true;
    KeyClick(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    KeyClick(field, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    KeyClicks(field, QStringLiteral("4x2."));
    EXPECT_EQ(fieldActions, 2);
    EXPECT_EQ(field->text(), QStringLiteral("42"));

    KeyClicks(line, QStringLiteral("ab"));
    KeyClick(line, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    KeyClick(area, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(lineActions, 1);
    EXPECT_EQ(line->Text(), QStringLiteral("ab"));
    EXPECT_EQ(areaActions, 0);
    EXPECT_EQ(area->Text(), QStringLiteral("\n"));

    // The owner sees every key first and may keep it.
    field->KeyDown = [](const QString& key) { return key == QLatin1String("9"); };
    KeyClicks(field, QStringLiteral("19"));
    EXPECT_EQ(field->text(), QStringLiteral("421"));

    // Undo from the keyboard steps back through the field's own history.
    KeyClick(field, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
    EXPECT_EQ(field->text(), QStringLiteral("42"));
}

TEST_F(TextEventsTest, ALinkFieldOpensItsTextOnACommandClick)
{
    auto& desktop = TestSupport::FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
    auto* field = new TextFieldUndo(host.get());
    field->URLField = true;
    field->setText(QStringLiteral("example.org/a b"));
    QPalette designed = field->palette();
    designed.setColor(QPalette::Text, Qt::green);
    field->setPalette(designed);
    Open();
    EXPECT_TRUE(field->font().underline());
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 255));

    Press(field); // a plain click edits
    EXPECT_TRUE(desktop.OpenedPages().isEmpty());
    struct Case {
        QString Text;
        QString Opened;
    };
    for (const Case& c :
         {Case{"example.org", "http://example.org"}, Case{"https://example.org/x", "https://example.org/x"},
          Case{"me@example.org", "mailto:me%40example.org"}}) {
        field->setText(c.Text);
        ticks += 1000;
        Press(field, Qt::ControlModifier);
        ASSERT_FALSE(desktop.OpenedPages().isEmpty()) << c.Text.toStdString();
        EXPECT_EQ(desktop.OpenedPages().last().toString(QUrl::FullyEncoded), c.Opened);
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
}

TEST_F(TextEventsTest, FieldSettingsSurviveOpeningAndPasswordMode)
{
    auto* bordered = new TextFieldUndo(host.get());
    auto* bare = new TextFieldUndo(host.get());
    bare->setFrame(false);
    bare->FocusRing = false;
    Open();
    EXPECT_FALSE(bordered->ClipsToBounds());
    EXPECT_TRUE(bare->ClipsToBounds());

    bare->setReadOnly(true);
    bare->SetPassword(true);
    EXPECT_TRUE(bare->Password());
    EXPECT_TRUE(bare->isReadOnly());
    EXPECT_FALSE(bare->FocusRing);
}
