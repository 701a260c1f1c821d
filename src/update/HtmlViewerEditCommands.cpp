#include "update/HtmlViewerEditCommands.h"

#include "controls/html/HTMLViewerBVK.h"
#include "windows/WindowBVK.h"

#include <QPointer>

#include <functional>

namespace HtmlViewerEditCommands {

void Install(WindowBVK* window, HTMLViewerBVK* viewer)
{
    const QPointer<HTMLViewerBVK> guarded(viewer);
    const auto onViewer = [guarded](std::function<void(HTMLViewerBVK*)> action) {
        return [guarded, action] {
            if (!guarded || !guarded->hasFocus()) {
                return false;
            }
            action(guarded.data());
            return true;
        };
    };
    // The page is read-only: Delete, Cut and Paste change nothing.
    window->AddMenuHandler(QStringLiteral("EditClear"), onViewer([](HTMLViewerBVK*) {}));
    window->AddMenuHandler(QStringLiteral("EditCut"), onViewer([](HTMLViewerBVK* html) { html->cut(); }));
    window->AddMenuHandler(QStringLiteral("EditPaste"), onViewer([](HTMLViewerBVK* html) { html->paste(); }));
    window->AddMenuHandler(QStringLiteral("EditCopy"), onViewer([](HTMLViewerBVK* html) { html->copy(); }));
    window->AddMenuHandler(QStringLiteral("EditSelectAll"), onViewer([](HTMLViewerBVK* html) { html->selectAll(); }));
}

} // namespace HtmlViewerEditCommands
