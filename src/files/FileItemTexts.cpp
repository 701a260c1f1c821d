#include "files/FileItemTexts.h"

#include <QLocale>

#include <cmath>

namespace FileItems {

namespace {

struct ErrorText {
    qint64 Number;
    const char* FirstLine;
    const char* Detail;
};

constexpr ErrorText kErrorTexts[] = {
    {.Number = 100,
     .FirstLine = "The destination does not exist (code 100).",
     .Detail = "The folder to copy or move the file into does not exist."},
    {.Number = 101, .FirstLine = "File not found (code 101).", .Detail = "The file was not found."},
    {.Number = 102, .FirstLine = "Access denied (code 102).", .Detail = "Access was denied."},
    {.Number = 103,
     .FirstLine = "Not enough memory (code 103).",
     .Detail = "The system has run out of available memory."},
    {.Number = 104, .FirstLine = "File in use (code 104).", .Detail = "The file is in use."},
    {.Number = 105, .FirstLine = "Invalid name (code 105).", .Detail = "Invalid name specified."},
    {.Number = -5000,
     .FirstLine = "Access denied (code -5000).",
     .Detail = "The current user does not have the applicable permissions to the file."},
    {.Number = -34, .FirstLine = "No space left on disk (code -34).", .Detail = "The destination disk was full."},
    {.Number = -33, .FirstLine = "Folder is full (code -33).", .Detail = "The destination folder was full."},
};

struct FixedUnit {
    qint64 Mode;
    double Divisor;
    const char* Unit;
};

constexpr double kKB = 1000.0;
constexpr double kKiB = 1024.0;

constexpr FixedUnit kFixedUnits[] = {
    {.Mode = 2, .Divisor = kKB, .Unit = "KB"},
    {.Mode = 3, .Divisor = kKiB, .Unit = "KiB"},
    {.Mode = 4, .Divisor = kKB * kKB, .Unit = "MB"},
    {.Mode = 5, .Divisor = kKiB * kKiB, .Unit = "MiB"},
    {.Mode = 6, .Divisor = kKB * kKB * kKB, .Unit = "GB"},
    {.Mode = 7, .Divisor = kKiB * kKiB * kKiB, .Unit = "GiB"},
    {.Mode = 8, .Divisor = kKB * kKB * kKB * kKB, .Unit = "TB"},
    {.Mode = 9, .Divisor = kKiB * kKiB * kKiB * kKiB, .Unit = "TiB"},
};

struct AutoStep {
    double Limit; // the step applies below this absolute value
    double Divisor;
    const char* Unit;
};

constexpr AutoStep kDecimalSteps[] = {
    {.Limit = 1e6, .Divisor = 1e3, .Unit = "KB"},       {.Limit = 1e9, .Divisor = 1e6, .Unit = "MB"},
    {.Limit = 1e12, .Divisor = 1e9, .Unit = "GB"},      {.Limit = 1e15, .Divisor = 1e12, .Unit = "TB"},
    {.Limit = INFINITY, .Divisor = 1e15, .Unit = "PB"},
};

constexpr AutoStep kBinarySteps[] = {
    {.Limit = 1048576.0, .Divisor = 1024.0, .Unit = "KiB"},
    {.Limit = 1073741824.0, .Divisor = 1048576.0, .Unit = "MiB"},
    {.Limit = 1099511627776.0, .Divisor = 1073741824.0, .Unit = "GiB"},
    {.Limit = 1125899906842624.0, .Divisor = 1099511627776.0, .Unit = "TiB"},
    {.Limit = INFINITY, .Divisor = 1125899906842624.0, .Unit = "PiB"},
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

} // namespace FileItems
