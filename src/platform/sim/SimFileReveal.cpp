/*
 * Logs each path and succeeds, unless a refusal text is set to become the error.
 */
#include "platform/sim/SimFileReveal.h"

namespace Platform::Sim {

bool SimFileReveal::Reveal(const QString& path, QString& error)
{
    if (!mRefusal.isEmpty()) {
        error = mRefusal;
        return false;
    }
    mRevealed.append(path);
    return true;
}

} // namespace Platform::Sim
