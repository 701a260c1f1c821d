// The quit's save on a real full file system: the user's quit asks before
// the changes the disk could not take are lost, and one of the system's
// logs it and goes. The fixture mounts a small tmpfs of its own in a mount
// namespace and quits the real application object there.
#include "support/FullDiskRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestSupport::ExpectFound;
using TestSupport::FullDiskRun;

TEST(AppQuitFullDisk, TheUsersQuitAsksBeforeLosingWhatTheFullDiskCouldNotTake)
{
    // Whatever else of the program writes goes to a home of its own.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        environment.insert(QString::fromLatin1(name), home.path() + QLatin1Char('/') + QString::fromLatin1(name));
    }
    const FullDiskRun run = TestSupport::RunOnFullDisk(QStringLiteral(VANTREL_BUILD_DIR "/tests/fixture_FullDiskQuit"),
                                                       {}, environment);
    if (!run.made) {
        GTEST_SKIP() << run.why.toStdString();
    }
    ASSERT_FALSE(run.found.isEmpty()) << run.why.toStdString();
    ExpectFound(run, {
                         {"seeded", QStringLiteral("kept.example.net")},
                         {"notices", QStringLiteral("1")},
                         // Return and Escape keep the program running; the
                         // change is still only in memory.
                         {"return", QStringLiteral("asked:1 pressed:Cancel closing:0 exits:0 notices:0 "
                                                   "file:kept.example.net")},
                         {"escape", QStringLiteral("asked:1 pressed:Cancel closing:0 exits:0 notices:0 "
                                                   "file:kept.example.net")},
                         {"question", QStringLiteral("Quit Vantrel without saving your settings?|Vantrel "
                                                     "could not save your settings because the disk is full. "
                                                     "If you quit now, the changes you made since they were "
                                                     "last saved are lost.")},
                         {"buttons", QStringLiteral("Cancel,Quit Without Saving,Try Again default:Cancel "
                                                    "escape:Cancel")},
                         // A try on the full disk asks again; the one with
                         // room saves, and the quit goes on.
                         {"tryAgain", QStringLiteral("asked:2 pressed:Try Again,Try Again closing:1 exits:1 "
                                                     "notices:0 file:first.example.net")},
                         // The notice of the change made just before waits
                         // for the event loop and is not shown over the
                         // quit's question.
                         {"withoutSaving", QStringLiteral("asked:1 pressed:Quit Without Saving closing:1 exits:1 "
                                                          "notices:0 file:first.example.net")},
                         {"noticesAfter", QStringLiteral("1")},
                         {"unasked", QStringLiteral("asked:0 pressed: closing:1 exits:1 notices:0 "
                                                    "file:first.example.net")},
                         {"logged", QStringLiteral("2")},
                     });
}

} // namespace
