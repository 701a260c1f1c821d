#include "files/FolderItemTexts.h"

#include <QLocale>

#include <cmath>

namespace FolderItemExtension {

namespace {

struct ErrorText {
    qint64 Number;
    const char* FirstLine;
    const char* Detail;
};

constexpr ErrorText kErrorTexts[] = {
    {100, "The destination does not exist (code 100).", "The folder to copy or move the file into does not exist."},
    {101, "File not found (code 101).", "The file was not found."},
    {102, "Access denied (code 102).", "Access was denied."},
    {103, "Not enough memory (code 103).", "The system has run out of available memory."},
    {104, "File in use (code 104).", "The file is in use."},
    {105, "Invalid name (code 105).", "Invalid name specified."},
    {-5000, "Access denied (code -5000).", "The current user does not have the applicable permissions to the file."},
    {-34, "No space left on disk (code -34).", "The destination disk was full."},
    {-33, "Folder is full (code -33).", "The destination folder was full."},
};

struct FixedUnit {
    qint64 Mode;
    double Divisor;
    const char* Unit;
};

constexpr double kKB = 1000.0;
constexpr double kKiB = 1024.0;

// clang-format off
constexpr FixedUnit kFixedUnits[] = {
    {2, kKB, "KB"},
    {3, kKiB, "KiB"},
    {4, kKB * kKB, "MB"},
    {5, kKiB * kKiB, "MiB"},
    {6, kKB * kKB * kKB, "GB"},
    {7, kKiB * kKiB * kKiB, "GiB"},
    {8, kKB * kKB * kKB * kKB, "TB"},
    {9, kKiB * kKiB * kKiB * kKiB, "TiB"},
};
// clang-format on

struct AutoStep {
    double Limit; // the step applies below this absolute value
    double Divisor;
    const char* Unit;
};

constexpr AutoStep kDecimalSteps[] = {
    {1e6, 1e3, "KB"}, {1e9, 1e6, "MB"}, {1e12, 1e9, "GB"}, {1e15, 1e12, "TB"}, {INFINITY, 1e15, "PB"},
};

constexpr AutoStep kBinarySteps[] = {
    {1048576.0, 1024.0, "KiB"},
    {1073741824.0, 1048576.0, "MiB"},
    {1099511627776.0, 1073741824.0, "GiB"},
    {1125899906842624.0, 1099511627776.0, "TiB"},
    {INFINITY, 1125899906842624.0, "PiB"},
};

QString Number(double value, int decimals)
{
    // Grouped by the locale; "-0" never shows for a value that rounds to zero.
    QString text = QLocale().toString(value, 'f', decimals);
    const QString zero = QLocale().toString(0.0, 'f', decimals);
    const QString minus = QLocale().negativeSign();
    if (text.startsWith(minus) && text.mid(minus.size()) == zero) {
        text = zero;
    }
    return text;
}

QString ByteWord(double value)
{
    return value == 1.0 ? QStringLiteral(" byte") : QStringLiteral(" bytes");
}

QString Scaled(double value, const AutoStep* steps, double absolute)
{
    for (const AutoStep* step = steps;; ++step) {
        if (absolute < step->Limit) {
            return Number(value / step->Divisor, 1) + QLatin1Char(' ') + QLatin1String(step->Unit);
        }
    }
}

QString Unformatted(double value, qint64 unitMode)
{
    const double absolute = std::fabs(value);
    switch (unitMode) {
    case 0:
        if (absolute < 1000.0) {
            return Number(value, 0) + ByteWord(value);
        }
        return Scaled(value, kDecimalSteps, absolute);
    case -1:
        if (absolute < 1024.0) {
            return Number(value, 1) + ByteWord(value);
        }
        return Scaled(value, kBinarySteps, absolute);
    case 1:
        return Number(value, 0) + ByteWord(value);
    default:
        for (const FixedUnit& unit : kFixedUnits) {
            if (unit.Mode == unitMode) {
                return Number(value / unit.Divisor, 1) + QLatin1Char(' ') + QLatin1String(unit.Unit);
            }
        }
        return {};
    }
}

} // namespace

QString RetrieveFolderItemErrMsg(qint64 errorNumber, bool firstLineOnly)
{
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.Number == errorNumber) {
            const QString first = QString::fromLatin1(entry.FirstLine);
            return firstLineOnly ? first : first + QStringLiteral("\n\n") + QString::fromLatin1(entry.Detail);
        }
    }
    return QStringLiteral("Unknown file system error (code %1).").arg(errorNumber);
}

QString FormatFileSize(double value, qint64 unitMode, bool keepDecimal)
{
    if (value == -1.0) {
        return QStringLiteral("--");
    }
    QString text = Unformatted(value, unitMode);
    // The decimal separator is the locale's; the grouping separator may be a
    // "." and must not be taken for it.
    const QString point = QLocale().decimalPoint();
    if (text.isEmpty() || !text.contains(point)) {
        return text;
    }
    if (keepDecimal) {
        const QString zeroDecimal = point + QStringLiteral("0 ");
        const qsizetype at = text.indexOf(zeroDecimal);
        if (at >= 0) {
            text.replace(at, zeroDecimal.size(), QStringLiteral(" "));
        }
        return text;
    }
    const QStringList fields = text.split(QLatin1Char(' '));
    return text.left(text.indexOf(point)) + QLatin1Char(' ') + fields.value(1);
}

} // namespace FolderItemExtension
