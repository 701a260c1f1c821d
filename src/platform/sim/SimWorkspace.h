#pragma once

#include "platform/Workspace.h"

#include <QHash>
#include <QMap>
#include <QStringList>

namespace Platform::Sim {

// A workspace a test fills and drives: applications are added and changed
// by hand, events are sent when the test says so, reading the list can be
// made to fail, and icon lookups are counted.
class SimWorkspace final : public Workspace {
public:
    SimWorkspace();

    bool RunningApplications(QList<RunningApplicationRef>& applications, QString& error) override;
    RunningApplicationRef CurrentApplication() override { return mCurrent; }
    int AddObserver(Observer observer) override;
    void RemoveObserver(int id) override;
    QIcon IconForFile(const QString& path) override;

    // Appends a running application (regular, started now) and hands it back
    // for further scripting; no event is sent.
    RunningApplicationRef AddApplication(qint64 pid, const QString& bundlePath, const QString& identifier,
                                         const QString& name);
    // Marks it terminated and takes it out of the list; no event is sent.
    void RemoveApplication(const RunningApplicationRef& application);

    // Tells every observer.
    void Send(WorkspaceEvent event, const RunningApplicationRef& application = nullptr);

    // A sentence makes reading the list fail with it; empty reads again.
    void SetReadError(const QString& error) { mReadError = error; }
    // No observer can be registered (a desktop without notifications).
    void SetNotificationsAvailable(bool available) { mNotifications = available; }
    void SetIcon(const QString& path, const QIcon& icon) { mIcons.insert(path, icon); }

    int ObserverCount() const { return mObservers.size(); }
    int IconLookups() const { return mIconLookups; }
    int ReadCount() const { return mReadCount; }

private:
    RunningApplicationRef mCurrent;
    QList<RunningApplicationRef> mApplications;
    QMap<int, Observer> mObservers;
    QHash<QString, QIcon> mIcons;
    QString mReadError;
    bool mNotifications = true;
    int mNextObserver = 1;
    int mIconLookups = 0;
    int mReadCount = 0;
};

} // namespace Platform::Sim
