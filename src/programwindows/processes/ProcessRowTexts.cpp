#include "programwindows/processes/ProcessRowTexts.h"

#include "foundation/PlatformWords.h"
#include "processes/ProcessCatalog.h"
#include "processes/ProcessEntry.h"
#include "statusmenu/MenuSymbols.h"

#include <algorithm>
#include <cstdio>

namespace ProcessRowTexts {

QString ProcessKey(const ProcessEntry* entry)
{
    if (!entry) {
        return QString();
    }
    // Made for every row at every update: one allocation for the usual
    // ASCII start token, the general road for any other.
    char numbers[48];
    const int prefix = std::snprintf(numbers, sizeof(numbers), "%d:%u:", int(entry->PID), unsigned(entry->UserID));
    const QString& token = entry->StartToken;
    const bool ascii = std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (prefix <= 0 || prefix >= int(sizeof(numbers)) || !ascii) {
        const QString identity = QString::number(entry->PID) + QLatin1Char(':') + QString::number(entry->UserID)
                                 + QLatin1Char(':') + token;
        return QString::fromLatin1(identity.toUtf8().toHex());
    }
    static constexpr char kHexDigits[] = "0123456789abcdef";
    QString key(2 * (prefix + token.size()), Qt::Uninitialized);
    QChar* out = key.data();
    const auto put = [&out](unsigned byte) {
        *out++ = QLatin1Char(kHexDigits[byte >> 4]);
        *out++ = QLatin1Char(kHexDigits[byte & 15]);
    };
    for (int i = 0; i < prefix; ++i) {
        put(static_cast<unsigned char>(numbers[i]));
    }
    for (const QChar c : token) {
        put(c.unicode());
    }
    return key;
}

QString NameForEntry(const ProcessEntry& entry)
{
    return entry.Name.isEmpty() ? QStringLiteral("Process ") + QString::number(entry.PID) : entry.Name;
}

QString KindForEntry(const ProcessEntry& entry)
{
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
    if (!entry || !entry->HasMemoryFootprint) {
        return QStringLiteral("\u2014");
    }
    double value = static_cast<double>(entry->MemoryFootprintBytes);
    QString unit;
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
    return a.PID == b.PID && a.IsGUI == b.IsGUI && a.IsUnavailable == b.IsUnavailable && a.IsReadable == b.IsReadable
           && a.UserID == b.UserID && a.HasMemoryFootprint == b.HasMemoryFootprint
           && a.MemoryFootprintBytes == b.MemoryFootprintBytes && a.Name == b.Name && a.UserName == b.UserName
           && a.ExecutablePath == b.ExecutablePath && a.StatusText == b.StatusText;
}

QString StatusLine(qint64 rows, qint64 selected, bool showAll, bool searching)
{
    const QString noun = showAll ? QStringLiteral("processes") : QStringLiteral("applications");
    QString text = QString::number(rows) + (searching ? QStringLiteral(" matching ") : QStringLiteral(" ")) + noun;
    if (selected > 0) {
        text += QStringLiteral(" \u00B7 ") + QString::number(selected) + QStringLiteral(" selected");
    }
    return text;
}

} // namespace ProcessRowTexts
