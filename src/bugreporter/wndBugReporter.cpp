/*
 * Passes the host a movable modal window type with resizing switched off.
 */
#include "bugreporter/wndBugReporter.h"

wndBugReporter::wndBugReporter(QWidget* parent)
    : wndBugReporterHost({kMovableModal, QSize(454, 444), false, false}, parent)
{
}
