#include "windows/WindowMenu.h"

#include "windows/MainMenuRegistry.h"
#include "windows/WindowBase.h"
#include "windows/WindowMenuItem.h"

#include <QMenu>

namespace {

const QString kProductPrefix = QStringLiteral("Vantrel - ");

QString MenuCaption(const QString& title)
{
    // The caption reaches the menu as plain text: '&' would mark a shortcut.
    QString caption = WindowMenu::WindowMenuCaption(title);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

} // namespace

namespace WindowMenu {

QString WindowMenuCaption(const QString& title)
{
    if (title.startsWith(kProductPrefix, Qt::CaseInsensitive)) {
        return title.mid(kProductPrefix.size());
    }
    return title;
}

bool WindowMenuLists(const WindowBase* window)
{
    // A window whose close has begun is no longer open, though Qt still
    // shows it until the close completes.
    return window && window->Type() == WindowBase::kDocument && window->isVisible() && window->IncludeInWindowMenu
           && !window->ClosedForSure();
}

void WindowMenuCreate()
{
    QMenu* menu = MainMenuRegistry::Menu(QStringLiteral("WindowMenu"));
    if (!menu) {
        return;
    }
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (auto* item = qobject_cast<WindowMenuItem*>(items.at(i))) {
            // Later, as the rebuild may run from the item's own selection.
            menu->removeAction(item);
            item->deleteLater();
        }
    }
    const QList<WindowBase*> windows = WindowBase::WindowsFrontToBack();
    for (WindowBase* window : windows) {
        if (!WindowMenuLists(window)) {
            continue;
        }
        auto* item = new WindowMenuItem(window, menu);
        item->setText(MenuCaption(window->windowTitle()));
        item->setChecked(false);
        item->setEnabled(false);
        menu->addAction(item);
    }
}

void WindowMenuEnable()
{
    MainMenuRegistry::EnableItem(QStringLiteral("HelpDebugLog"));
    const WindowBase* front = nullptr;
    QList<const WindowBase*> listed;
    const QList<WindowBase*> windows = WindowBase::WindowsFrontToBack();
    for (const WindowBase* window : windows) {
        if (!WindowMenuLists(window)) {
            continue;
        }
        // Only the first listed window can be the front one.
        if (listed.isEmpty() && !window->IsMinimized()) {
            front = window;
        }
        listed.append(window);
    }
    MainMenuRegistry::EnableItem(QStringLiteral("EditPreferences"));
    QMenu* menu = MainMenuRegistry::Menu(QStringLiteral("WindowMenu"));
    if (!menu) {
        return;
    }
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        auto* item = qobject_cast<WindowMenuItem*>(items.at(i));
        if (!item) {
            MainMenuRegistry::EnableItem(QStringLiteral("WindowBringAlltoFront"));
            continue;
        }
        const WindowBase* window = item->Window();
        if (!window || !listed.contains(window)) {
            continue; // its window has gone or is no longer listed
        }
        item->setChecked(window == front && !window->IsMinimized());
        item->setText(MenuCaption(window->windowTitle()));
        item->setEnabled(true);
        MainMenuRegistry::EnableItem(QStringLiteral("WindowBringAlltoFront"));
    }
}

} // namespace WindowMenu
