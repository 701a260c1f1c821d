#pragma once

#include "platform/Workspace.h"

namespace TestSupport {

// The running application the workspace lists under that process, or none.
inline Platform::Workspace::RunningApplicationRef RunningWithPid(qint64 pid)
{
    QList<Platform::Workspace::RunningApplicationRef> applications;
    QString error;
    Platform::TheWorkspace().RunningApplications(applications, error);
    for (const auto& application : applications) {
        if (application->ProcessIdentifier() == pid) {
            return application;
        }
    }
    return nullptr;
}

} // namespace TestSupport
