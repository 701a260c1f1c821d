#pragma once

#include "platform/DesktopActions.h"

#include <QPointer>
#include <QWidget>

namespace Platform::Sim {

// Records what the program asks of the desktop; opening a page succeeds
// unless a test says otherwise.
class SimDesktopActions final : public DesktopActions {
public:
    void ActivateProgram(const QList<QWidget*>&) override { ++mActivations; }
    bool OpenWebPage(const QUrl& address) override
    {
        mOpened.append(address);
        return mOpenSucceeds;
    }

    void Beep() override { ++mBeeps; }

    int Activations() const { return mActivations; }
    int Beeps() const { return mBeeps; }
    QList<QUrl> OpenedPages() const { return mOpened; }
    void SetOpenSucceeds(bool succeeds) { mOpenSucceeds = succeeds; }

private:
    int mActivations = 0;
    int mBeeps = 0;
    QList<QUrl> mOpened;
    bool mOpenSucceeds = true;
};

} // namespace Platform::Sim
