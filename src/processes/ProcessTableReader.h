#pragma once

#include "platform/ProcessTable.h"
#include "processes/ProcessRecord.h"

#include <QList>
#include <QString>

#include <optional>

class ProcessEntry;
class ProcessRecordCache;

// Reads the system's process table into process records. Each user makes its
// own reader: the scan thread one per pass, the catalogue one per single
// reading on the main thread. The only state shared between readers is the
// cache of user names.
class ProcessTableReader {
public:
    using Identity = std::optional<Platform::ProcessIdentity>;

    static constexpr int kUserNameCacheLimit = 256;

    // With a cache, the texts of a process that did not change since it was
    // last read are taken from there.
    explicit ProcessTableReader(ProcessRecordCache* cache = nullptr);

    // The identity record of a process, or none: for a negative id, a
    // process that is gone or closed to this user, or an inconsistent record.
    Identity BSDInfo(qint32 pid) const;
    // Same process id, effective and real user, start seconds and microseconds.
    static bool SameBSDIdentity(const Identity& first, const Identity& second);
    // The absolute executable path, or empty.
    QString ExecutablePath(qint32 pid) const;

    // Every process id, each once; false with one sentence in failure when
    // the system gave no usable list.
    bool AllPIDs(QList<qint32>& pids, bool& limited, QString& failure) const;

    // The account name of a user id, or empty; cached for every reader.
    QString UserNameForID(quint32 userID) const;

    // The record of one process; a placeholder with the reason when it could
    // not be read consistently. Never fails otherwise.
    ProcessRecord Read(qint32 pid, bool includeUserName, bool includeResourceUsage) const;
    // The same, into a record made anew (default-constructed), where the
    // caller keeps it: a pass reads thousands without moving each.
    void ReadInto(qint32 pid, bool includeUserName, bool includeResourceUsage, ProcessRecord& record) const;
    // The placeholder record of a process that could not be read.
    static ProcessRecord Unavailable(qint32 pid, const QString& reason);

    // Whether the application of a readable application row is not
    // responding; false (unknown) whenever that cannot be told for the very
    // process of the row.
    bool ReadResponsiveness(const ProcessEntry* entry, bool& notResponding) const;

private:
    quint32 mUserID = 0;
    ProcessRecordCache* mCache = nullptr;
    // The user name of the last record read: most processes of a pass share
    // a few owners, in runs. A reader has one user, so this needs no lock.
    mutable bool mHasLastUser = false;
    mutable quint32 mLastUserID = 0;
    mutable QString mLastUserName;
};
