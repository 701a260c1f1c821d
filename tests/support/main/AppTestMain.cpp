// Entry point of the test programs of the layers that need the application:
// the program's offscreen application object and the simulated platform, so
// no suite touches the machine's own desktop.
#include "app/App.h"
#include "core/MakerWebSiteTesting.h"
#include "platform/Backends.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    App app(argc, argv);
    Platform::InstallSimulatedBackends();
    MakerWebSiteTesting::PointAt(MakerWebSiteTesting::kUnreachable);
    return RUN_ALL_TESTS();
}
