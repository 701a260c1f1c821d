/*
 * Computes the Info window's words and one label height from plain values, with no state and no
 * access to controls. Where several facts hold at once, the order of the tests decides which text
 * wins.
 */
#include "programwindows/info/ApplicationInfoTexts.h"

#include "foundation/DateTexts.h"
#include "foundation/PlatformWords.h"
#include "platform/ProcessTable.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace ApplicationInfoTexts {

namespace {

// ELF machine numbers of the architectures the window names.
constexpr qint64 kMachineX86 = 3;
constexpr qint64 kMachineX86_64 = 62;
constexpr qint64 kMachineAArch64 = 183;

constexpr int kLineHeight = 17;
// Above the line height on purpose of rounding: one line measured as 18 would otherwise count as
// two, since 18 / 17 rounds up to 2.
constexpr double kSingleLineLimit = 20;

} // namespace

// The value is a machine number combined with a 64-bit flag, and both must match. 62 without the
// flag is not taken for x86-64 but ends as "Other (62)".
QString ArchitectureText(qint64 architecture)
{
    if (architecture == 0) {
        return QStringLiteral("Unavailable");
    }
    if (architecture == (kMachineAArch64 | Platform::kArchitecture64Bit)) {
        return PlatformWords::ArmProcessor() + QStringLiteral(" (64-bit)");
    }
    if (architecture == (kMachineX86_64 | Platform::kArchitecture64Bit)) {
        return PlatformWords::IntelProcessor() + QStringLiteral(" (64-bit)");
    }
    if (architecture == kMachineX86) {
        return PlatformWords::IntelProcessor() + QStringLiteral(" (32-bit)");
    }
    // The number shown still contains the flag if it was set.
    return QStringLiteral("Other (%1)").arg(architecture);
}

// Active and hidden matter only for Running, where both can appear: "Running · Active · Hidden".
PresentationTexts TextsFor(Presentation presentation, bool active, bool hidden)
{
    switch (presentation) {
    case Presentation::Running: {
        QString state = QStringLiteral("Running");
        if (active) {
            state += QStringLiteral(" \u00B7 Active");
        }
        if (hidden) {
            state += QStringLiteral(" \u00B7 Hidden");
        }
        return {state, QString(), QString()};
    }
    case Presentation::NotRunning:
        return {QStringLiteral("Not running"), QStringLiteral("This application is not running"),
                QStringLiteral("Open the application to see its current process details.")};
    case Presentation::Missing:
        return {QStringLiteral("Unavailable"), QStringLiteral("Application unavailable"),
                QStringLiteral("Locate this application again in your menu organizer.")};
    // Leaves the switch for the return below, which also covers a value outside the enumeration.
    // With no default, compilers can warn about a new enumerator.
    case Presentation::Unavailable:
        break;
    }
    return {QStringLiteral("Information unavailable"), QStringLiteral("Information is temporarily unavailable"),
            QStringLiteral("The application may be starting or closing. Its details will update automatically.")};
}

QString ProcessStateText(bool active, bool hidden)
{
    // Hidden is tested first and wins over active, unlike in TextsFor, which shows both.
    if (hidden) {
        return QStringLiteral("Hidden");
    }
    return active ? QStringLiteral("Active") : QStringLiteral("Running");
}

QString MenuLine(bool running, bool pinned, bool excluded)
{
    // The running state shows only when neither later rule applies: a pinned and excluded
    // application reads as excluded.
    QString line = running ? QStringLiteral("Running-app list") : QStringLiteral("Not pinned");
    if (pinned) {
        line = QStringLiteral("Pinned in Vantrel");
    }
    if (excluded) {
        line = QStringLiteral("Excluded from the running-app list");
    }
    return line;
}

QString OpenedText(const std::optional<double>& launchDate)
{
    if (!launchDate) {
        return QStringLiteral("Unavailable");
    }
    // The date is in seconds since the Unix epoch. Rounding keeps the nearest millisecond: 1.2346
    // seconds become 1235, not 1234.
    const auto milliseconds = static_cast<qint64>(std::llround(*launchDate * 1000.0));
    return DateTexts::NiceDate(QDateTime::fromMSecsSinceEpoch(milliseconds).toLocalTime(), true, true);
}

int FittedHeight(bool emptyText, double measuredHeight, int maxHeight)
{
    if (emptyText || measuredHeight <= kSingleLineLimit) {
        return kLineHeight;
    }
    // A measured height of 40 is 2.35 lines, rounded up to 3, giving 51. With a maxHeight of 34
    // the result is 34.
    const double lines = std::ceil(measuredHeight / kLineHeight);
    return std::min(maxHeight, std::max(kLineHeight, static_cast<int>(kLineHeight * lines)));
}

} // namespace ApplicationInfoTexts
