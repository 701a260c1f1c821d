// Entry point of the test programs of the layers that need the application:
// the program's offscreen application object and the simulated platform, so
// no suite touches the machine's own desktop.
#include "app/App.h"
#include "core/MakerWebSiteTesting.h"
#include "platform/Backends.h"

#include <gtest/gtest.h>

namespace {

QtMessageHandler gProgramHandler = nullptr;

// The offscreen platform warns of each window operation it lacks ("This
// plugin does not support raise()"); the program on a desktop never sees
// them, so they stay out of its debug log here too.
void LeaveOutOffscreenGaps(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support "))) {
        return;
    }
    gProgramHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    App app(argc, argv);
    gProgramHandler = qInstallMessageHandler(LeaveOutOffscreenGaps);
    Platform::InstallSimulatedBackends();
    MakerWebSiteTesting::PointAt(MakerWebSiteTesting::kUnreachable);
    return RUN_ALL_TESTS();
}
