#pragma once

#include "platform/SingleInstance.h"

#include <QObject>

#include <memory>

class QLockFile;
class QSocketNotifier;

namespace Platform::Linux {

// One copy per user through a local socket in a folder that only the user
// can enter. A later launch connects, says "reopen" and leaves; the socket
// answers only peers of the same user. The first copy holds a lock file in
// the folder for its whole life. It listens on a socket of its own behind a
// notifier, so it sleeps until a launch knocks; when accepting fails (at the
// descriptor limit) the connection waits in the backlog and accepting is
// tried again a little later, instead of the socket being given up. Plain
// socket calls on both sides, so the tray program needs no network library.
class LocalSocketSingleInstance final : public QObject, public SingleInstance {
public:
    // folder holds the socket; it is made, or tightened, to mode 0700. Empty:
    // the program's folder in the user's runtime folder.
    explicit LocalSocketSingleInstance(const QString& folder = QString());
    ~LocalSocketSingleInstance() override;

    Claim Register(std::function<void()> onReopen, QString& error) override;
    void Close() override;

    QString Folder() const { return mFolder; }
    QString SocketPath() const;

    static QString DefaultFolder();

    // The longest request a peer may send; a longer one is dropped.
    static constexpr int kMaxRequestBytes = 64;
    // How long accepting pauses after the system refused a descriptor.
    static constexpr int kAcceptRetryMs = 500;

private:
    bool PrepareFolder(QString& error) const;
    // Connects to a running copy and asks it to reopen; false when none runs.
    bool ForwardReopen() const;
    void AcceptPending();
    bool Listen(QString& error);
    void StopListening();
    // Reads a peer's request and answers it, without blocking.
    void Serve(int descriptor);

    QString mFolder;
    std::unique_ptr<QLockFile> mLock;
    int mListener = -1;
    QSocketNotifier* mNotifier = nullptr;
    bool mAcceptPaused = false;
    std::function<void()> mOnReopen;
};

} // namespace Platform::Linux
