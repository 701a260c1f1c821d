/*
 * Keeps written log lines in memory, in the order their writers got the lock.
 */
#pragma once

#include "platform/SystemLog.h"

#include <QMutex>
#include <QStringList>

namespace Platform::Sim {

class SimSystemLog final : public SystemLog {
public:
    void Write(const QString& line) override;
    QStringList Lines() const;

private:
    mutable QMutex mMutex;
    QStringList mLines;
};

} // namespace Platform::Sim
