#include "update/BusinessNSStatusMenuItemBVK.h"

#include "core/DebugLog.h"
#include "platform/ApplicationControl.h"

BusinessNSStatusMenuItemBVK::BusinessNSStatusMenuItemBVK(const QString& title, const QString& entryPath,
                                                         QObject* parent)
    : DesktopMenuItemBVK(title, parent)
    , mEntryPath(entryPath)
{
    // Always on, whatever window is in front.
    SetAutoEnabled(true);
    connect(this, &QAction::triggered, this, [this] { MenuItemSelected(); });
    connect(this, &DesktopMenuItemBVK::MenuBarSelected, this, [this] { Enable(); });
}

bool BusinessNSStatusMenuItemBVK::MenuItemSelected()
{
    QString error;
    const QString title = text();
    const bool started = Platform::Applications().Launch(
        mEntryPath,
        [title](qint64, const QString& failure) {
            if (!failure.isEmpty()) {
                CoreBasicUI::DebugLogBVK(QStringLiteral("Could not open %1: %2").arg(title, failure));
            }
        },
        error);
    if (!started) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Could not open %1: %2").arg(title, error));
    }
    return false;
}
