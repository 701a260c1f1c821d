#pragma once

#include "platform/ApplicationResponsiveness.h"

#include <QHash>

namespace Platform::Sim {

// Answers what the test set for each process; none for the others.
class SimApplicationResponsiveness final : public ApplicationResponsiveness {
public:
    std::optional<bool> IsNotResponding(qint32 pid) override
    {
        const auto it = mAnswers.constFind(pid);
        return it == mAnswers.cend() ? std::nullopt : *it;
    }

    void SetAnswer(qint32 pid, std::optional<bool> notResponding) { mAnswers.insert(pid, notResponding); }

private:
    QHash<qint32, std::optional<bool>> mAnswers;
};

} // namespace Platform::Sim
