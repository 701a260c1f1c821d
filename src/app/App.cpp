#include "app/App.h"

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vantrel"));
    setOrganizationName(QStringLiteral("Brenvik"));
    setApplicationVersion(QStringLiteral(VANTREL_VERSION));
}

App* App::Instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::EventLoadedPrefs()
{
}
