/*
 * Passes the base class the document kind and the form's design size.
 */
#include "bugreporter/InteractiveBugReporterWindow.h"

InteractiveBugReporterWindow::InteractiveBugReporterWindow(QWidget* parent)
    : BugReporterWindowBase({kDocument, QSize(600, 550), true, true}, parent)
{
}
