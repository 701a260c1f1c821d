#pragma once

#include <QString>

#include <optional>

// The texts of the Info window that follow from a few facts alone: the
// architecture word, the state lines of the four presentations, the menu
// line, and the fitted height of a wrapping value.
namespace ApplicationInfoTexts {

// "ARM (64-bit)", "x86 (64-bit)", "x86 (32-bit)"; "Unavailable" for 0;
// "Other (N)" for any other value (see ProcessTable::ExecutableArchitecture).
QString ArchitectureText(qint64 architecture);

// What the application view shows of the running state.
enum class Presentation { Running, NotRunning, Missing, Unavailable };

struct PresentationTexts {
    QString State;        // the header's state line
    QString StoppedTitle; // empty for Running: the stopped page keeps its texts
    QString StoppedDetail;
};

// Running: "Running", then " · Active" and " · Hidden" as they apply.
PresentationTexts TextsFor(Presentation presentation, bool active, bool hidden);

// The Current Process tab's state: "Hidden", else "Active", else "Running".
QString ProcessStateText(bool active, bool hidden);

// The menu line; the last rule that applies wins.
QString MenuLine(bool running, bool pinned, bool excluded);

// The opening time in the user's locale (medium date, short time), or
// "Unavailable" without a launch date.
QString OpenedText(const std::optional<double>& launchDate);

// The height of a wrapping label whose text measures measuredHeight points
// at its width: 17 for an empty text or one line (at most 20 points), else
// whole 17-point lines, at most maxHeight.
int FittedHeight(bool emptyText, double measuredHeight, int maxHeight);

} // namespace ApplicationInfoTexts
