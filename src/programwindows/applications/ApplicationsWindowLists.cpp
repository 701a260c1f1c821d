/*
 * Fills the lists from the catalogue and supplies the pictures and the selection that the window's
 * other code works with. ReloadApplications remembers the selection, filters a snapshot for the
 * tab in view, rebuilds the rows under the assigning flag and then calls UpdateSelection. Pictures
 * pass through caches, and the previous generation is kept during a reload so that unchanged ones
 * are handed on. The selection helpers read the table of the current tab, so a change of tab
 * changes their answer.
 */
#include "programwindows/applications/ApplicationsWindow.h"

#include "catalog/ApplicationCatalog.h"
#include "controls/PagePanel.h"
#include "controls/TabPanel.h"
#include "core/DebugLog.h"
#include "foundation/DualPicture.h"
#include "programwindows/applications/ApplicationsItemRules.h"
#include "programwindows/applications/ApplicationsTable.h"
#include "statusmenu/MenuSymbols.h"

#include <QIcon>
#include <QSet>

#include <exception>

namespace {

const QString kNameColumn = QStringLiteral("name");
const QString kStatusColumn = QStringLiteral("status");

// Puts a flag back on every way out of a block.
class ListsAssigningGuard {
public:
    explicit ListsAssigningGuard(bool& flag)
        : mFlag(flag)
        , mSaved(flag)
    {
        mFlag = true;
    }
    // The saved value goes back, not a plain false: a guard made while the flag is already up must
    // not lower it for the outer block.
    ~ListsAssigningGuard() { mFlag = mSaved; }
    ListsAssigningGuard(const ListsAssigningGuard&) = delete;
    ListsAssigningGuard& operator=(const ListsAssigningGuard&) = delete;

private:
    bool& mFlag;
    bool mSaved;
};

// The icon scaled once to twice the size; the normal picture is derived from
// that one image.
std::shared_ptr<DualPicture> PicturesOfIcon(const QIcon& icon, int size)
{
    QImage pic2x = icon.pixmap(QSize(size * 2, size * 2)).toImage();
    if (pic2x.isNull()) {
        return nullptr;
    }
    // QIcon may return a smaller pixmap than asked for. For size 16 the large image is brought to
    // 32 by 32 here, and the normal one below becomes 16 by 16.
    if (pic2x.size() != QSize(size * 2, size * 2)) {
        pic2x = pic2x.scaled(size * 2, size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QImage pic = pic2x.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<DualPicture>(pic, pic2x);
}

} // namespace

// Three sources compete for the selection afterwards, the later one winning: the rows selected
// now, then mPendingSelection, then a stableID passed in. An empty stableID leaves the choice to
// the first two.
void ApplicationsWindow::ReloadApplications(const QString& stableID)
{
    ++mReloads;
    if (mClosing) {
        return;
    }
    InitializeControls();
    ApplicationsTable* table = CurrentTable();

    QSet<QString> selection;
    for (const ApplicationEntryRef& entry : SelectedApplications()) {
        selection.insert(entry->StableID);
    }
    // Left by a reorder or its undo, and used up by this reload, so a later one goes back to the
    // rows the user has selected.
    if (!mPendingSelection.isEmpty()) {
        selection = QSet<QString>(mPendingSelection.cbegin(), mPendingSelection.cend());
        mPendingSelection.clear();
    }
    if (!stableID.isEmpty()) {
        selection = {stableID};
    }

    {
        ListsAssigningGuard assigning(mAssigning);
        // Keyed by StableID, this cache cannot notice that an entry has a new icon, so it starts
        // empty after each reload. The image cache is keyed by the icon itself, and its old
        // pictures can be taken over.
        mIconCache.clear();
        // A new appearance gives the symbols a new colour.
        mSymbolsKept = std::move(mSymbolCache);
        mSymbolCache.clear();
        mIconImagesKept = std::move(mIconImageCache);
        mIconImageCache.clear();
        mIconCacheMade = true;
        const bool excludedView = IsExcludedView();
        const ApplicationEntryList snapshot = ApplicationCatalog::Snapshot(true);
        ApplicationEntryList shown;
        shown.reserve(snapshot.size());
        QSet<QString> keys;
        for (const ApplicationEntryRef& entry : snapshot) {
            if (!entry) {
                continue;
            }
            if (!excludedView && !entry->IsPinned) {
                continue;
            }
            if (excludedView) {
                if (!entry->IsExcluded || entry->IsSeparator || entry->IsFolder || entry->IsFile) {
                    continue;
                }
                // Entries with an equal key share one row in the excluded list; the first in the
                // snapshot is the one shown.
                const QString key = ApplicationsItemRules::ExcludedRowKey(*entry);
                if (keys.contains(key)) {
                    continue;
                }
                keys.insert(key);
            }
            shown.append(entry);
        }
        // From here on row N of the table belongs to shown.at(N), which the loop below relies on.
        table->ResetRowsWithTags(shown);
        for (int row = 0; row < shown.size(); ++row) {
            const ApplicationEntryRef& entry = shown.at(row);
            if (entry->IsSeparator) {
                table->SetCellTextAndToolTip(row, kNameColumn, QStringLiteral("Menu separator"),
                                             QStringLiteral(
                                                 "Menu separator. Select to remove it or change its position."));
                table->SetCellTextForIdentifier(row, kStatusColumn, QString());
                table->MarkSeparator(row);
            } else {
                table->SetNewCell(row, kNameColumn, entry->Title, entry->BundlePath, PictureOfEntry(entry, 16));
                table->SetCellTextForIdentifier(row, kStatusColumn, StateText(entry));
            }
            // An ID that is no longer listed matches no row and simply drops out of the selection.
            if (selection.contains(entry->StableID)) {
                table->SetRowSelected(row, true);
            }
        }
        // Whatever the new rows did not take over is released here.
        mIconImagesKept.clear();
        mSymbolsKept.clear();
        PagePanel* panel = excludedView ? panExcludedItems() : panPinnedItems();
        panel->setCurrentIndex(table->rowCount() > 0 ? 1 : 0);
        table->SetAllowRowReordering(!excludedView);
    }
    // Has to follow the block above: with mAssigning still set, UpdateSelection would return
    // without filling the inspector.
    UpdateSelection();
}

QString ApplicationsWindow::StateText(const ApplicationEntryRef& entry)
{
    return ApplicationsItemRules::StateText(entry.get());
}

// Remembers a picture per entry and size until the next reload. A null result is not stored, so
// the next call tries again.
std::shared_ptr<DualPicture> ApplicationsWindow::IconForEntry(const ApplicationEntryRef& entry, int size)
{
    if (!entry) {
        return nullptr;
    }
    mIconCacheMade = true;
    // Keys of their parts: texts made up for each would cost more than the
    // look-up.
    const std::pair<QString, int> key(entry->StableID, size);
    if (const auto cached = mIconCache.constFind(key); cached != mIconCache.constEnd()) {
        return cached.value();
    }
    std::shared_ptr<DualPicture> pair = PictureOfEntry(entry, size);
    if (pair) {
        mIconCache.insert(key, pair);
    }
    return pair;
}

// The entry must not be null. Its icon is looked up among this generation's pictures, then the
// kept ones, and is rendered only if neither has it; without a usable icon a symbol for folder,
// file or application takes its place.
std::shared_ptr<DualPicture> ApplicationsWindow::PictureOfEntry(const ApplicationEntryRef& entry, int size)
{
    mIconCacheMade = true;
    std::shared_ptr<DualPicture> pair;
    if (!entry->Icon.isNull()) {
        // Entries that share an icon (a theme's fallback, one application's
        // instances) share its pictures, and so do reloads.
        const std::pair<qint64, int> imageKey(entry->Icon.cacheKey(), size);
        if (const auto made = mIconImageCache.constFind(imageKey); made != mIconImageCache.constEnd()) {
            pair = made.value();
        } else if (const auto kept = mIconImagesKept.constFind(imageKey); kept != mIconImagesKept.constEnd()) {
            pair = kept.value();
            // Moved into the current cache, or it would be lost when the reload clears the kept
            // one.
            mIconImageCache.insert(imageKey, pair);
        } else {
            try {
                pair = PicturesOfIcon(entry->Icon, size);
            } catch (const std::exception& error) {
                DebugLogging::LogDebugLine(QStringLiteral("Vantrel organizer icon: ")
                                           + QString::fromUtf8(error.what()));
                // A picture that cannot be made costs the entry its own icon, not the reload: the
                // null pair leads to the symbol below.
                pair.reset();
            }
            if (pair) {
                mIconImageCache.insert(imageKey, pair);
            }
        }
    }
    if (!pair) {
        const QString symbol = entry->IsFolder ? QStringLiteral("folder")
                               : entry->IsFile ? QStringLiteral("text-x-generic")
                                               : QStringLiteral("application-x-executable");
        pair = SymbolPicture(symbol, size);
    }
    return pair;
}

std::shared_ptr<DualPicture> ApplicationsWindow::SymbolPicture(const QString& symbol, int size) const
{
    // One pair per symbol and size serves every row that falls back on it.
    const std::pair<QString, int> key(symbol, size);
    if (const auto cached = mSymbolCache.constFind(key); cached != mSymbolCache.constEnd()) {
        return cached.value();
    }
    std::shared_ptr<DualPicture> pair = MakeSymbolPicture(symbol, size);
    // After a reload the symbol is drawn again, as its colour may differ, but if both images come
    // out equal the old pair is returned. An unchanged look thus keeps the same object.
    if (const auto kept = mSymbolsKept.constFind(key); pair && kept != mSymbolsKept.constEnd() && kept.value()
                                                       && kept.value()->Pic == pair->Pic
                                                       && kept.value()->Pic2x == pair->Pic2x) {
        pair = kept.value();
    }
    if (pair) {
        mSymbolCache.insert(key, pair);
    }
    return pair;
}

std::shared_ptr<DualPicture> ApplicationsWindow::MakeSymbolPicture(const QString& symbol, int size)
{
    const QPixmap glyph = MenuSymbols::GlyphPixmap(symbol, QString(), size);
    if (glyph.isNull()) {
        return nullptr;
    }
    // Whatever the glyph's pixel size, the pair ends up exact: for size 16, 32 by 32 and 16 by 16.
    QImage pic2x = glyph.toImage().scaled(size * 2, size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage pic = pic2x.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<DualPicture>(pic, pic2x);
}

// Null stands for no selection as well as for several rows; UpdateSelection counts the rows itself
// to tell these apart.
ApplicationEntryRef ApplicationsWindow::SelectedApplication() const
{
    ApplicationsTable* table = CurrentTable();
    const QList<int> rows = table->SelectedRowIndexes();
    if (rows.size() != 1) {
        return nullptr;
    }
    return table->RowTagAt(rows.first());
}

ApplicationEntryList ApplicationsWindow::SelectedApplications() const
{
    ApplicationEntryList entries;
    ApplicationsTable* table = CurrentTable();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!table->RowSelectedAt(row)) {
            continue;
        }
        if (const ApplicationEntryRef entry = table->RowTagAt(row)) {
            entries.append(entry->Copy());
        }
    }
    return entries;
}

ApplicationsTable* ApplicationsWindow::CurrentTable() const
{
    return IsExcludedView() ? lstExcludedApplications() : lstApplications();
}

bool ApplicationsWindow::IsExcludedView() const
{
    return tabApplications()->currentIndex() == 1;
}

void ApplicationsWindow::ShowPinnedView()
{
    // An UpdateSelection set off by the tab change returns early; the caller reloads afterwards,
    // as UndoReorder does.
    ListsAssigningGuard assigning(mAssigning);
    tabApplications()->setCurrentIndex(0);
}
