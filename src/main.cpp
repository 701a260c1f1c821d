#include "app/App.h"
#include "core/DebugLog.h"
#include "platform/Backends.h"


int main(int argc, char** argv)
{
    App app(argc, argv);
    Platform::InstallLinuxBackends();
    CoreBasicUI::CreateDebugLogTimer();
    CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel: started"));
    return 0;
}
