/*
 * Turns the figures of a process, and the counts of the list, into the strings shown in cells,
 * tooltips and the status line. The functions keep no state and work from their arguments alone.
 * SameShownFigures goes with them: a text that starts to read another field needs that field
 * compared there too, or the model will not report the row as changed.
 */
#include "programwindows/processes/ProcessRowTexts.h"

#include "foundation/PlatformWords.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"
#include "statusmenu/MenuSymbols.h"

namespace ProcessRowTexts {

QString NameForEntry(const ProcessEntry& entry)
{
    return entry.Name.isEmpty() ? QStringLiteral("Process ") + QString::number(entry.PID) : entry.Name;
}

QString KindForEntry(const ProcessEntry& entry)
{
    // An application is called that even when it is also marked unavailable.
    if (entry.IsGUI) {
        return QStringLiteral("Application");
    }
    return entry.IsUnavailable ? QStringLiteral("Unavailable") : QStringLiteral("Process");
}

QString UserForEntry(const ProcessEntry& entry)
{
    return ProcessCatalog::UserText(&entry);
}

QString MemoryForEntry(const ProcessEntry* entry, const QLocale& locale)
{
    // The dash means unknown; a known figure of zero is shown as a number.
    if (!entry || !entry->HasMemoryFootprint) {
        return QStringLiteral("\u2014");
    }
    double value = static_cast<double>(entry->MemoryFootprintBytes);
    QString unit;
    // Units are decimal: 1,536,000 bytes read 1.5 MB.
    if (value >= 1e9) {
        value /= 1e9;
        unit = QStringLiteral(" GB");
    } else if (value >= 1e6) {
        value /= 1e6;
        unit = QStringLiteral(" MB");
    } else if (value >= 1e3) {
        value /= 1e3;
        unit = QStringLiteral(" KB");
    } else {
        unit = QStringLiteral(" B");
    }
    // A copy, as the caller's locale is const. GB is the largest unit, so grouping shows from 1000
    // GB: 2.5e12 bytes read 2,500.0 GB in an English locale.
    QLocale grouped = locale;
    QLocale::NumberOptions options = grouped.numberOptions();
    options.setFlag(QLocale::OmitGroupSeparator, false);
    grouped.setNumberOptions(options);
    return grouped.toString(value, 'f', 1) + unit;
}

QString MemoryTooltip(const ProcessEntry& entry)
{
    if (!entry.HasMemoryFootprint) {
        return QStringLiteral("Memory use is unavailable for this process.");
    }
    return QStringLiteral("Resident memory, as reported by ") + PlatformWords::OperatingSystem() + QStringLiteral(". ")
           + QString::number(entry.MemoryFootprintBytes) + QStringLiteral(" bytes.");
}

QString NameTooltip(const ProcessEntry& entry, qint64 warningFlags)
{
    QString text = entry.ExecutablePath.isEmpty() ? entry.StatusText : entry.ExecutablePath;
    const QString summary = MenuSymbols::WarningSummary(warningFlags);
    if (!summary.isEmpty()) {
        text += QLatin1Char('\n') + summary;
    }
    return text;
}

bool SameShownFigures(const ProcessEntry& a, const ProcessEntry& b)
{
    // Warning flags are not part of an entry; SetRows compares them separately.
    return a.PID == b.PID && a.IsGUI == b.IsGUI && a.IsUnavailable == b.IsUnavailable && a.IsReadable == b.IsReadable
           && a.UserID == b.UserID && a.HasMemoryFootprint == b.HasMemoryFootprint
           && a.MemoryFootprintBytes == b.MemoryFootprintBytes && a.Name == b.Name && a.UserName == b.UserName
           && a.ExecutablePath == b.ExecutablePath && a.StatusText == b.StatusText;
}

QString StatusLine(qint64 rows, qint64 selected, bool showAll, bool searching)
{
    // Put before singular and plural alike, as in "1 matching application" or "0 matching
    // processes".
    const QString adjective = searching ? QStringLiteral("matching ") : QString();
    QString text = showAll
                       ? Counted(rows, adjective + QStringLiteral("process"), adjective + QStringLiteral("processes"))
                       : Counted(rows, adjective + QStringLiteral("application"),
                                 adjective + QStringLiteral("applications"));
    if (selected > 0) {
        text += QStringLiteral(" \u00B7 ") + QString::number(selected) + QStringLiteral(" selected");
    }
    return text;
}

QString Counted(qint64 count, const QString& singular, const QString& plural)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

} // namespace ProcessRowTexts
