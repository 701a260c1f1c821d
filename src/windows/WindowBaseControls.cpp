#include "windows/WindowBase.h"

#include "controls/ExtensionRectControl.h"
#include "controls/text/ComboBoxUndo.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "core/DebugLog.h"
#include "windows/PaneBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

// Qt's own widget classes, as opposed to the program's.
bool IsQtClass(const QMetaObject* meta)
{
    const char* name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// A control that paints itself: a class of the program's own made straight
// on a plain widget or frame.
bool IsCanvas(const QWidget* widget)
{
    if (qobject_cast<const PaneBase*>(widget) || widget->isWindow()) {
        return false;
    }
    const QMetaObject* meta = widget->metaObject();
    if (IsQtClass(meta)) {
        return false;
    }
    const QMetaObject* base = meta->superClass();
    return base == &QWidget::staticMetaObject || base == &QFrame::staticMetaObject;
}

bool IsImageViewer(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->pixmap().isNull();
}

// The small system font: the smallest readable one the desktop names.
QFont SmallSystemFont()
{
    return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
}

bool IsSystemFont(const QWidget* control)
{
    return control->font() == QApplication::font(control);
}

bool IsSmallSystemFont(const QWidget* control)
{
    return control->font() == SmallSystemFont();
}

bool IsWholeMultiple(int height, int lineHeight)
{
    if (lineHeight <= 0) {
        return false;
    }
    const double lines = double(height) / double(lineHeight);
    return lines == std::floor(lines);
}

void CollectControls(const QWidget* host, QList<QWidget*>& controls)
{
    const QObjectList children = host->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) {
            continue;
        }
        controls.append(widget);
        // A nested container looks after its own controls.
        if (!qobject_cast<PaneBase*>(widget)) {
            CollectControls(widget, controls);
        }
    }
}

} // namespace

QList<QWidget*> WindowBase::ControlsOf(const QWidget* host)
{
    QList<QWidget*> controls;
    if (host) {
        CollectControls(host, controls);
    }
    return controls;
}

void WindowBase::RefreshControl(QObject* target)
{
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget) {
        return;
    }
    if (qobject_cast<PaneBase*>(widget) || widget->isWindow()) {
        // Its controls first, then the container or window itself.
        const QList<QWidget*> controls = ControlsOf(widget);
        for (QWidget* control : controls) {
            RefreshControl(control);
        }
        widget->update();
        return;
    }
    if (widget->window() == widget) {
        return; // on no window
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(widget)) {
        list->viewport()->update();
    } else if (IsCanvas(widget)) {
        widget->update();
    }
}

void WindowBase::ResetUndo()
{
    ResetUndoIn(this);
}

void WindowBase::ResetUndoIn(const QWidget* host)
{
    const QList<QWidget*> controls = ControlsOf(host);
    for (QWidget* control : controls) {
        if (auto* field = qobject_cast<TextFieldUndo*>(control)) {
            field->ResetHistory();
        } else if (auto* area = qobject_cast<TextAreaUndo*>(control)) {
            area->ResetHistory();
        } else if (auto* combo = qobject_cast<ComboBoxUndo*>(control)) {
            combo->ResetHistory();
            combo->ForceCheckTextChanged();
        }
    }
}

void WindowBase::DebugCheckControlHeights(QWidget* control)
{
    if (!control || IsCanvas(control) || IsImageViewer(control)) {
        return;
    }
    const int height = control->height();
    int expected = height;
    bool exempt = false;
    QString suffix;
    if (auto* button = qobject_cast<QToolButton*>(control)) {
        if (IsSmallSystemFont(button) && !button->text().isEmpty()) {
            expected = 20;
        }
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        expected = ExtensionRectControl::GetBestHeight(label);
        suffix = QStringLiteral("; Contents: ") + label->text();
        // A label in a system font that is a whole number of lines high is
        // sized on purpose.
        if (IsSystemFont(label)) {
            exempt = IsWholeMultiple(height, QFontMetrics(label->font()).height());
        } else if (IsSmallSystemFont(label)) {
            exempt = IsWholeMultiple(height, QFontMetrics(SmallSystemFont()).height());
        }
    }
    if (height != expected && !exempt) {
        // The window goes by its title: the log names no class.
        QStringList path = ExtensionRectControl::PathToControl(control).split(QLatin1Char('.'));
        path.removeFirst();
        DebugLogging::LogDebugLine(QStringLiteral("A control is %1 pixels high where its content needs %2: %3 in the "
                                                  "window \"%4\"%5")
                                       .arg(height)
                                       .arg(expected)
                                       .arg(path.join(QLatin1Char('.')), control->window()->windowTitle(), suffix));
    }
}

void WindowBase::SetWindowFile(const QFileInfo& file)
{
    setWindowFilePath(file.filePath());
}

QFileInfo WindowBase::GetWindowFile() const
{
    const QString path = windowFilePath();
    return path.isEmpty() ? QFileInfo() : QFileInfo(path);
}
