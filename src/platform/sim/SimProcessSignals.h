#pragma once

#include "platform/ProcessSignals.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>

namespace Platform::Sim {

// Records the signals it is asked to send. A process marked ended after it
// was held receives nothing, as through a real process descriptor.
class SimProcessSignals final : public ProcessSignals {
public:
    std::unique_ptr<ProcessTarget> Hold(qint32 pid) override;
    bool Send(const ProcessTarget& target, int signal) override;

    // Ends the instance held now under the id; later holds reach a new one.
    void SetRefuse(bool refuse) { mRefuse = refuse; }
    // The start of the process that a hold of the id reaches from now on;
    // without one, the running application of that id in the workspace, else
    // the process table's.
    void SetStart(qint32 pid, std::optional<double> seconds) { mStarts.insert(pid, seconds); }

    // (process id, signal) of every signal sent, in order.
    const QList<QPair<qint32, int>>& Sent() const { return mSent; }

private:
    static constexpr qint32 mOwnPID = 4242;
    QHash<qint32, std::optional<double>> mStarts;
    bool mRefuse = false;
    QList<QPair<qint32, int>> mSent;
};

} // namespace Platform::Sim
