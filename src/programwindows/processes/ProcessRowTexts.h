#pragma once

#include <QLocale>
#include <QString>

class ProcessEntry;

// The texts of one row of the Processes window and of its status line.
namespace ProcessRowTexts {

// "Process 4242" for a process without a name.
QString NameForEntry(const ProcessEntry& entry);
QString KindForEntry(const ProcessEntry& entry);
QString UserForEntry(const ProcessEntry& entry);
// Decimal units with one decimal in the locale's digits ("1.5 MB"); "—"
// without an entry or a figure.
QString MemoryForEntry(const ProcessEntry* entry, const QLocale& locale = QLocale());
QString MemoryTooltip(const ProcessEntry& entry);
// The executable (else the reader's note), then the warnings on a line of
// their own.
QString NameTooltip(const ProcessEntry& entry, qint64 warningFlags);
// Whether two entries give the same texts and tooltips in a row (warning
// marks and the icon aside), so a row can be left as it is.
bool SameShownFigures(const ProcessEntry& a, const ProcessEntry& b);
// "12 applications", "1 matching process · 2 selected".
QString StatusLine(qint64 rows, qint64 selected, bool showAll, bool searching);
// "1 folder", "0 folders": the count with the noun that agrees with it.
QString Counted(qint64 count, const QString& singular, const QString& plural);

} // namespace ProcessRowTexts
