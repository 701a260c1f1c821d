/*
 * Edits the pinned list: adding an application or a separator, renaming, reordering and removing.
 * The public functions first ask CanEditConfiguration and leave without changes when it refuses.
 * Adding, renaming and removing one pin change the live list and then call Save, which writes from
 * it. ReorderPins and RemovePins instead build a list of copies, pass it to PersistConfiguration
 * and install it after success.
 */
#include "catalog/ApplicationCatalog.h"

#include "catalog/ApplicationCatalogState.h"
#include "foundation/RuntimeException.h"
#include "platform/FileBookmarks.h"
#include "platform/Workspace.h"

#include <QHash>
#include <QSet>

#include <exception>

namespace ApplicationCatalog {

namespace {

const QString kDragChanged = QStringLiteral(
    "The pinned items changed during the drag. Try again with the current list.");

QString ExceptionMessage(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

// The tests run in order: eligible bundle, available bundle, not this program itself, not pinned
// yet. The identifier comes from the eligibility metadata, the title from the bundle.
bool PinApplication(const QString& path)
{
    ApplicationCatalogState& state = State();
    const QString canonical = CanonicalFile(path);
    const std::optional<Platform::BundleInfo> metadata = EligibleBundleMetadata(canonical);
    if (!metadata) {
        Fail(QStringLiteral("Choose a Linux application, rather than a document or background helper."));
        return false;
    }
    const std::optional<Platform::BundleInfo> bundle = BundleForFile(canonical);
    if (!bundle) {
        Fail(QStringLiteral("This application is unavailable. Choose its installed copy and try again."));
        return false;
    }
    const QString identifier = metadata->Identifier;
    const auto current = Platform::TheWorkspace().CurrentApplication();
    if (current && current->BundleIdentifier().compare(identifier, Qt::CaseInsensitive) == 0) {
        Fail(QStringLiteral("Vantrel is already available from its own tray icon."));
        return false;
    }
    for (const ApplicationEntryRef& pin : state.mPins) {
        // Compares the pin's resolved file, not its stored BundlePath, so a pin whose path is out
        // of date can still match. Adding it again lifts its exclusions instead of making a second
        // pin.
        if (SamePath(ResolveFile(pin), canonical)) {
            RemoveMatchingExclusions(pin);
            Save();
            ++state.Revision;
            return state.LastError.isEmpty();
        }
    }
    auto pin = std::make_shared<ApplicationEntry>();
    pin->StableID = QStringLiteral("pin:") + NewUniqueText();
    pin->BundlePath = canonical;
    pin->BundleIdentifier = identifier;
    pin->Title = BundleTitle(*bundle, canonical);
    pin->IsPinned = true;
    Platform::BookmarkError error;
    // Made before the exclusions and pins are touched, so a failure here leaves both as they were.
    const QByteArray bookmark = Platform::Bookmarks().Create(canonical, error);
    if (bookmark.isEmpty()) {
        Fail(QStringLiteral(
            "The application reference could not be saved. Choose an installed local copy and try again."));
        return false;
    }
    pin->Bookmark = QString::fromLatin1(bookmark.toBase64());
    RemoveMatchingExclusions(pin);
    state.mPins.append(pin);
    Save();
    ++state.Revision;
    return state.LastError.isEmpty();
}

} // namespace

bool AddPin(const QString& path)
{
    if (!CanEditConfiguration()) {
        return false;
    }
    try {
        return PinApplication(path);
    } catch (const std::exception& error) {
        Fail(QStringLiteral("The application could not be added. ") + ExceptionMessage(error));
        return false;
    }
}

void RemovePin(const QString& stableID)
{
    if (!CanEditConfiguration()) {
        return;
    }
    ApplicationCatalogState& state = State();
    for (qsizetype i = state.mPins.size() - 1; i >= 0; --i) {
        // Ignores case, as the lookups in ReorderPins and RemovePins do. The loop is left right
        // after removeAt, so a shifted index is not used. An unknown ID changes nothing and
        // reports nothing.
        if (state.mPins.at(i)->StableID.compare(stableID, Qt::CaseInsensitive) == 0) {
            state.mPins.removeAt(i);
            Save();
            ++state.Revision;
            return;
        }
    }
}

QString AddSeparator()
{
    if (!CanEditConfiguration()) {
        return QString();
    }
    ApplicationCatalogState& state = State();
    auto separator = std::make_shared<ApplicationEntry>();
    separator->StableID = QStringLiteral("separator:") + NewUniqueText();
    separator->IsSeparator = true;
    separator->IsPinned = true;
    separator->Title = QStringLiteral("Separator");
    state.mPins.append(separator);
    Save();
    ++state.Revision;
    return state.LastError.isEmpty() ? separator->StableID : QString();
}

void RenamePin(const QString& stableID, const QString& label)
{
    if (!CanEditConfiguration()) {
        return;
    }
    ApplicationCatalogState& state = State();
    const QString trimmed = label.trimmed();
    if (!ValidLabel(trimmed)) {
        Fail(QStringLiteral("Use a single-line menu label of up to 256 characters."));
        return;
    }
    for (const ApplicationEntryRef& pin : state.mPins) {
        // A separator is passed over even when its ID matches, so renaming one ends in the message
        // below, as an unknown ID does.
        if (pin->IsSeparator || pin->StableID.compare(stableID, Qt::CaseInsensitive) != 0) {
            continue;
        }
        // Exactly: a change of letter case alone ("vlc" to "VLC") is a change.
        if (pin->CustomLabel != trimmed) {
            pin->CustomLabel = trimmed;
            Save();
            ++state.Revision;
        }
        return;
    }
    Fail(QStringLiteral("This item is no longer in the saved menu."));
}

bool ReorderPins(const QStringList& stableIDs)
{
    if (!CanEditConfiguration()) {
        return false;
    }
    ApplicationCatalogState& state = State();
    if (stableIDs.size() != state.mPins.size()) {
        Fail(kDragChanged);
        return false;
    }
    QHash<QString, ApplicationEntryRef> index;
    for (const ApplicationEntryRef& pin : state.mPins) {
        if (pin->StableID.isEmpty()) {
            Fail(QStringLiteral("A pinned item could not be identified. Reopen the list before moving it."));
            return false;
        }
        // IDs that differ in case alone clash here. Without the refusal, the later pin would
        // replace the earlier one in the index, and the earlier could no longer be placed.
        const QString key = pin->StableID.toCaseFolded();
        if (index.contains(key)) {
            Fail(QStringLiteral("The pinned item identities are ambiguous. Reopen the list before moving them."));
            return false;
        }
        index.insert(key, pin);
    }
    QSet<QString> taken;
    ApplicationEntryList ordered;
    bool changed = false;
    for (qsizetype i = 0; i < stableIDs.size(); ++i) {
        const QString key = stableIDs.at(i).toCaseFolded();
        // With equal sizes, no repeats and no unknown ID, the request must be a permutation of the
        // pins. For pins A, B, C the request C, A, A passes the size test but stops at the second
        // A; C, A, B gets through and counts as changed at position 0.
        if (key.isEmpty() || taken.contains(key) || !index.contains(key)) {
            Fail(kDragChanged);
            return false;
        }
        taken.insert(key);
        ordered.append(index.value(key)->Copy());
        changed = changed || state.mPins.at(i)->StableID.compare(stableIDs.at(i), Qt::CaseInsensitive) != 0;
    }
    // The same order succeeds without a write or a new Revision, even if the IDs came in other
    // letter case.
    if (!changed) {
        return true;
    }
    // Persisted first and installed after, so a failed save leaves the live order untouched. The
    // installed entries are copies: a reference to an old pin held elsewhere no longer belongs to
    // the list.
    if (!PersistConfiguration(ordered, state.mExclusions, false, Platform::PlistValue(), Platform::PlistValue(),
                              false)) {
        return false;
    }
    state.mPins = ordered;
    ++state.Revision;
    return true;
}

bool RemovePins(const QStringList& stableIDs)
{
    if (!CanEditConfiguration()) {
        return false;
    }
    if (stableIDs.isEmpty()) {
        return true;
    }
    ApplicationCatalogState& state = State();
    QSet<QString> wanted;
    for (const QString& id : stableIDs) {
        const QString key = id.toCaseFolded();
        // A repeat is refused because wanted is a set, while the count below is compared with the
        // length of the list passed in.
        if (key.isEmpty() || wanted.contains(key)) {
            Fail(QStringLiteral("The selected pinned items could not be identified. Select them again."));
            return false;
        }
        wanted.insert(key);
    }
    qsizetype removed = 0;
    ApplicationEntryList kept;
    for (const ApplicationEntryRef& pin : state.mPins) {
        if (wanted.contains(pin->StableID.toCaseFolded())) {
            ++removed;
        } else {
            kept.append(pin->Copy());
        }
    }
    // Removal is all or nothing. Three IDs of which two are still pinned give 2 against 3, and
    // nothing is written; one ID shared by two pins gives 2 against 1 and is refused as well.
    if (removed != stableIDs.size()) {
        Fail(QStringLiteral("The pinned items changed. Select the current items and try again."));
        return false;
    }
    if (!PersistConfiguration(kept, state.mExclusions, false, Platform::PlistValue(), Platform::PlistValue(), false)) {
        return false;
    }
    state.mPins = kept;
    ++state.Revision;
    return true;
}

} // namespace ApplicationCatalog
