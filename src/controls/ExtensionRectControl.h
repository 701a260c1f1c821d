#pragma once

#include <QString>

class QLabel;
class QObject;
class QWidget;

// Helpers on controls: a class test by name, the height a label needs and a
// readable path naming a control in log lines. Main thread only.
namespace ExtensionRectControl {

// True when the control's class, or any class it derives from up to QObject,
// has that name, ignoring letter case. Throws NilObjectException for null.
bool ControlClassMatches(const QObject* control, const QString& className);

// The height in whole points that the label's text needs at the label's
// present width with its font: one line when it fits, else the height of the
// text wrapped at that width. No margin, no minimum; the present height plays
// no part. Throws NilObjectException for null.
int GetBestHeight(const QLabel* label);

// The window's class name followed by the names of the enclosing controls and
// the control's own, joined by "." ("AboutWindow.lblAppVersion"). Unnamed
// widgets that only hold others (a main window's central widget) are passed
// over. "" for null or for a window itself.
QString PathToControl(const QWidget* control);

} // namespace ExtensionRectControl
