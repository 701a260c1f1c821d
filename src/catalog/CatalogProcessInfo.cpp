/*
 * Turns a process row into a fresh entry for the same running application, or null when that can't
 * be shown. The row's process id finds the live application, and its launch token, identifier and
 * path must all agree before an entry is built from it. The first matching application pin then
 * lends its identity and label, and the exclusion flag is worked out last. Standard exceptions are
 * logged and also give null.
 */
#include "catalog/ApplicationCatalogActions.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "core/DebugLog.h"
#include "foundation/TextValues.h"
#include "platform/RunningApplication.h"

#include <exception>

namespace ApplicationCatalog {

ApplicationEntryRef ApplicationForProcessInfo(const ApplicationEntryRef& entry)
{
    if (!entry || entry->IsSeparator || entry->IsFolder || entry->IsFile || entry->ProcessID < 1
        || entry->LaunchToken.isEmpty()) {
        return nullptr;
    }
    try {
        // Process rows carry no running application of their own: the one
        // the workspace knows under the process id stands in for it.
        if (entry->NativeApplication && entry->NativeApplication->IsTerminated()) {
            return nullptr;
        }
        const RunningRef live = FreshInstance(entry->ProcessID);
        // A process id can be reused after its owner quits. The launch token holds the start time,
        // so a later process under the same id fails here even when it runs the same bundle.
        if (!live || live->IsTerminated() || !TextValues::SameText(live->BundleIdentifier(), entry->BundleIdentifier)
            || LaunchTokenFor(live) != entry->LaunchToken || !SamePath(live->BundlePath(), entry->BundlePath)) {
            return nullptr;
        }
        ApplicationEntryRef fresh = EntryForRunning(live);
        if (!fresh) {
            return nullptr;
        }
        // The row the status menu would show: the pin's identity and label.
        for (const ApplicationEntryRef& pin : State().mPins) {
            if (!pin || pin->IsSeparator || pin->IsFolder || pin->IsFile) {
                continue;
            }
            // Resolving works on a copy, so any field it rewrites stays off the saved pin.
            const ApplicationEntryRef resolved = pin->Copy();
            const QString file = ResolveInfoFile(resolved);
            if (!file.isEmpty() && SamePath(file, fresh->BundlePath)
                && TextValues::SameText(pin->BundleIdentifier, fresh->BundleIdentifier)) {
                fresh->IsPinned = true;
                fresh->StableID = pin->StableID;
                fresh->Bookmark = pin->Bookmark;
                fresh->CustomLabel = pin->CustomLabel;
                // A pin without a label leaves the title that came from the running application.
                if (!pin->CustomLabel.isEmpty()) {
                    fresh->Title = pin->CustomLabel;
                }
                break;
            }
        }
        fresh->IsExcluded = IsExcludedApplication(fresh);
        return fresh;
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not inspect the selected application: ")
                                   + QString::fromUtf8(exception.what()));
        return nullptr;
    }
}

} // namespace ApplicationCatalog
