#include "app/App.h"

#include "app/BuildStamp.h"

// Kept in a file of its own: only this file rebuilds when the configured
// time stamp changes.
QDateTime App::BuildDateTime() const
{
    return QDateTime::fromSecsSinceEpoch(VANTREL_BUILD_EPOCH).toLocalTime();
}
