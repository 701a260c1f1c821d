// A StatusNotifierItem host for the tray benchmark: it owns
// org.kde.StatusNotifierWatcher on the session bus, says a host is
// registered and takes the items that register, as a desktop's tray does.
// Prints "ready" once it holds the name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>

#include <cstdio>

namespace {

// Answers tray registrations and property reads on the session bus until the process is stopped.
// The main function puts one object on the bus, claims the service name and then hands control to
// the event loop. From there each incoming call arrives in a single handler that dispatches on the
// member name alone, and the item list it builds up is what later property reads return.
const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");

class Watcher final : public QDBusVirtualObject {
public:
    // This text only describes the interface to callers that introspect it; handleMessage does the
    // answering, so a change to one needs the same change in the other.
    QString introspect(const QString& path) const override
    {
        Q_UNUSED(path);
        return QStringLiteral("<interface name=\"org.kde.StatusNotifierWatcher\">"
                              "<method name=\"RegisterStatusNotifierItem\"><arg type=\"s\" direction=\"in\"/></method>"
                              "<method name=\"RegisterStatusNotifierHost\"><arg type=\"s\" direction=\"in\"/></method>"
                              "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
                              "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
                              "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
                              "<signal name=\"StatusNotifierItemRegistered\"><arg type=\"s\"/></signal>"
                              "<signal name=\"StatusNotifierHostRegistered\"/>"
                              "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (member == QLatin1String("RegisterStatusNotifierItem") && !message.arguments().isEmpty()) {
            const QString item = message.arguments().constFirst().toString();
            // An item may register with a bare object path, which is no use without its owner, so
            // the sender's bus name goes in front: "/Item" from ":1.42" is kept as ":1.42/Item".
            // Anything else is stored as received.
            mItems.append(item.startsWith(QLatin1Char('/')) ? message.service() + item : item);
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("RegisterStatusNotifierHost")) {
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("Get") && message.arguments().size() == 2) {
            // Get takes the interface and then the property name, hence index 1. Its reply must be
            // a D-Bus variant, so the value is wrapped in QDBusVariant rather than sent as a bare
            // bool, int or list.
            connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(Property(message.arguments().at(1).toString())))));
            return true;
        }
        if (member == QLatin1String("GetAll")) {
            QVariantMap all;
            for (const char* name :
                 {"RegisteredStatusNotifierItems", "IsStatusNotifierHostRegistered", "ProtocolVersion"}) {
                all.insert(QString::fromLatin1(name), Property(QString::fromLatin1(name)));
            }
            connection.send(message.createReply(QVariant::fromValue(all)));
            return true;
        }
        // False tells QtDBus the call was not handled, so the caller gets an error reply.
        return false;
    }

private:
    QVariant Property(const QString& name) const
    {
        if (name == QLatin1String("IsStatusNotifierHostRegistered")) {
            return true;
        }
        if (name == QLatin1String("ProtocolVersion")) {
            return 0;
        }
        return mItems;
    }

    QStringList mItems;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Watcher watcher;
    // The object is registered before the name, so whoever sees the name appear can call it at
    // once.
    if (!bus.registerVirtualObject(QStringLiteral("/StatusNotifierWatcher"), &watcher)
        || !bus.registerService(kService)) {
        std::fprintf(stderr, "could not take %s on the session bus\n", qPrintable(kService));
        return 1;
    }
    std::printf("ready\n");
    // Into a pipe stdout is block buffered, and exec() does not return while serving, so without
    // the flush a waiting parent would not see the line.
    std::fflush(stdout);
    return app.exec();
}
