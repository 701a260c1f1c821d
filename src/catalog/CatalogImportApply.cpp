/*
 * Applies an import preview to the menu, and holds the merge rules that the preview and the apply
 * step share. ApplyImportPreview accepts only the preview object that the shared state still holds
 * as pending, then reads the current configuration and resolves the kept source records again, and
 * stops if either differs from what the preview saw. It builds complete new lists by copy or by
 * merge, saves them, and puts them into the state only after the save succeeded. MergedImportSize
 * runs the same merge with a callback that only counts, so the preview learns the merged size
 * without building the lists.
 */
#include "catalog/CatalogImport.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "catalog/ConfigImportPreview.h"
#include "catalog/ImportIdentitySet.h"
#include "foundation/RuntimeException.h"

#include <exception>

namespace ApplicationCatalog {

namespace {

using Platform::PlistValue;

QString ApplyErrorText(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

// ValidatePortableRecords takes variants because it checks the type of each element, so the maps
// kept in the state are wrapped again here.
QVariantList AsApplyRecords(const QList<QVariantMap>& records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const QVariantMap& record : records) {
        list.append(record);
    }
    return list;
}

} // namespace

// The copies keep the order of the list. The code after InvalidRecord dereferences the entry, so
// it relies on that call throwing.
ApplicationEntryList CopyImportEntries(const ApplicationEntryList& entries)
{
    ApplicationEntryList copies;
    copies.reserve(entries.size());
    for (const ApplicationEntryRef& entry : entries) {
        if (!entry) {
            InvalidRecord(QStringLiteral("A menu item is unavailable."));
        }
        copies.append(entry->Copy());
    }
    return copies;
}

namespace {

// Imported pins after the current ones: each new item goes to add, and a
// separator only between two new items. keys, when given, are the imported
// items' identity keys in order, made already.
template <typename Add>
void MergeNewPins(const ApplicationEntryList& current, const ApplicationEntryList& imported, Add add,
                  const QStringList* keys = nullptr)
{
    // Starts with the identities of the current list, so one test turns down both an item already
    // in the menu and a repeat within the imported list.
    ImportIdentitySet present(current, imported.size());
    qint64 added = 0;
    ApplicationEntryRef pendingSeparator;
    for (qsizetype i = 0; i < imported.size(); ++i) {
        const ApplicationEntryRef& pin = imported.at(i);
        if (!pin) {
            InvalidRecord(QStringLiteral("A menu item is unavailable."));
        }
        if (pin->IsSeparator) {
            // Held back until a new item follows. A later separator replaces an earlier one:
            // importing A, s1, B, s2, C where B is already pinned adds A, s2, C.
            pendingSeparator = pin;
            continue;
        }
        // keys has one place for each imported entry, separators included, so the same index
        // serves both lists.
        if (!present.InsertNewKey(keys ? keys->at(i) : ImportIdentitySet::KeyOf(pin))) {
            continue;
        }
        // A separator before the first new item is dropped, and one after the last new item is
        // never added.
        if (pendingSeparator && added > 0) {
            add(pendingSeparator);
        }
        add(pin);
        ++added;
        // Cleared even when it was not added, or a leading separator would turn up later between
        // the first and second new item.
        pendingSeparator.reset();
    }
}

template <typename Add>
void MergeNewExclusions(const ApplicationEntryList& current, const ApplicationEntryList& imported, Add add,
                        const QStringList* keys = nullptr)
{
    ImportIdentitySet present(current, imported.size());
    for (qsizetype i = 0; i < imported.size(); ++i) {
        const ApplicationEntryRef& exclusion = imported.at(i);
        if (!exclusion) {
            InvalidRecord(QStringLiteral("A menu item is unavailable."));
        }
        if (present.InsertNewKey(keys ? keys->at(i) : ImportIdentitySet::KeyOf(exclusion))) {
            add(exclusion);
        }
    }
}

// Makes the null check that CopyImportEntries makes when lists are really merged, so that counting
// refuses the same current lists.
void CheckImportEntries(const ApplicationEntryList& entries)
{
    for (const ApplicationEntryRef& entry : entries) {
        if (!entry) {
            InvalidRecord(QStringLiteral("A menu item is unavailable."));
        }
    }
}

} // namespace

ApplicationEntryList MergeImportedPins(const ApplicationEntryList& imported)
{
    // The current entries come first, in their order and with their own labels and separators.
    // Everything goes into a separate list, so an exception halfway leaves the state's pins as
    // they were.
    ApplicationEntryList result = CopyImportEntries(State().mPins);
    MergeNewPins(State().mPins, imported,
                 [&result](const ApplicationEntryRef& entry) { result.append(entry->Copy()); });
    return result;
}

ApplicationEntryList MergeImportedExclusions(const ApplicationEntryList& imported)
{
    ApplicationEntryList result = CopyImportEntries(State().mExclusions);
    MergeNewExclusions(State().mExclusions, imported,
                       [&result](const ApplicationEntryRef& entry) { result.append(entry->Copy()); });
    return result;
}

// Counts separators as well as items. With 995 current entries and 8 imported pins, 2 of them
// already present, the result is 995 + 6 = 1,001, one over the limit.
qint64 MergedImportSize(const ApplicationEntryList& pins, const ApplicationEntryList& exclusions,
                        const ImportIdentityKeys& keys)
{
    const ApplicationCatalogState& state = State();
    CheckImportEntries(state.mPins);
    CheckImportEntries(state.mExclusions);
    qint64 size = state.mPins.size() + state.mExclusions.size();
    const auto count = [&size](const ApplicationEntryRef&) { ++size; };
    MergeNewPins(state.mPins, pins, count, &keys.Pins);
    MergeNewExclusions(state.mExclusions, exclusions, count, &keys.Exclusions);
    return size;
}

bool ApplyImportPreview(const std::shared_ptr<ConfigImportPreview>& preview, bool replace)
{
    ApplicationCatalogState& state = State();
    state.LastError.clear();
    // Compares the object, not its contents: a preview replaced by a newer one, or already
    // applied, is refused.
    if (!preview || preview != state.mPendingImport) {
        Fail(QStringLiteral("This import preview is no longer available. Review a new preview before importing."));
        return false;
    }
    // A merge would build on the current lists, so a read-only menu accepts only a full
    // replacement.
    if (state.mReadOnlyPrefs && !replace) {
        Fail(
            QStringLiteral("The saved menu is read-only. Choose Replace explicitly to restore a valid configuration."));
        return false;
    }
    ApplicationEntryList pins;
    ApplicationEntryList exclusions;
    try {
        PlistValue schema;
        PlistValue configuration;
        CaptureConfigurationPreferences(schema, configuration, true);
        const PlistValue live = LiveConfigurationPlist();
        UpdateConfigurationRevision(live, schema, configuration);
        // The preview's details were worked out against these values. Any difference means the
        // user agreed to something other than what would now happen.
        if (!SamePlist(live, state.mImportBaseLive) || !SamePlist(schema, state.mImportBaseSchema)
            || !SamePlist(configuration, state.mImportBaseEnvelope)
            || state.mReadOnlyPrefs != state.mImportBaseReadOnly) {
            InvalidRecord(QStringLiteral(
                "The current menu changed after this preview. Review the updated preview and click Import again."));
        }
        // Items are allowed here whatever the document's version was, because these records passed
        // the rule for their version when the preview was built.
        const QList<QVariantMap> pinRecords = ValidatePortableRecords(AsApplyRecords(state.mImportSourcePins), false,
                                                                      true);
        const QList<QVariantMap> exclusionRecords =
            ValidatePortableRecords(AsApplyRecords(state.mImportSourceExclusions), true, true);
        ApplicationEntryList resolvedPins;
        ApplicationEntryList resolvedExclusions;
        // Resolved again because files can move or vanish between preview and import. The entries
        // made for the preview are not reused.
        ResolvePortableLists(pinRecords, exclusionRecords, resolvedPins, resolvedExclusions);
        if (!SamePlist(ImportResolutionPlist(resolvedPins, resolvedExclusions), state.mImportResolution)) {
            InvalidRecord(QStringLiteral("Application availability or resolved paths changed after this preview. "
                                         "Review the updated preview and click Import again."));
        }
        if (replace) {
            pins = CopyImportEntries(resolvedPins);
            exclusions = CopyImportEntries(resolvedExclusions);
        } else {
            pins = MergeImportedPins(resolvedPins);
            exclusions = MergeImportedExclusions(resolvedExclusions);
        }
        if (pins.size() + exclusions.size() > kImportItemLimit) {
            InvalidRecord(QStringLiteral("Merge would exceed 1,000 total pins, separators and exclusions. Remove "
                                         "items first, or explicitly choose Replace."));
        }
    } catch (const std::exception& error) {
        Fail(QStringLiteral("The configuration was not imported. ") + ApplyErrorText(error));
        return false;
    }
    // On failure the lists in the state are still the old ones and the preview stays pending, so
    // it can be tried again.
    if (!PersistConfiguration(pins, exclusions, replace, state.mImportBaseSchema, state.mImportBaseEnvelope, true)) {
        return false;
    }
    state.mPins = pins;
    state.mExclusions = exclusions;
    state.mReadOnlyPrefs = false;
    state.mLoaded = true;
    // Ends the life of this preview: a second call with the same object fails the check at the
    // top.
    state.mPendingImport.reset();
    state.mImportExclusions.clear();
    state.mImportSourcePins.clear();
    state.mImportSourceExclusions.clear();
    ++state.Revision;
    return true;
}

} // namespace ApplicationCatalog
