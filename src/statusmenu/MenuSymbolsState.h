#pragma once

#include "catalog/ApplicationEntry.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>

#include <functional>

namespace MenuSymbols::Detail {
// The symbols drawn so far, by name, size and colour.
QHash<QString, QIcon>& Cache();
// The warning badges drawn so far, by text, kind and colours; emptied when
// it reaches 64.
QHash<QString, QImage>& Badges();
// Stands in for the process catalogue's warning flags; empty in the program.
std::function<qint64(const ApplicationEntry&)>& FlagsSource();
} // namespace MenuSymbols::Detail
