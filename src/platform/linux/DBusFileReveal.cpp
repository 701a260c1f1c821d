#include "platform/linux/DBusFileReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Platform::Linux {

namespace {
constexpr int kFileManagerTimeoutMs = 2000;
}

DBusFileReveal::DBusFileReveal(QString connectionName)
    : mConnectionName(std::move(connectionName))
{
}

bool DBusFileReveal::Reveal(const QString& path, QString& error)
{
    const QFileInfo item(path);
    QDBusConnection bus = mConnectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(mConnectionName);
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                                           QStringLiteral("org.freedesktop.FileManager1"),
                                                           QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(item.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();
        const QDBusMessage reply = bus.call(call, QDBus::Block, kFileManagerTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            return true;
        }
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(item.absolutePath()))) {
        return true;
    }
    error = QStringLiteral("The file manager could not show %1.").arg(item.absoluteFilePath());
    return false;
}

} // namespace Platform::Linux
