#pragma once

#include "core/PreferenceKeys.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

// The preference record a table keeps its columns in, whatever the table:
// version "1", the column identifiers in display order separated by TAB and
// their widths in whole points separated by commas. Every table that
// arranges columns by identifier reads and writes it here, so a layout
// saved by one kind of table is understood by another.
namespace TableColumnRecord {

constexpr int kMinimumWidth = 40;
constexpr int kMaximumWidth = 4000;

// The place of the text in the list, letter case aside; -1 for none.
qsizetype IndexOf(const QStringList& list, const QString& text);
// Non-empty, without a TAB and none twice (letter case aside).
bool AcceptableIdentifiers(const QStringList& identifiers);
// The stored order and widths when every part of the record holds for these
// identifiers; nothing otherwise (nothing stored, another version, an
// unknown or repeated identifier, a width out of bounds or not all digits).
std::optional<std::pair<QStringList, QStringList>> Read(const PreferenceKeys::DictionaryKey& key,
                                                        const QStringList& identifiers);
// Stores order and widths (brought within the bounds), synchronises and
// reads the record back; a record that does not read back as written is
// noted in the debug log.
void Write(const PreferenceKeys::DictionaryKey& key, const QStringList& order, const QList<int>& widths);

} // namespace TableColumnRecord
