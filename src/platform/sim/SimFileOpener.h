#pragma once

#include "platform/FileOpener.h"

#include <QList>

namespace Platform::Sim {

// Records every address it is asked to open; succeeds unless told otherwise.
class SimFileOpener final : public FileOpener {
public:
    bool OpenWithDefault(const QUrl& address) override
    {
        mOpened.append(address);
        return mSucceeds;
    }
    const QList<QUrl>& Opened() const { return mOpened; }
    void SetSucceeds(bool succeeds) { mSucceeds = succeeds; }

private:
    QList<QUrl> mOpened;
    bool mSucceeds = true;
};

} // namespace Platform::Sim
