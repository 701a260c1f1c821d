#include "core/DebugLog.h"
#include "platform/Backends.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Platform::InstallLinuxBackends();
    CoreBasicUI::CreateDebugLogTimer();
    CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel: started"));
    return 0;
}
