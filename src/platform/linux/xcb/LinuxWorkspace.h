#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntryMatcher.h"
#include "platform/linux/widgets/DesktopIcons.h"

#include <QHash>
#include <QMap>
#include <QObject>

#include <future>
#include <memory>

class QDBusMessage;
class QTimer;

namespace Platform::Linux {

class BusNameOwner;
class ProcessExitWatch;
class XcbClientWatcher;

// Running applications on a Linux desktop. On X11 they are the processes
// that own the window manager's client windows, with their active and hidden
// state, seen through property changes; without X11 (a Wayland session)
// they are the user's processes matched to desktop entries through /proc,
// read at each question, with no active or hidden state and no events but
// waking. Each process is matched to its desktop entry once. The matcher is
// made on a worker; windows that come meanwhile are taken in once it is.
//
// On X11 a process whose windows have all closed leaves the list, but its
// object is marked terminated only once the process itself has ended (a
// program that lives on in the tray has not quit). The program's own
// windows are tracked on the object that CurrentApplication hands out.
class LinuxWorkspace final : public QObject, public Workspace {
    Q_OBJECT
public:
    // ownDesktopId: the desktop id of the program's own entry.
    explicit LinuxWorkspace(const QString& ownDesktopId);
    ~LinuxWorkspace() override;

    bool RunningApplications(QList<RunningApplicationRef>& applications, QString& error) override;
    RunningApplicationRef CurrentApplication() override;
    int AddObserver(Observer observer) override;
    void RemoveObserver(int id) override;
    QIcon IconForFile(const QString& path) override;

private slots:
    void PrepareForSleep(bool sleeping);
    // The manager's signal from any sender; only logind's counts.
    void PrepareForSleepFrom(bool sleeping, const QDBusMessage& message);

private:
    struct Tracked {
        RunningApplicationRef Application;
        quint64 StartTicks = 0;
        // Set while the process runs on without windows.
        std::shared_ptr<ProcessExitWatch> Exit;
    };

    void Start();
    // Whether the matcher is made of the present entries; else starts
    // making it, and windows wait for it.
    bool RefreshMatcher();
    void TakeMatcher();
    void WaitForEntries();
    RunningApplicationRef MakeApplication(qint64 pid, const QString& instance, const QString& windowClass);
    void Match(const RunningApplicationRef& application, const QString& instance, const QString& windowClass);
    void ReconcileWindows();
    void LeftTheList(qint64 pid, QList<std::pair<WorkspaceEvent, RunningApplicationRef>>& events);
    void ProcessEnded(qint64 pid, const RunningApplicationRef& application);
    void ReadProcesses();
    void Notify(WorkspaceEvent event, const RunningApplicationRef& application);

    QString mOwnDesktopId;
    bool mStarted = false;
    std::unique_ptr<XcbClientWatcher> mX11;
    DesktopEntryMatcher mMatcher;
    quint64 mMatcherGeneration = 0;
    std::future<DesktopEntryMatcher> mBuilding;
    quint64 mBuildingGeneration = 0;
    QTimer* mEntriesPoll = nullptr;
    BusNameOwner* mLogind = nullptr;
    quint64 mListGeneration = 0;
    DesktopIcons mIcons;
    QHash<qint64, Tracked> mTracked;
    QList<qint64> mOrder;
    RunningApplicationRef mCurrent;
    QMap<int, Observer> mObservers;
    int mNextObserver = 1;
};

} // namespace Platform::Linux
