/*
 * Passes the host a document type, which also sets its main menu flag.
 */
#include "bugreporter/wndBugReporterInteractive.h"

wndBugReporterInteractive::wndBugReporterInteractive(QWidget* parent)
    : wndBugReporterHost({kDocument, QSize(600, 550), true, true}, parent)
{
}
