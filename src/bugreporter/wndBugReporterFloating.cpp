/*
 * Passes the host a global floating type with resizing switched on.
 */
#include "bugreporter/wndBugReporterFloating.h"

wndBugReporterFloating::wndBugReporterFloating(QWidget* parent)
    : wndBugReporterHost({kGlobalFloating, QSize(454, 444), true, true}, parent)
{
}
