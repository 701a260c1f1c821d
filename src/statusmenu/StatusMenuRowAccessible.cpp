/*
 * Describes tray menu rows to assistive technology. A factory registered with Qt makes one
 * interface for a row and the menu that holds it, and each answer is then read from the live
 * action and menu, not from a copy. Either of the two may be deleted before the interface, so the
 * methods test the pointers they use. Description and state share one test for running
 * applications, so that such a row is told in words and not as a check mark as well.
 */
#include "statusmenu/StatusMenuRowAccessible.h"

#include "statusmenu/TrayMenuItem.h"

#include <QMenu>

namespace {

QAccessibleInterface* StatusMenuRowFactory(const QString& className, QObject* object)
{
    // Null passes the object on to Qt's other factories. Qt asks again with the name of each base
    // class, so a class derived from TrayMenuItem gets here too.
    if (className != QLatin1String("TrayMenuItem")) {
        return nullptr;
    }
    auto* row = qobject_cast<TrayMenuItem*>(object);
    if (!row) {
        return nullptr;
    }
    // The first menu found becomes the owner; a row that is in no menu gets no interface.
    for (QObject* associated : row->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(associated)) {
            return new StatusMenuRowAccessible(menu, row);
        }
    }
    return nullptr;
}

// For example, "Save && &Quit" becomes "Save & Quit": the pair gives one ampersand and skips both
// characters, the single one is dropped.
QString StatusMenuRowPlainText(QString text)
{
    // A lone "&" marks the mnemonic; "&&" is a shown ampersand.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        plain += text.at(i);
    }
    return plain;
}

// What the row's running mark says: "Running", with "in front" for the
// application whose row is checked; empty for any other row.
QString RunningWords(const QAction* action)
{
    const auto* row = qobject_cast<const TrayMenuItem*>(action);
    const ApplicationEntryRef entry = row ? row->TargetApplication : nullptr;
    // Files and folders stay silent even with IsRunning set.
    if (!entry || !entry->IsRunning || entry->IsFile || entry->IsFolder) {
        return QString();
    }
    return row->isChecked() ? QStringLiteral("Running, in front") : QStringLiteral("Running");
}

} // namespace

StatusMenuRowAccessible::StatusMenuRowAccessible(QMenu* owner, TrayMenuItem* row)
    : QAccessibleObject(row)
    , mOwner(owner)
{
}

void StatusMenuRowAccessible::Install()
{
    // The static's initialiser runs once, so further calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(StatusMenuRowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAction* StatusMenuRowAccessible::Row() const
{
    // Null once the action is deleted, since the base class holds its object by a guarded pointer.
    return qobject_cast<QAction*>(object());
}

bool StatusMenuRowAccessible::isValid() const
{
    return Row() && mOwner;
}

QWindow* StatusMenuRowAccessible::window() const
{
    return mOwner ? mOwner->windowHandle() : nullptr;
}

QAccessibleInterface* StatusMenuRowAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(mOwner.data());
}

QAccessibleInterface* StatusMenuRowAccessible::child(int index) const
{
    QAction* row = Row();
    // The one possible child is the submenu itself, at index 0. childCount and indexOfChild use
    // the same test and must keep agreeing with this.
    if (index == 0 && row && row->menu()) {
        return QAccessible::queryAccessibleInterface(row->menu());
    }
    return nullptr;
}

int StatusMenuRowAccessible::childCount() const
{
    QAction* row = Row();
    return row && row->menu() ? 1 : 0;
}

int StatusMenuRowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    QAction* row = Row();
    return child && row && row->menu() && child->object() == row->menu() ? 0 : -1;
}

QAccessibleInterface* StatusMenuRowAccessible::childAt(int, int) const
{
    // A submenu opens in a window of its own, so no point within the row belongs to a child.
    return nullptr;
}

