#pragma once

#include "platform/SingleInstance.h"

#include <QObject>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QTimer;

namespace Platform::Linux {

// One copy per user through a local socket in a folder that only the user
// can enter. A later launch connects, says "reopen" and leaves; the socket
// answers only peers of the same user. The first copy holds a lock file in
// the folder for its whole life, and listens again when the socket stops
// listening (Qt's server closes itself, socket file and all, when accepting
// fails, e.g. at the descriptor limit).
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

private:
    bool PrepareFolder(QString& error) const;
    // Connects to a running copy and asks it to reopen; false when none runs.
    bool ForwardReopen() const;
    void AcceptPending();
    bool Listen(QString& error);
    // Listens again when the server has stopped; tried again each tick.
    void KeepListening();
    void Serve(QLocalSocket* peer);

    QString mFolder;
    std::unique_ptr<QLockFile> mLock;
    std::unique_ptr<QLocalServer> mServer;
    QTimer* mListenWatch = nullptr;
    std::function<void()> mOnReopen;
};

} // namespace Platform::Linux
