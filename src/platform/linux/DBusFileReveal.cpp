/*
 * Asks the desktop's file manager over D-Bus to show an item and falls back to opening the folder
 * that holds it. Reveal returns true once the call is on its way, so its error text covers only a
 * missing bus connection followed by a folder that would not open. Later failures end in the
 * watcher's handler, which has no caller left and writes to the debug log.
 */
#include "platform/linux/DBusFileReveal.h"

#include "platform/DebugLogSink.h"
#include "platform/DesktopActions.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Platform::Linux {

namespace {

constexpr int kFileManagerTimeoutMs = 2000;

bool OpenItemFolder(const QFileInfo& item, QString& error)
{
    // For /a/b.txt this opens /a.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(item.absolutePath()))) {
        return true;
    }
    error = QStringLiteral("The file manager could not show %1.").arg(item.absoluteFilePath());
    return false;
}

} // namespace

DBusFileReveal::DBusFileReveal(QString connectionName)
    : mConnectionName(std::move(connectionName))
{
}

// The call is not waited for: a file manager that is slow to answer, or
// never does, must not hold up the click. Without an answer the item's
// folder is opened instead.
bool DBusFileReveal::Reveal(const QString& path, QString& error)
{
    const QFileInfo item(path);
    QDBusConnection bus = mConnectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(mConnectionName);
    if (!bus.isConnected()) {
        return OpenItemFolder(item, error);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    // The arguments are a list of URIs and a startup id, left empty here; full encoding turns a
    // space into %20.
    call << QStringList{QUrl::fromLocalFile(item.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
    // The watcher belongs to the application object and the handler holds its own copy of item, so
    // the fallback still works after this object is gone.
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerTimeoutMs),
                                               QCoreApplication::instance());
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, answer, [item](QDBusPendingCallWatcher* watcher) {
        watcher->deleteLater();
        QString failure;
        if (watcher->isError() && !OpenItemFolder(item, failure)) {
            WriteDebugLog(failure);
            if (ServiceSlot<DesktopActions>::IsInstalled()) {
                Desktop().Beep();
            }
        }
    });
    return true;
}

} // namespace Platform::Linux
