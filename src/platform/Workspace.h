#pragma once

#include "platform/RunningApplication.h"
#include "platform/ServiceSlot.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Platform {

// What the workspace tells its observers.
enum class WorkspaceEvent { Launched, Terminated, Activated, Hidden, Unhidden, Woke };

// The desktop's running applications: the processes that own top-level
// windows matched to desktop entries (on X11), their state and its changes;
// and the icons the desktop shows for items.
// Main thread only.
class Workspace {
public:
    using RunningApplicationRef = std::shared_ptr<RunningApplication>;
    // Called on the main thread; the application is null for Woke.
    using Observer = std::function<void(WorkspaceEvent event, const RunningApplicationRef& application)>;

    virtual ~Workspace() = default;

    // The running applications in the desktop's order; false with one
    // sentence in error when they cannot be read.
    virtual bool RunningApplications(QList<RunningApplicationRef>& applications, QString& error) = 0;

    // The program itself; never null.
    virtual RunningApplicationRef CurrentApplication() = 0;

    // Registers for every event; 0 when this desktop reports none.
    virtual int AddObserver(Observer observer) = 0;
    virtual void RemoveObserver(int id) = 0;

    // The icon the desktop shows for the item (for a desktop entry, its
    // application's icon); a null icon when there is none.
    virtual QIcon IconForFile(const QString& path) = 0;
};

inline Workspace& TheWorkspace()
{
    return ServiceSlot<Workspace>::Get();
}

} // namespace Platform
