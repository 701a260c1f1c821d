/*
 * Passes the base class the floating kind and a 454 by 444 size.
 */
#include "bugreporter/FloatingBugReporterWindow.h"

FloatingBugReporterWindow::FloatingBugReporterWindow(QWidget* parent)
    : BugReporterWindowBase({kGlobalFloating, QSize(454, 444), true, true}, parent)
{
}
