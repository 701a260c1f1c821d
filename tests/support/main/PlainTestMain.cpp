// Entry point of the test programs of the layers below the windows: a plain
// offscreen application instance, the simulated platform and the road from
// the back ends into the debug log. No application object is made, so no
// other hook the application installs is there unless a suite installs it.
#include "core/DebugLog.h"
#include "platform/Backends.h"
#include "platform/DebugLogSink.h"
#include "platform/ProductIdentity.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(ProductIdentity::Name());
    QApplication::setOrganizationName(ProductIdentity::Maker());
    Platform::InstallSimulatedBackends();
    Platform::SetDebugLogSink([](const QString& line) { DebugLog::Instance().Write(lcPlatform(), line); });
    return RUN_ALL_TESTS();
}
