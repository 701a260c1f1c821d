#pragma once

#include "catalog/ApplicationEntry.h"

#include <QString>
#include <QStringList>

// One Hide All from the moment it was chosen to its report: the instances
// captured then, the failures collected since, and the desktop file
// manager's pending activation.
class ApplicationHideAllRequest {
public:
    QString Token;
    ApplicationEntryList Applications;
    ApplicationEntryRef OwnApplication;
    ApplicationEntryRef ShellApplication;
    QStringList Failures;
    bool Dispatched = false;
    bool ShellActivationPending = false;
    double ShellActivationDeadline = 0;
};
