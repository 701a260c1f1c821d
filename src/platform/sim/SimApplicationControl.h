#pragma once

#include "platform/ApplicationControl.h"

#include <QList>
#include <QStringList>

namespace Platform::Sim {

// Records what it is asked; hide and unhide change the application's hidden
// state at once unless told to leave it, and launches wait until the test
// completes them.
class SimApplicationControl final : public ApplicationControl {
public:
    bool Activate(const RunningApplication& application) override;
    bool Hide(const RunningApplication& application) override;
    bool Unhide(const RunningApplication& application) override;
    bool Terminate(const RunningApplication& application) override;
    bool Launch(const QString& desktopEntryPath, LaunchCompletion completion, QString& error) override;
    QString DesktopShellIdentifier() override
    {
        ++mShellQuestions;
        return mShell;
    }

    // "activate:<pid>", "hide:<pid>", "unhide:<pid>", "terminate:<pid>",
    // "launch:<path>", in order.
    const QStringList& Calls() const { return mCalls; }
    void ClearCalls() { mCalls.clear(); }
    // What every request of that kind answers.
    void SetAnswer(bool answer) { mAnswer = answer; }
    // Hide and unhide change nothing (an application that ignores them).
    void SetApplyVisibility(bool apply) { mApplyVisibility = apply; }
    // Launch fails at once with the reason; empty starts again.
    void SetDesktopShell(const QString& identifier) { mShell = identifier; }
    // How often the desktop's shell was asked for.
    int ShellQuestions() const { return mShellQuestions; }

    // Completes the oldest launch still pending.
    void CompleteLaunch(qint64 pid, const QString& error = QString());

private:
    QStringList mCalls;
    bool mAnswer = true;
    bool mApplyVisibility = true;
    QString mShell;
    int mShellQuestions = 0;
    QList<LaunchCompletion> mPending;
};

} // namespace Platform::Sim