QString StatusMenuRowAccessible::text(QAccessible::Text kind) const
{
    auto* row = qobject_cast<TrayMenuItem*>(object());
    if (!row) {
        return QString();
    }
    const QString name = row->AccessibleTitle.isEmpty() ? StatusMenuRowPlainText(row->text()) : row->AccessibleTitle;
    switch (kind) {
    case QAccessible::Name:
        return name;
    case QAccessible::Accelerator:
        return row->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Description: {
        // A row without a tooltip of its own reports its caption as one;
        // a reader would say the name twice.
        const QString tip = row->toolTip();
        // Mirrors how Qt derives a tooltip from the caption. For "&About..." that tooltip is
        // "About" while the name is "About...", so the comparison with the name alone would miss
        // it.
        const QString caption = StatusMenuRowPlainText(row->text()).remove(QStringLiteral("...")).trimmed();
        const QString own = tip == name || tip == caption ? QString() : tip;
        // The mark beside a running application is said in words.
        const QString running = RunningWords(row);
        // The separator is added just when both parts exist: a checked running row with the
        // tooltip "Notes" reads "Running, in front, Notes".
        if (running.isEmpty() || own.isEmpty()) {
            return running.isEmpty() ? own : running;
        }
        return running + QStringLiteral(", ") + own;
    }
    default:
        return QString();
    }
}

QRect StatusMenuRowAccessible::rect() const
{
    QAction* row = Row();
    if (!row || !mOwner) {
        return QRect();
    }
    // The menu gives the row's place in its own coordinates, while accessibility wants screen
    // coordinates; the size needs no mapping.
    const QRect local = mOwner->actionGeometry(row);
    return QRect(mOwner->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role StatusMenuRowAccessible::role() const
{
    QAction* row = Row();
    if (row && row->isSeparator()) {
        return QAccessible::Separator;
    }
    // A row that opens a submenu is a menu of its own, its rows its child.
    return row && row->menu() ? QAccessible::PopupMenu : QAccessible::MenuItem;
}

QAccessible::State StatusMenuRowAccessible::state() const
{
    QAccessible::State state;
    QAction* row = Row();
    if (!row || !mOwner) {
        state.invalid = true;
        return state;
    }
    // A separator is a line: nothing to reach or use.
    state.focusable = !row->isSeparator();
    state.disabled = row->isSeparator() || !row->isEnabled();
    state.invisible = !row->isVisible() || !mOwner->isVisible();
    state.offscreen = state.invisible;
    // The active row is hot-tracked even when the menu lacks keyboard focus; focused needs both.
    if (mOwner->activeAction() == row) {
        state.focused = mOwner->hasFocus();
        state.hotTracked = true;
    }
    // An application's check marks the one in front, not a choice to
    // toggle: the description says it, not a checked state.
    if (RunningWords(row).isEmpty()) {
        state.checkable = row->isCheckable();
        state.checked = row->isChecked();
    }
    state.hasPopup = row->menu() != nullptr;
    return state;
}

void* StatusMenuRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface) {
        // The class has two interface bases at different addresses. The cast picks the action part
        // before the pointer loses its type; a plain "this" would point to the wrong one.
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return QAccessibleObject::interface_cast(type);
}

QStringList StatusMenuRowAccessible::actionNames() const
{
    QAction* row = Row();
    if (!row || !row->isEnabled() || row->isSeparator()) {
        return {};
    }
    // A row offers a single action: opening its submenu if it has one, else a press.
    return row->menu() ? QStringList{showMenuAction()} : QStringList{pressAction()};
}

void StatusMenuRowAccessible::doAction(const QString& actionName)
{
    QAction* row = Row();
    // The row may have been disabled, or its menu deleted, after the names were handed out, so
    // this is tested again. An unknown name does nothing.
    if (!row || !mOwner || !row->isEnabled()) {
        return;
    }
    if (actionName == pressAction()) {
        row->trigger();
    } else if (actionName == showMenuAction()) {
        mOwner->setActiveAction(row);
    }
}

QStringList StatusMenuRowAccessible::keyBindingsForAction(const QString&) const
{
    // The row's shortcut is told by text() as its Accelerator.
    return {};
}
