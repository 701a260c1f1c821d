/*
 * Builds the rows of the menu from pins, running applications and exclusion records. Snapshot
 * reads the running applications, gives each application pin at most one instance, adds the
 * unclaimed regular ones sorted by title, and ends with exclusions that have no row yet. A reduced
 * copy of the result is kept, and when the running applications can't be read, CachedCatalogRows
 * rebuilds the rows from that copy and the current pins and exclusions. Process ids already given
 * to a row are tracked in both ways of building, so that an instance is not shown twice. Excluded
 * rows are filtered out at the very end.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogState.h"
#include "catalog/CatalogResolutionCache.h"
#include "catalog/CatalogRunning.h"
#include "foundation/RuntimeException.h"
#include "platform/Workspace.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>

namespace ApplicationCatalog {

namespace {

// The identity of an application row for SameApplication: its path and its
// identifier without regard to case; null for rows that never match. It
// shares the row's texts, so building one allocates nothing.
struct IdentityKey {
    QString Path;
    QString Identifier;

    explicit IdentityKey(const ApplicationEntry& entry)
    {
        // Separators, files, folders and entries without a path keep both texts empty, which is
        // what IsNull tests. Callers check for null before a look-up, because two null keys would
        // compare equal.
        if (!entry.IsSeparator && !entry.IsFolder && !entry.IsFile && !entry.BundlePath.isEmpty()) {
            Path = entry.BundlePath;
            Identifier = entry.BundleIdentifier;
        }
    }
    bool IsNull() const { return Path.isEmpty(); }
    bool operator==(const IdentityKey& other) const
    {
        return Path == other.Path && Identifier.compare(other.Identifier, Qt::CaseInsensitive) == 0;
    }
};

// Identifiers that differ only in case share the path, so the path alone
// decides the hash.
size_t qHash(const IdentityKey& key, size_t seed = 0)
{
    return qHash(key.Path, seed);
}

// The pin rule of titles: the custom label, else the stored title, else the
// path.
void ApplyPinTitle(ApplicationEntry& row)
{
    if (!row.CustomLabel.isEmpty()) {
        row.Title = row.CustomLabel;
    }
    if (row.Title.isEmpty()) {
        row.Title = row.BundlePath;
    }
}

// Chooses, among the candidates in order, the first unclaimed one, replaced
// by a later unclaimed one that is active.
ApplicationEntryRef ChooseInstance(const ApplicationEntryList& candidates, const QSet<qint64>& claimed)
{
    ApplicationEntryRef chosen;
    for (const ApplicationEntryRef& candidate : candidates) {
        if (claimed.contains(candidate->ProcessID)) {
            continue;
        }
        // The first free candidate is a fallback, and an active one replaces it. With A inactive,
        // B active and C inactive the result is B; if B's process is claimed, it is A. Null means
        // that no instance is free.
        if (!chosen || candidate->IsActive) {
            chosen = candidate;
        }
    }
    return chosen;
}

// The row of a pin that names no application (a file, a folder or a
// separator); null for an application's pin.
ApplicationEntryRef ItemPinRow(const ApplicationEntryRef& pin)
{
    if (pin->IsFile) {
        return FileSnapshotRow(pin);
    }
    if (pin->IsFolder) {
        return FolderSnapshotRow(pin);
    }
    if (pin->IsSeparator) {
        return pin->Copy();
    }
    return nullptr;
}

void SortByTitle(ApplicationEntryList& rows)
{
    // The stable sort keeps rows whose titles differ at most in case in the order they came in, so
    // they don't swap places between builds.
    std::stable_sort(rows.begin(), rows.end(), [](const ApplicationEntryRef& a, const ApplicationEntryRef& b) {
        return QString::compare(a->Title, b->Title, Qt::CaseInsensitive) < 0;
    });
}

// The keys of the exclusion records as the last build found them, and
// their set: made again only when a record no longer holds the very same
// texts (the kept keys hold those texts alive and unchanged).
class ExclusionKeySet {
public:
    // The returned set belongs to this object and is changed by the next call, so a reference to
    // it must not be used beyond one build. Records have to be resolved before, since resolving
    // can change the paths the keys are made of.
    const QSet<IdentityKey>& For(const ApplicationEntryList& records)
    {
        if (!Matches(records)) {
            mKeys.clear();
            mSet.clear();
            mKeys.reserve(records.size());
            mSet.reserve(records.size());
            for (const ApplicationEntryRef& record : records) {
                mKeys.append(IdentityKey(*record));
                // Null keys stay in the list, so that its positions still line up with the
                // records, but are kept out of the set.
                if (!mKeys.constLast().IsNull()) {
                    mSet.insert(mKeys.constLast());
                }
            }
        }
        return mSet;
    }

private:
    // A change in the order or number of records also counts as a mismatch. A false mismatch
    // merely rebuilds the set, whereas a match needs the same buffers, which can't have changed
    // while the kept keys share them.
    bool Matches(const ApplicationEntryList& records) const
    {
        if (records.size() != mKeys.size()) {
            return false;
        }
        const auto same = [](const QString& held, const QString& field) {
            return held.size() == field.size() && (held.isEmpty() || held.constData() == field.constData());
        };
        for (qsizetype i = 0; i < records.size(); ++i) {
            const IdentityKey key(*records.at(i));
            if (!same(mKeys.at(i).Path, key.Path) || !same(mKeys.at(i).Identifier, key.Identifier)) {
                return false;
            }
        }
        return true;
    }

    QList<IdentityKey> mKeys;
    QSet<IdentityKey> mSet;
};

// What one build knows of the exclusions and the pins' labels, so that each
// row is looked up rather than compared with every record.
class SnapshotIndex {
public:
    explicit SnapshotIndex(const QSet<IdentityKey>& excluded)
        : mExcluded(excluded)
    {
    }
    bool IsExcluded(const ApplicationEntry& row) const
    {
        const IdentityKey key(row);
        return !key.IsNull() && mExcluded.contains(key);
    }
    void AddLabel(const ApplicationEntry& pin)
    {
        const IdentityKey key(pin);
        // The first labelled pin of an application wins, as in ApplyPinnedLabel, so both ways of
        // building rows show the same label.
        if (!key.IsNull() && !pin.CustomLabel.isEmpty() && !mLabels.contains(key)) {
            mLabels.insert(key, pin.CustomLabel);
        }
    }
    void ApplyLabel(ApplicationEntry& row) const
    {
        const IdentityKey key(row);
        const auto found = key.IsNull() ? mLabels.constEnd() : mLabels.constFind(key);
        if (found != mLabels.constEnd()) {
            row.CustomLabel = *found;
            row.Title = *found;
        }
    }

private:
    // Held by reference, so the set must outlive the index and stay unchanged while it is in use.
    const QSet<IdentityKey>& mExcluded;
    QHash<IdentityKey, QString> mLabels;
};

// What serves the rows when running applications cannot be read: a running
// row whole, as it stands for its application; of any other row its
// identity, whether it was found, and its icon.
ApplicationEntryRef KeptForFallback(const ApplicationEntry& row)
{
    if (row.IsRunning) {
        return row.Copy();
    }
    // These are the fields CachedCatalogRows needs from a row that isn't running: enough to match
    // it to a pin, and the missing flag and icon to pass on. Title and identity come from the pin
    // itself.
    auto kept = std::make_shared<ApplicationEntry>();
    kept->IsSeparator = row.IsSeparator;
    kept->IsFolder = row.IsFolder;
    kept->IsFile = row.IsFile;
    kept->BundlePath = row.BundlePath;
    kept->BundleIdentifier = row.BundleIdentifier;
    kept->IsMissing = row.IsMissing;
    kept->Icon = row.Icon;
    return kept;
}

ExclusionKeySet& ExclusionKeys()
{
    static ExclusionKeySet keys;
    return keys;
}

ApplicationEntryList BuildRows(qint64 ownProcess)
{
    ApplicationCatalogState& state = State();
    CatalogResolutionCache& cache = CatalogResolutionCache::Instance();
    // Validating once, before the first look-up, lets the whole build work from the same
    // remembered results.
    cache.Validate();

    QList<Platform::Workspace::RunningApplicationRef> applications;
    QString error;
    if (!Platform::TheWorkspace().RunningApplications(applications, error)) {
        throw RuntimeException(error);
    }
    ApplicationEntryList running;
    QHash<QString, ApplicationEntryList> runningByPath;
    running.reserve(applications.size());
    runningByPath.reserve(applications.size());
    // Read only: a list the workspace shares is not copied.
    for (const auto& application : std::as_const(applications)) {
        if (!application || application->IsTerminated() || application->ProcessIdentifier() == ownProcess
            || application->Policy() == Platform::ActivationPolicy::Prohibited) {
            continue;
        }
        const QString path = application->BundlePath();
        // The canonical path is used so that it can equal the file a pin resolves to; the table
        // below is looked up with that file. An application without a bundle path gives a null row
        // and is left out.
        ApplicationEntryRef row = cache.RunningRow(application, path.isEmpty() ? QString() : cache.CanonicalFile(path));
        if (row) {
            running.append(row);
            runningByPath[row->BundlePath].append(row);
        }
    }
    // This has to follow the loop, once every application still running has been asked for;
    // earlier, it would drop rows that are still needed.
    cache.DropUnaskedRunningRows();

    // Exclusion records resolved once for the whole build.
    for (const ApplicationEntryRef& record : state.mExclusions) {
        cache.ResolveFile(record);
    }
    SnapshotIndex index(ExclusionKeys().For(state.mExclusions));

    ApplicationEntryList rows;
    rows.reserve(state.mPins.size() + running.size() + state.mExclusions.size());
    // Process ids already given to a pin. Two pins of one application thus get two different
    // instances when two are running, and the second pin shows as not running when there is one.
    QSet<qint64> claimed;
    for (const ApplicationEntryRef& pin : state.mPins) {
        if (ApplicationEntryRef item = ItemPinRow(pin)) {
            rows.append(item);
            continue;
        }
        const QString bundle = cache.ResolveFile(pin);
        // Copied after resolving, so the row takes over the title, path and bookmark that
        // resolution may have updated in the pin.
        ApplicationEntryRef row = pin->Copy();
        row->IsMissing = bundle.isEmpty();
        if (!bundle.isEmpty()) {
            row->BundlePath = bundle;
            const ApplicationEntryRef chosen = ChooseInstance(runningByPath.value(bundle), claimed);
            if (chosen) {
                ApplyRunningState(row, chosen);
                claimed.insert(chosen->ProcessID);
            } else {
                // Needed just for a pin without an instance, because ApplyRunningState brings the
                // running application's icon along.
                row->Icon = cache.IconForFile(bundle);
            }
        }
        ApplyPinTitle(*row);
        // Tested after the path was replaced by the resolved file, since the path is part of the
        // identity being looked up.
        row->IsExcluded = index.IsExcluded(*row);
        rows.append(row);
    }

    // Labels come from the pins as resolution left them.
    for (const ApplicationEntryRef& pin : state.mPins) {
        index.AddLabel(*pin);
    }
    ApplicationEntryList unpinned;
    for (const ApplicationEntryRef& row : running) {
        // Background applications that are not regular get no row of their own here, though a pin
        // may already have claimed one above.
        if (claimed.contains(row->ProcessID) || !row->NativeApplication
            || row->NativeApplication->Policy() != Platform::ActivationPolicy::Regular) {
            continue;
        }
        index.ApplyLabel(*row);
        unpinned.append(row);
    }
    SortByTitle(unpinned);
    for (const ApplicationEntryRef& row : unpinned) {
        row->IsExcluded = index.IsExcluded(*row);
        rows.append(row);
    }

    // Only excluded rows can stand for an exclusion record.
    QSet<IdentityKey> present;
    for (const ApplicationEntryRef& row : rows) {
        if (row->IsExcluded) {
            const IdentityKey key(*row);
            if (!key.IsNull()) {
                present.insert(key);
            }
        }
    }
    for (const ApplicationEntryRef& record : state.mExclusions) {
        const IdentityKey key(*record);
        // The record is already represented by a row marked as excluded. Records with a null key
        // can't be matched this way and each get a row.
        if (!key.IsNull() && present.contains(key)) {
            continue;
        }
        // Resolved above; this only replays what was learned.
        const QString bundle = cache.ResolveFile(record);
        ApplicationEntryRef row = record->Copy();
        row->IsMissing = bundle.isEmpty();
        if (!bundle.isEmpty()) {
            row->Icon = cache.IconForFile(bundle);
        }
        if (row->Title.isEmpty()) {
            row->Title = row->BundlePath;
        }
        rows.append(row);
        // Noting the new row keeps a second record of the same application from adding another.
        const IdentityKey rowKey(*row);
        if (!rowKey.IsNull()) {
            present.insert(rowKey);
        }
    }

    for (const ApplicationEntryRef& row : rows) {
        // Counts every collected instance at the path, including those without a row of their own.
        // With two instances of Editor, the title of process 512 becomes "Editor (PID 512)". This
        // runs after sorting, so the suffix does not affect the order.
        if (row->IsRunning && runningByPath.value(row->BundlePath).size() > 1) {
            row->Title += QStringLiteral(" (PID ") + QString::number(row->ProcessID) + QLatin1Char(')');
        }
    }
    return rows;
}

} // namespace

// The list is new but the rows are shared with the input, so changing a row through one list shows
// in the other.
ApplicationEntryList FilterSnapshot(const ApplicationEntryList& rows, bool includeExcluded)
{
    ApplicationEntryList kept;
    kept.reserve(rows.size());
    for (const ApplicationEntryRef& row : rows) {
        if (includeExcluded || !row->IsExcluded) {
            kept.append(row);
        }
    }
    return kept;
}

void ApplyPinnedLabel(const ApplicationEntryRef& entry)
{
    if (!entry || entry->IsFolder || entry->IsFile || entry->IsSeparator) {
        return;
    }
    // Pins without a label are passed over, so a labelled pin further down can still supply the
    // title for the same application.
    for (const ApplicationEntryRef& pin : State().mPins) {
        if (!pin->CustomLabel.isEmpty() && SameApplication(pin, entry)) {
            entry->CustomLabel = pin->CustomLabel;
            entry->Title = pin->CustomLabel;
            return;
        }
    }
}

ApplicationEntryList Snapshot(bool includeExcluded)
{
    ApplicationCatalogState& state = State();
    // Cleared first, so that a message from an earlier call does not outlast one that succeeds.
    state.LastError.clear();
    if (!state.mLoaded) {
        Load();
    }
    const qint64 ownProcess = Platform::TheWorkspace().CurrentApplication()->ProcessIdentifier();
    ApplicationEntryList rows;
    try {
        rows = BuildRows(ownProcess);
        // The kept rows are replaced only after BuildRows has returned, so when it throws, the
        // last good rows are still there for the fallback. They are taken before filtering and
        // therefore include excluded rows, whatever this caller asked for.
        state.mLastSnapshot.clear();
        state.mLastSnapshot.reserve(rows.size());
        for (const ApplicationEntryRef& row : rows) {
            state.mLastSnapshot.append(KeptForFallback(*row));
        }
    } catch (const std::exception& error) {
        const auto* runtime = dynamic_cast<const RuntimeException*>(&error);
        Fail(QStringLiteral("Running applications could not be read. ")
             + (runtime ? runtime->Message() : QString::fromUtf8(error.what())));
        rows = CachedCatalogRows();
    }
    return FilterSnapshot(rows, includeExcluded);
}

// Works from the current pins and exclusions, not those of the last good build, so edits made
// since then show up. Which applications run is as old as the kept rows.
ApplicationEntryList CachedCatalogRows()
{
    ApplicationCatalogState& state = State();
    ApplicationEntryList rows;
    QSet<qint64> claimed;
    for (const ApplicationEntryRef& pin : state.mPins) {
        if (ApplicationEntryRef item = ItemPinRow(pin)) {
            rows.append(item);
            continue;
        }
        ApplicationEntryRef row = pin->Copy();
        ApplicationEntryList candidates;
        for (const ApplicationEntryRef& cached : state.mLastSnapshot) {
            if (!SameApplication(cached, pin)) {
                continue;
            }
            // Several kept rows can match one pin, and the last one decides the missing flag and
            // icon. A chosen running instance then replaces the icon with its own. A pin added
            // since the last good build may match none and keeps its own values.
            row->IsMissing = cached->IsMissing;
            row->Icon = cached->Icon;
            if (cached->IsRunning) {
                candidates.append(cached);
            }
        }
        const ApplicationEntryRef chosen = ChooseInstance(candidates, claimed);
        if (chosen) {
            ApplyRunningState(row, chosen);
            claimed.insert(chosen->ProcessID);
        }
        ApplyPinTitle(*row);
        row->IsExcluded = IsExcludedApplication(row);
        rows.append(row);
    }
    ApplicationEntryList unpinned;
    for (const ApplicationEntryRef& cached : state.mLastSnapshot) {
        if (!cached->IsRunning || claimed.contains(cached->ProcessID)) {
            continue;
        }
        ApplicationEntryRef row = cached->Copy();
        // The kept row may have belonged to a pin that was removed since, or whose label has
        // changed. Its pin flag, label and identity are therefore reset to those of a plain
        // running row.
        row->IsPinned = false;
        row->CustomLabel.clear();
        row->StableID = RunningStableID(row->BundlePath, row->ProcessID, row->LaunchToken);
        if (row->NativeApplication) {
            // The kept title may hold an old label or a process id suffix, so the name is read
            // from the application again before a current label is applied.
            row->Title = PlainTitle(row->NativeApplication->LocalizedName());
        }
        ApplyPinnedLabel(row);
        row->IsExcluded = IsExcludedApplication(row);
        unpinned.append(row);
        // The kept rows are not guaranteed to name a process once, so claiming it here stops a
        // second row for the same id.
        claimed.insert(row->ProcessID);
    }
    SortByTitle(unpinned);
    rows.append(unpinned);
    for (const ApplicationEntryRef& record : state.mExclusions) {
        // Searches the rows added by this loop as well, so two records of one application give a
        // single row.
        const bool hasRow = std::any_of(rows.cbegin(), rows.cend(),
                                        [&](const ApplicationEntryRef& row) { return SameApplication(row, record); });
        if (!hasRow) {
            ApplicationEntryRef row = record->Copy();
            row->IsMissing = true;
            rows.append(row);
        }
    }
    return rows;
}

} // namespace ApplicationCatalog
