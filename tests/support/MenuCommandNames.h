#pragma once

#include "controls/MenuCommand.h"

#include <ostream>

// A menu command prints as its item's name in a test's messages.
inline std::ostream& operator<<(std::ostream& out, MenuCommand command)
{
    return out << MenuCommands::ItemName(command).toString().toStdString();
}
