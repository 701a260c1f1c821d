#pragma once

#include <QString>

class ProcessEntry;

// The Processes window's search: one plain substring, letter case aside,
// looked for in the row's name, pid, kind, bundle identifier, path and user
// (and uid for rows that could be read), joined by spaces. The text is never
// taken as a pattern.
namespace ProcessSearch {

// The text as typed, trimmed and in lower case; empty means no filter.
QString QueryFromText(const QString& text);
bool MatchesSearch(const QString& query, const ProcessEntry& entry);

} // namespace ProcessSearch
