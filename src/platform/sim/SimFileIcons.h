#pragma once

#include "platform/FileIcons.h"

#include <QHash>
#include <QStringList>

namespace Platform::Sim {

// Every existing item gets a plain square icon unless told otherwise; kinds
// are "Folder" and "Document" unless set.
class SimFileIcons final : public FileIcons {
public:
    QImage Icon(const QString& path, int size) override;
    QString Kind(const QString& path) override;

    void SetHasIcons(bool hasIcons) { mHasIcons = hasIcons; }
    const QStringList& IconRequests() const { return mIconRequests; }

private:
    bool mHasIcons = true;
    QStringList mIconRequests;
};

} // namespace Platform::Sim
