#pragma once

#include "platform/FileReveal.h"

#include <QStringList>

namespace Platform::Sim {

// Records what was revealed; can be told to refuse.
class SimFileReveal final : public FileReveal {
public:
    bool Reveal(const QString& path, QString& error) override;

    void SetRefusal(const QString& error) { mRefusal = error; }
    const QStringList& Revealed() const { return mRevealed; }

private:
    QString mRefusal;
    QStringList mRevealed;
};

} // namespace Platform::Sim
