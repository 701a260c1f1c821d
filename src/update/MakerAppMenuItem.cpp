#include "update/MakerAppMenuItem.h"

#include "core/DebugLog.h"
#include "platform/ApplicationControl.h"

MakerAppMenuItem::MakerAppMenuItem(const QString& title, const QString& entryPath, QObject* parent)
    : MenuBarItem(title, parent)
    , mEntryPath(entryPath)
{
    // Always on, whatever window is in front.
    SetAutoEnabled(true);
    connect(this, &QAction::triggered, this, [this] { MenuItemSelected(); });
    connect(this, &MenuBarItem::MenuBarSelected, this, [this] { Enable(); });
}

bool MakerAppMenuItem::MenuItemSelected()
{
    QString error;
    const QString title = text();
    const bool started = Platform::Applications().Launch(
        mEntryPath,
        [title](qint64, const QString& failure) {
            if (!failure.isEmpty()) {
                DebugLogging::LogDebugLine(QStringLiteral("Could not open %1: %2").arg(title, failure));
            }
        },
        error);
    if (!started) {
        DebugLogging::LogDebugLine(QStringLiteral("Could not open %1: %2").arg(title, error));
    }
    return false;
}
