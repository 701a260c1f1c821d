#pragma once

#include <QString>

class WindowBase;

// The openers of the report windows. Each makes a new window (an open one
// is never reused), hands its form the crash log and the mode, configures
// it and shows it. Main thread only.
namespace BugReporterWindows {

// A report the user starts, in contact mode; with the crash prompt's text
// when it comes from there. Not modal.
WindowBase* ShowInteractive(const QString& crashLog);

// A new contact-support report window with no crash log, as the Help menu
// opens it.
void ShowInteractiveBugReporter();

// The crash logs of an earlier run, imported at launch. Not modal.
WindowBase* ShowFloating(const QString& crashLog);

// A crash happening now; returns once the window has closed.
void ShowCrashModal(const QString& crashLog);

} // namespace BugReporterWindows
