#pragma once

#include "processes/ProcessCommand.h"
#include "processes/ProcessEntry.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One queued action on process rows: the command (none for a word that names
// no command, which every row refuses) and copies of the rows taken when it
// was queued.
class ProcessActionRequest {
public:
    std::optional<ProcessCommand> Command;
    QList<std::shared_ptr<ProcessEntry>> Entries;
};
