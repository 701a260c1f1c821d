#pragma once

#include <QHashFunctions>
#include <QString>

// What tells one process's resource samples from another's: its id, real
// and effective user, start and executable. The texts are the row's own,
// shared: a key per process and pass then costs no text built or kept.
struct ProcessResourceIdentity {
    qint32 PID = 0;
    quint32 UserID = 0;
    quint32 EffectiveUserID = 0;
    QString StartToken;
    QString ExecutablePath;

    bool operator==(const ProcessResourceIdentity& other) const = default;
};

inline size_t qHash(const ProcessResourceIdentity& identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.PID, identity.UserID, identity.EffectiveUserID, identity.StartToken,
                      identity.ExecutablePath);
}
