#include "update/HtmlViewerEditCommands.h"

#include "controls/html/HtmlViewer.h"
#include "windows/WindowBase.h"

#include <QPointer>

#include <functional>

namespace HtmlViewerEditCommands {

void Install(WindowBase* window, HtmlViewer* viewer)
{
    const QPointer<HtmlViewer> guarded(viewer);
    const auto onViewer = [guarded](std::function<void(HtmlViewer*)> action) {
        return [guarded, action] {
            if (!guarded || !guarded->hasFocus()) {
                return false;
            }
            action(guarded.data());
            return true;
        };
    };
    // The page is read-only: Delete, Cut and Paste change nothing.
    window->AddMenuHandler(MenuCommand::EditClear, onViewer([](HtmlViewer*) {}));
    window->AddMenuHandler(MenuCommand::EditCut, onViewer([](HtmlViewer* html) { html->cut(); }));
    window->AddMenuHandler(MenuCommand::EditPaste, onViewer([](HtmlViewer* html) { html->paste(); }));
    window->AddMenuHandler(MenuCommand::EditCopy, onViewer([](HtmlViewer* html) { html->copy(); }));
    window->AddMenuHandler(MenuCommand::EditSelectAll, onViewer([](HtmlViewer* html) { html->selectAll(); }));
}

} // namespace HtmlViewerEditCommands
