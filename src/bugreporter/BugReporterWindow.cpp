/*
 * Hands its settings to the base class; 454 by 444 is the minimum size.
 */
#include "bugreporter/BugReporterWindow.h"

BugReporterWindow::BugReporterWindow(QWidget* parent)
    : BugReporterWindowBase({kMovableModal, QSize(454, 444), false, false}, parent)
{
}
