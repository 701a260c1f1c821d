#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace Platform::Linux {

// One top-level window that the window manager lists.
struct ClientWindow {
    quint32 Window = 0;
    qint64 Pid = 0; // 0 when the window names no process of this host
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
//
// Events only mark what changed; the marked windows are read again together
// and the owner is told once, on the next turn of the event loop and at most
// every 100 ms, so another client that rewrites its properties without pause
// costs a bounded amount of work.
class XcbClientWatcher final : public QAbstractNativeEventFilter {
public:
    // More windows than any desktop shows; the rest of a longer list is ignored.
    static constexpr quint32 kMaxClients = 4096;
    static constexpr int kBatchMs = 100;

    // None when the program does not run on X11.
    static std::unique_ptr<XcbClientWatcher> Connect(std::function<void()> changed);
    ~XcbClientWatcher() override;

    const QList<ClientWindow>& Clients() const { return mClients; }
    quint32 ActiveWindow() const { return mActive; }
    // Changes each time the list of windows changes.
    quint64 ListGeneration() const { return mListGeneration; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Connection;
    XcbClientWatcher(std::unique_ptr<Connection> connection, std::function<void()> changed);

    void Schedule();
    void Flush();
    void ReadClientList();
    void ReadActiveWindow();
    void ReadWindows(const QList<ClientWindow*>& clients);
    void WatchProperties(const QList<quint32>& windows);

    std::unique_ptr<Connection> mX;
    std::function<void()> mChanged;
    QList<ClientWindow> mClients;
    QHash<quint32, qsizetype> mIndex;
    quint32 mActive = 0;
    quint64 mListGeneration = 0;
    bool mListDirty = false;
    bool mActiveDirty = false;
    QSet<quint32> mDirty;
    QTimer mBatch;
    QElapsedTimer mSinceFlush;
};

} // namespace Platform::Linux
