/*
 * Inspects live controls: their class ancestry, the height their text needs, and their place in
 * the window. Nothing is changed or stored, so each answer holds only for the control's state at
 * the call.
 */
#include "controls/ExtensionRectControl.h"

#include "foundation/NilObjectException.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace ExtensionRectControl {

bool ControlClassMatches(const QObject* control, const QString& className)
{
    if (!control) {
        throw NilObjectException(QStringLiteral("There is no control to compare."));
    }
    // Starts at the control's own class and climbs to QObject, so "qwidget" matches any widget.
    // Names include their namespace.
    for (const QMetaObject* meta = control->metaObject(); meta; meta = meta->superClass()) {
        if (QString::compare(QLatin1String(meta->className()), className, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

int GetBestHeight(const QLabel* label)
{
    if (!label) {
        throw NilObjectException(QStringLiteral("There is no label to measure."));
    }
    const QFontMetricsF metrics(label->font());
    const QString text = label->text();
    // The label's present width decides, so it must have its final width before it is measured.
    const qreal width = label->width();
    const QSizeF oneLine = metrics.size(0, text);
    if (oneLine.width() <= width) {
        return static_cast<int>(std::trunc(oneLine.height()));
    }
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, width, 999999), Qt::TextWordWrap, text);
    return static_cast<int>(std::trunc(wrapped.height()));
}

// A control "Name" in an unnamed holder inside "Tabs", in a window of class App::Main, gives
// "Main.Tabs.Name". A null control or a window gives an empty string.
QString PathToControl(const QWidget* control)
{
    QStringList names;
    const QWidget* current = control;
    while (current && !current->isWindow()) {
        // Unnamed holders only arrange other controls and would leave an
        // empty step in the path.
        if (current == control || !current->objectName().isEmpty()) {
            names.prepend(current->objectName());
        }
        const QWidget* parent = current->parentWidget();
        if (!parent || parent->isWindow()) {
            if (parent) {
                QString windowClass = QLatin1String(parent->metaObject()->className());
                // Without a colon lastIndexOf() gives -1, so mid(0) keeps the whole name.
                windowClass = windowClass.mid(windowClass.lastIndexOf(QLatin1Char(':')) + 1);
                names.prepend(windowClass);
            }
            break;
        }
        current = parent;
    }
    return names.join(QLatin1Char('.'));
}

} // namespace ExtensionRectControl
