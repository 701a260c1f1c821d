#pragma once

#include "processes/ProcessEntry.h"

#include <QList>
#include <QString>

#include <memory>

// One queued action on process rows: the action word and copies of the rows
// taken when it was queued.
class ProcessActionRequest {
public:
    QString Command;
    QList<std::shared_ptr<ProcessEntry>> Entries;
};
