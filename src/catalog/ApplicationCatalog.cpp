#include "catalog/ApplicationCatalog.h"

namespace {

bool gInitialized = false;
bool gLoaded = false;
bool gShuttingDown = false;
QString gLastError;

} // namespace

namespace ApplicationCatalog {

void Initialize()
{
    gShuttingDown = false;
    if (!gLoaded) {
        Load();
    }
    gInitialized = true;
}

void Load()
{
    gLoaded = true;
    gLastError.clear();
}

void Save()
{
}

void Shutdown()
{
    gShuttingDown = true;
    gInitialized = false;
}

bool IsInitialized()
{
    return gInitialized && !gShuttingDown;
}

QString LastError()
{
    return gLastError;
}

void SetLastError(const QString& sentence)
{
    gLastError = sentence;
}

} // namespace ApplicationCatalog

namespace ApplicationCatalogTesting {

void Reset()
{
    gInitialized = false;
    gLoaded = false;
    gShuttingDown = false;
    gLastError.clear();
}

} // namespace ApplicationCatalogTesting
