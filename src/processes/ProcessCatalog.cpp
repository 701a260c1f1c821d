#include "processes/ProcessCatalog.h"

namespace {

bool gInitialized = false;
bool gClosing = false;

} // namespace

namespace ProcessCatalog {

void Initialize()
{
    if (gInitialized) {
        return;
    }
    gInitialized = true;
}

void Shutdown()
{
    gClosing = true;
}

bool IsInitialized()
{
    return gInitialized && !gClosing;
}

} // namespace ProcessCatalog

namespace ProcessCatalogTesting {

void Reset()
{
    gInitialized = false;
    gClosing = false;
}

} // namespace ProcessCatalogTesting
