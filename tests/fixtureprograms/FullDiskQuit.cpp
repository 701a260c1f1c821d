// A quit on a really full file system: run as "unshare -rm FullDiskQuit
// <empty folder>", it mounts a small tmpfs on the folder, keeps the
// program's preferences there and quits the real application object
// (offscreen, the rest of the platform simulated) after a change the full
// disk could not take, answering its questions as a person does: Return,
// Escape, Try Again while full and once there is room, Quit Without Saving,
// and a quit of the system's that asks nothing. It prints what it found as
// "name=value" lines for the test to compare; exit status 2 when the file
// system cannot be made.
#include "app/App.h"
#include "app/AppModules.h"
#include "app/AppTesting.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "platform/Backends.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProductIdentity.h"
#include "platform/linux/PlistPreferenceDomain.h"
#include "windows/messages/MessageBoxTesting.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"

#include "FullDiskFiller.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextStream>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

void Report(const QString& name, const QString& value)
{
    Out() << name << '=' << value << Qt::endl;
}

using FullDiskFiller::Fill;
using FullDiskFiller::Free;

// What the user does with each question, and what was shown.
struct Screen {
    QString Folder;
    QStringList Answers; // "Return", "Escape", a button's caption, or "Free" first
    QStringList Questions;
    QStringList Pressed;
    int Notices = 0;
    QString Buttons;

    void Answer(QWidget* window)
    {
        auto* question = qobject_cast<QMessageBox*>(window);
        if (!question) {
            if (auto* message = qobject_cast<MessageWindowBase*>(window)) {
                ++Notices;
                message->ctnMsgBox()->btnDismiss()->click();
            }
            return;
        }
        Questions.append(question->text() + QLatin1Char('|') + question->informativeText());
        QStringList captions;
        const auto buttons = question->buttons();
        for (const QAbstractButton* button : buttons) {
            captions.append(button->text());
        }
        captions.sort();
        Buttons = captions.join(QLatin1Char(',')) + QStringLiteral(" default:")
                  + (question->defaultButton() ? question->defaultButton()->text() : QString())
                  + QStringLiteral(" escape:")
                  + (question->escapeButton() ? question->escapeButton()->text() : QString());
        QString answer = Answers.isEmpty() ? QStringLiteral("Return") : Answers.takeFirst();
        if (answer.startsWith(QLatin1String("Free "))) {
            Free(Folder);
            answer = answer.mid(5);
        }
        if (answer == QLatin1String("Return") || answer == QLatin1String("Escape")) {
            QTest::keyClick(question->windowHandle(),
                            answer == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            for (QAbstractButton* button : buttons) {
                if (button->text() == answer) {
                    button->click();
                }
            }
        }
        if (question->clickedButton()) {
            Pressed.append(question->clickedButton()->text());
        } else {
            Pressed.append(QStringLiteral("nothing"));
            question->reject();
        }
    }
};

QString FileText(const QString& config)
{
    QFile file(config + QLatin1Char('/') + ProductIdentity::BundleIdentifier() + QStringLiteral(".plist"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Which of the proxy addresses the file on disk holds.
QString Held(const QString& config)
{
    const QString text = FileText(config);
    for (const char* address : {"first.example.net", "second.example.net", "third.example.net", "kept.example.net"}) {
        if (text.contains(QLatin1String(address))) {
            return QString::fromLatin1(address);
        }
    }
    return QStringLiteral("none");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 64;
    }
    if (::mount("tmpfs", argv[1], "tmpfs", 0, "size=96k") != 0) {
        Out() << "mount: " << QString::fromLocal8Bit(std::strerror(errno)) << Qt::endl;
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    Platform::InstallSimulatedBackends();
    Screen screen;
    screen.Folder = QString::fromLocal8Bit(argv[1]);
    const QString config = screen.Folder + QStringLiteral("/config");
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
        std::make_unique<Platform::Linux::PlistPreferenceDomain>(config));
    MessageBoxTesting::SetShownHook([&screen](QWidget* window) { screen.Answer(window); });
    int exits = 0;
    AppModules::Current().ExitEventLoop = [&exits](int) { ++exits; };
    const auto quit = [&](const QString& name, const QStringList& answers, bool unasked = false) {
        screen.Answers = answers;
        const qsizetype asked = screen.Questions.size();
        const int noticesBefore = screen.Notices;
        exits = 0;
        if (unasked) {
            app.QuitUnheld(0);
        } else {
            app.Quit(0);
        }
        Report(name, QStringLiteral("asked:%1 pressed:%2 closing:%3 exits:%4 notices:%5 file:%6")
                         .arg(screen.Questions.size() - asked)
                         .arg(screen.Pressed.mid(asked).join(QLatin1Char(',')))
                         .arg(app.IsClosing() ? 1 : 0)
                         .arg(exits)
                         .arg(screen.Notices - noticesBefore)
                         .arg(Held(config)));
    };

    // A start with room: the address is saved.
    CorePreferences::Load();
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("kept.example.net"));
    Report(QStringLiteral("seeded"), Held(config));

    // Full: the change cannot be saved, and the notice says so once.
    Fill(screen.Folder);
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("first.example.net"));
    QCoreApplication::processEvents();
    Report(QStringLiteral("notices"), QString::number(screen.Notices));

    // The user's quit asks; Return and Escape keep the program running.
    quit(QStringLiteral("return"), {QStringLiteral("Return")});
    quit(QStringLiteral("escape"), {QStringLiteral("Escape")});
    Report(QStringLiteral("question"), screen.Questions.value(0));
    Report(QStringLiteral("buttons"), screen.Buttons);

    // Try Again on the full disk asks again; once there is room it saves and
    // the quit goes on.
    quit(QStringLiteral("tryAgain"), {QStringLiteral("Try Again"), QStringLiteral("Free Try Again")});

    // Full again, a change and at once the user's quit: the change's notice
    // still waits for the event loop; the quit's question stands alone.
    AppTesting::Reset();
    Fill(screen.Folder);
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("second.example.net"));
    quit(QStringLiteral("withoutSaving"), {QStringLiteral("Quit Without Saving")});
    QCoreApplication::processEvents();
    Report(QStringLiteral("noticesAfter"), QString::number(screen.Notices));

    // A quit of the system's asks nothing and leaves a line in the log.
    AppTesting::Reset();
    CorePreferences::SetPrefsValue(PreferenceKeys::ProxyAddress, QStringLiteral("third.example.net"));
    quit(QStringLiteral("unasked"), {}, true);
    Report(QStringLiteral("logged"),
           QString::number(DebugLogging::LogLines().count(
               QStringLiteral("Vantrel is quitting without its latest settings, which could not be saved."))));

    AppTesting::Reset();
    MessageBoxTesting::SetShownHook({});
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(nullptr);
    ::umount(argv[1]);
    return 0;
}
