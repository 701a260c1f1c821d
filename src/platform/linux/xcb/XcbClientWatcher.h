#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Platform::Linux {

// One top-level window that the window manager lists.
struct ClientWindow {
    quint32 Window = 0;
    qint64 Pid = 0; // 0 when the window does not say
    QString Instance;
    QString Class;
    bool Hidden = false; // iconified
    bool SkipTaskbar = false;
    bool Normal = true; // an ordinary or dialog window
};

// Keeps the window manager's list of client windows (_NET_CLIENT_LIST) with
// their process, class and state, and the active window, current from
// property-change events on the root window and on each client; no polling.
// Runs on the program's own X11 connection, through Qt.
class XcbClientWatcher final : public QAbstractNativeEventFilter {
public:
    // None when the program does not run on X11.
    static std::unique_ptr<XcbClientWatcher> Connect(std::function<void()> changed);
    ~XcbClientWatcher() override;

    const QList<ClientWindow>& Clients() const { return mClients; }
    quint32 ActiveWindow() const { return mActive; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Connection;
    XcbClientWatcher(std::unique_ptr<Connection> connection, std::function<void()> changed);

    void ReadClientList();
    void ReadActiveWindow();
    void ReadWindow(ClientWindow& client);
    void ReadState(ClientWindow& client);
    void WatchProperties(quint32 window);

    std::unique_ptr<Connection> mX;
    std::function<void()> mChanged;
    QList<ClientWindow> mClients;
    quint32 mActive = 0;
};

} // namespace Platform::Linux
