/*
 * Carries what folder and file pins have in common, from adding one to opening, revealing or
 * unpinning it. AppendItemPin stores a path together with a base64 bookmark; FindPinnedItem later
 * follows that bookmark, and RenewPinnedReference refreshes both when they no longer fit the item.
 * PerformPinnedItemAction receives what differs between the kinds in its PinnedItemActions
 * argument. Errors are reported through Fail, and AppendItemPin reads the outcome of Save from
 * LastError.
 */
#include "catalog/CatalogPinnedItems.h"

#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "foundation/RuntimeException.h"
#include "platform/FileBookmarks.h"
#include "platform/FileOpener.h"
#include "platform/FileReveal.h"
#include "platform/Workspace.h"

#include <QFileInfo>
#include <QUrl>

namespace ApplicationCatalog {

QString FindPinnedItem(const ApplicationEntry& pin, bool& stale)
{
    stale = false;
    if (!pin.Bookmark.isEmpty()) {
        // Text that decodes to nothing is treated like a bookmark that does not resolve. stale was
        // cleared first, so it has a value on this way out too.
        const QByteArray data = QByteArray::fromBase64(pin.Bookmark.toLatin1());
        QString found;
        Platform::BookmarkError error;
        if (!data.isEmpty() && Platform::Bookmarks().Resolve(data, found, stale, error)) {
            return found;
        }
        return QString();
    }
    return pin.BundlePath.startsWith(QLatin1Char('/')) ? pin.BundlePath : QString();
}

bool RenewPinnedReference(ApplicationEntry& pin, const QString& file, bool stale)
{
    if (!pin.Bookmark.isEmpty() && !stale && SamePath(pin.BundlePath, file)) {
        return true;
    }
    Platform::BookmarkError error;
    // Created before the pin is touched, so a failure leaves its old path and bookmark together.
    // The entry is changed in place, and saving it is left to the caller.
    const QByteArray data = Platform::Bookmarks().Create(file, error);
    if (data.isEmpty()) {
        return false;
    }
    pin.BundlePath = file;
    pin.Bookmark = QString::fromLatin1(data.toBase64());
    return true;
}

QString DisplayNameOf(const QString& file, const QString& fallback)
{
    const QString name = PlainTitle(QFileInfo(file).fileName());
    return name.isEmpty() ? fallback : name;
}

ApplicationEntryRef PinnedItemRow(const ApplicationEntryRef& pin)
{
    // Works on a copy, so the label put into Title does not replace the stored one: a pin titled
    // Docs with the label Work gives a row titled Work and stays Docs itself.
    ApplicationEntryRef row = pin->Copy();
    row->IsRunning = false;
    row->IsActive = false;
    row->IsHidden = false;
    row->IsExcluded = false;
    row->ProcessID = 0;
    row->LaunchToken.clear();
    row->NativeApplication.reset();
    if (!row->CustomLabel.isEmpty()) {
        row->Title = row->CustomLabel;
    }
    if (row->Title.isEmpty()) {
        row->Title = row->BundlePath;
    }
    return row;
}

bool IsCurrentItemPin(const ApplicationEntryRef& entry, bool (*isKind)(const ApplicationEntryRef&))
{
    const ApplicationCatalogState& state = State();
    if (state.mShuttingDown || !state.mLoaded || !isKind(entry)) {
        return false;
    }
    for (const ApplicationEntryRef& pin : state.mPins) {
        if (!isKind(pin) || pin->StableID != entry->StableID) {
            continue;
        }
        // The first pin of this kind with the same ID decides. Another path or bookmark means the
        // entry is an outdated copy, although its ID is still stored.
        return SamePath(pin->BundlePath, entry->BundlePath) && pin->Bookmark == entry->Bookmark;
    }
    return false;
}

void PerformPinnedItemAction(const QString& action, const ApplicationEntryRef& entry, const PinnedItemActions& kind)
{
    if (!entry) {
        return;
    }
    try {
        const bool open = action.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
        const bool reveal = action.compare(QLatin1String("reveal"), Qt::CaseInsensitive) == 0;
        if (open || reveal) {
            QString why;
            // Looked up at the time of the action, since the item may have moved after the entry
            // was made. An unset Resolve throws std::bad_function_call, which ends in the
            // ActionFailed message below.
            const QString item = kind.Resolve(entry, why);
            if (item.isEmpty()) {
                Fail(why);
                return;
            }
            QString error;
            if (reveal && !Platform::Revealer().Reveal(item, error)) {
                Fail(kind.RevealFailed);
            } else if (open && !Platform::Opener().OpenWithDefault(QUrl::fromLocalFile(item))) {
                Fail(kind.OpenFailed);
            }
            return;
        }
        if (action.compare(QLatin1String("unpin"), Qt::CaseInsensitive) == 0) {
            RemovePin(entry->StableID);
            return;
        }
        Fail(kind.NoSuchAction);
    } catch (const std::exception& error) {
        Fail(kind.ActionFailed + ExceptionText(error));
    }
}

QString ExceptionText(const std::exception& error)
{
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        return runtime->Message();
    }
    return QString::fromUtf8(error.what());
}

bool AppendItemPin(const QString& canonical, bool folder, const QString& title, const QString& bookmarkFailure)
{
    ApplicationCatalogState& state = State();
    const QString normalized = NormalizedImportPath(canonical);
    for (const ApplicationEntryRef& pin : state.mPins) {
        const bool sameKind = folder ? pin->IsFolder : pin->IsFile;
        if (sameKind && SamePath(NormalizedImportPath(pin->BundlePath), normalized)) {
            Save();
            ++state.Revision;
            return state.LastError.isEmpty();
        }
    }
    Platform::BookmarkError error;
    // Made before the entry exists, so a failure leaves the list and the saved menu unchanged.
    const QByteArray bookmark = Platform::Bookmarks().Create(canonical, error);
    if (bookmark.isEmpty()) {
        Fail(bookmarkFailure);
        return false;
    }
    auto pin = std::make_shared<ApplicationEntry>();
    pin->StableID = (folder ? QStringLiteral("folder:") : QStringLiteral("file:")) + NewUniqueText();
    pin->IsFolder = folder;
    pin->IsFile = !folder;
    pin->IsPinned = true;
    pin->BundlePath = canonical;
    pin->Title = title;
    pin->Bookmark = QString::fromLatin1(bookmark.toBase64());
    if (!folder) {
        pin->Icon = Platform::TheWorkspace().IconForFile(canonical);
    }
    // Has to precede Save, which writes from state.mPins. Save returns nothing, but a successful
    // one clears LastError, hence the test at the end.
    state.mPins.append(pin);
    Save();
    ++state.Revision;
    return state.LastError.isEmpty();
}

} // namespace ApplicationCatalog
