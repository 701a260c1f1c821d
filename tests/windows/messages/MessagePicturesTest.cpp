// Pictures of a message window and of a question, saved under the build
// folder's "screenshots" for a look by eye.
#include "support/MessageFixture.h"

#include <QDir>
#include <QImage>

namespace {

using TestSupport::MessageFixture;
using TestSupport::QuestionButton;

// Pixels clearly darker than the window's background: rendered text and icon.
int DarkPixels(const QImage& image)
{
    // Scans pixel by pixel, which is quick enough for a window a few hundred pixels wide. A null
    // image has zero width and height and so counts 0.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // qGray weighs red, green and blue into one value from 0 to 255, so black text (0)
            // counts while a mid grey of 128 does not.
            if (qGray(image.pixel(x, y)) < 96) {
                ++count;
            }
        }
    }
    return count;
}

// Renders the widget itself instead of copying the screen, so the window must still exist: both
// tests call this inside their answer, before the button press that ends it.
QString SavePicture(QWidget* window, const QString& name)
{
    const QString folder = QStringLiteral(VANTREL_BUILD_DIR "/screenshots");
    // Saving an image does not create folders; mkpath does, and it also succeeds when the folder
    // is already there.
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    window->grab().toImage().save(path);
    return path;
}

class MessagePictures : public MessageFixture {};

TEST_F(MessagePictures, MessageWindow)
{
    QString path;
    AnswerWith([&](QWidget* window) {
        path = SavePicture(window, QStringLiteral("MessageWindow.png"));
        PressOk(window);
    });
    MessageBoxes::MsgBox(QStringLiteral("Vantrel could not save the menu.\n\n"
                                        "The preferences file could not be written: the disk is full. "
                                        "Free some space and choose the action again; nothing was lost.\n\n"
                                        "<b>Path:</b> ~/.config/com.brenvikapps.vantrel.plist"));
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 475);
    // 131 is the height of a window with a single line, as the setup tests check; three paragraphs
    // must need more.
    EXPECT_GT(picture.height(), 131);
    EXPECT_GT(DarkPixels(picture), 500); // the texts were drawn
}

TEST_F(MessagePictures, QuestionWithThreeButtons)
{
    QString path;
    AnswerWith([&](QWidget* dialog) {
        path = SavePicture(dialog, QStringLiteral("Question.png"));
        QuestionButton(dialog, QStringLiteral("Cancel"))->click();
    });
    const int answer = MessageBoxes::MsgDialog(1, QStringLiteral("Force Quit Text Editor?"),
                                               QStringLiteral("Any unsaved changes in this application will be lost."),
                                               true, QStringLiteral("Force Quit"), true, QStringLiteral("Cancel"), true,
                                               QStringLiteral("No"));
    EXPECT_EQ(answer, 0);
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(DarkPixels(picture), 500);
}

} // namespace
