/*
 * Checks that a row picked earlier still stands for the same running process, by reading that
 * process again and comparing identities. A PID alone proves nothing, since the system reuses it.
 * Validate does the reading and matching; ValidateProcess adds stricter conditions before and
 * after it, and a reason to show the user. Both return the fresh row and leave the given one as it
 * was.
 */
#include "processes/ProcessCatalog.h"

#include "processes/ProcessTableReader.h"

namespace ProcessCatalog {

// Null stands for every failure, a std::exception thrown while reading included, so callers cannot
// tell the causes apart.
std::shared_ptr<ProcessEntry> Validate(const std::shared_ptr<ProcessEntry>& row)
{
    if (!row) {
        return nullptr;
    }
    try {
        std::shared_ptr<ApplicationEntry> current;
        if (row->Application) {
            if (row->Application->ProcessID != static_cast<qint64>(row->PID)) {
                return nullptr;
            }
            current = CurrentApplication(row->Application);
            if (!current) {
                return nullptr;
            }
        }
        const ProcessTableReader reader;
        auto fresh = FromRecord(reader.Read(row->PID, false, false));
        fresh->UserName = row->UserName;
        // Identities are compared only when both sides are readable; otherwise a still current
        // application with the same PID is enough.
        if (row->IsReadable && fresh->IsReadable) {
            if (fresh->StartToken != row->StartToken || fresh->UserID != row->UserID
                || fresh->EffectiveUserID != row->EffectiveUserID || fresh->ExecutablePath != row->ExecutablePath) {
                return nullptr;
            }
        } else if (!current) {
            // Without an application instance to vouch for it, an unreadable
            // row on either side cannot be matched.
            return nullptr;
        }
        if (current && !AttachGUI(fresh.get(), current, false)) {
            return nullptr;
        }
        return fresh;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<ProcessEntry> ValidateProcess(const std::shared_ptr<ProcessEntry>& row, QString& reason)
{
    reason.clear();
    if (!row) {
        reason = QStringLiteral("This process selection is unavailable.");
        return nullptr;
    }
    if (row->PID < 2 || !row->IsReadable || row->StartToken.isEmpty() || row->StartSeconds == 0) {
        reason = QStringLiteral("The selected process does not have a readable, actionable launch identity.");
        return nullptr;
    }
    auto fresh = Validate(row);
    if (!fresh) {
        reason = QStringLiteral(
            "The selected process ended, changed, or can no longer be inspected. Select its current row and try again.");
        return nullptr;
    }
    // Validate compares no start times and lets an unreadable row through when its application
    // matches. An action needs more, so both are settled here.
    if (!fresh->IsReadable || fresh->StartSeconds != row->StartSeconds
        || fresh->StartMicroseconds != row->StartMicroseconds || fresh->UserID != row->UserID
        || fresh->EffectiveUserID != row->EffectiveUserID || fresh->StartToken != row->StartToken
        || fresh->ExecutablePath != row->ExecutablePath) {
        reason = QStringLiteral("The selected process identity changed. No action was taken.");
        return nullptr;
    }
    return fresh;
}

// With no name known the number is shown, as in "Unknown user (501)".
QString UserText(const ProcessEntry* row)
{
    if (!row || !row->IsReadable) {
        return QStringLiteral("Unavailable");
    }
    if (!row->UserName.isEmpty()) {
        return row->UserName;
    }
    return QStringLiteral("Unknown user (%1)").arg(row->UserID);
}

} // namespace ProcessCatalog
