/*
 * Keeps each process's texts beside the reading they were made from. Find and Keep mark an entry
 * as met; Sweep erases the unmarked ones and unmarks the rest for the next pass.
 */
#include "processes/ProcessRecordCache.h"

namespace {

// The texts of a process that did not change come from the very bytes the
// table kept for it: then the data is shared and need not be compared.
bool SameBytes(const QByteArray& first, const QByteArray& second)
{
    return (first.constData() == second.constData() && first.size() == second.size()) || first == second;
}

} // namespace

const ProcessRecordCache::Texts* ProcessRecordCache::Find(qint32 pid, const Platform::ProcessIdentity& identity,
                                                          const QByteArray& executablePath)
{
    const auto it = mEntries.find(pid);
    if (it == mEntries.end()) {
        return nullptr;
    }
    Entry& entry = *it;
    // Set before the comparison, so the entry of a process that changed also outlives the next
    // Sweep.
    entry.Used = true;
    // The start time tells a reused pid apart; names and path catch a process that now runs
    // another executable.
    if (entry.StartSeconds != identity.StartSeconds || entry.StartMicroseconds != identity.StartMicroseconds
        || !SameBytes(entry.CommandName, identity.CommandName) || !SameBytes(entry.ProcessName, identity.ProcessName)
        || !SameBytes(entry.ExecutablePath, executablePath)) {
        return nullptr;
    }
    // Points into the table: a later Keep or Sweep can invalidate it.
    return &entry.Made;
}

void ProcessRecordCache::Keep(qint32 pid, const Platform::ProcessIdentity& identity, const QByteArray& executablePath,
                              const Texts& texts)
{
    Entry& entry = mEntries[pid];
    entry.StartSeconds = identity.StartSeconds;
    entry.StartMicroseconds = identity.StartMicroseconds;
    entry.CommandName = identity.CommandName;
    entry.ProcessName = identity.ProcessName;
    entry.ExecutablePath = executablePath;
    entry.Made = texts;
    entry.Used = true;
}

void ProcessRecordCache::Sweep()
{
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (!it->Used) {
            it = mEntries.erase(it);
        } else {
            // An entry met in pass one stays, unmarked; if pass two does not meet it, the second
            // Sweep erases it.
            it->Used = false;
            ++it;
        }
    }
}
