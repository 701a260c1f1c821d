#pragma once

#include "platform/ToolLauncher.h"

#include <QHash>
#include <QList>
#include <QMutex>

namespace Platform::Sim {

// A tool of the simulation: how it answers when it is launched.
struct ScriptedTool {
    ToolOutcome Outcome;
    QString RefusalReason; // non-empty: the system refuses to start it
    int RunMs = 0;         // how long it runs before it ends
};

// Tools exist only where a test has scripted them; every launch is recorded.
class SimToolLauncher final : public ToolLauncher {
public:
    struct LaunchRecord {
        QString Path;
        QStringList Arguments;
    };

    void Script(const QString& path, const ScriptedTool& tool);
    QList<LaunchRecord> Launches() const;

    bool ToolExists(const QString& path) override;
    std::unique_ptr<ToolProcess> Launch(const QString& path, const QStringList& arguments,
                                        ToolLaunchError& error) override;

private:
    mutable QMutex mMutex;
    QHash<QString, ScriptedTool> mTools;
    QList<LaunchRecord> mLaunches;
};

} // namespace Platform::Sim
