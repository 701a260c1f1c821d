#include "programwindows/applications/ApplicationsWindow.h"

#include "controls/Canvas.h"
#include "controls/ExtensionRectControl.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/text/TextFieldUndo.h"
#include "foundation/DualPicture.h"
#include "foundation/PlatformWords.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLayout>
#include <QStackedWidget>

#include <cmath>

namespace {

// Puts the window's assigning flag back on every way out.
class InspectorAssigningGuard {
public:
    explicit InspectorAssigningGuard(bool& flag)
        : mFlag(flag)
        , mSaved(flag)
    {
        mFlag = true;
    }
    ~InspectorAssigningGuard() { mFlag = mSaved; }
    InspectorAssigningGuard(const InspectorAssigningGuard&) = delete;
    InspectorAssigningGuard& operator=(const InspectorAssigningGuard&) = delete;

private:
    bool& mFlag;
    bool mSaved;
};

const QString kToggleExclusion = QStringLiteral("toggle-exclusion");
// A line of the desktop's usual font (DejaVu Sans at 9 points), which the
// inspector's column was drawn for.
constexpr int kUsualLineHeight = 17;
// The most a label may grow to, in pixels; set where it is made.
const char* const kHeightCeiling = "HeightCeiling";

// Laid out now, not at the next turn of the event loop: what was just
// filled in is measured where it stands (parents before their children).
// The pages not shown yet are laid out too: they are measured as the window
// opens, and switching to one shows it finished.
void ActivateLayouts(QWidget* content)
{
    if (QLayout* layout = content->layout()) {
        layout->activate();
    }
    for (QWidget* control : content->findChildren<QWidget*>()) {
        if (QLayout* layout = control->layout()) {
            layout->activate();
        }
        if (auto* pages = qobject_cast<QStackedWidget*>(control)) {
            for (int index = 0; index < pages->count(); ++index) {
                QWidget* page = pages->widget(index);
                if (page != pages->currentWidget() && page->geometry() != pages->contentsRect()) {
                    page->setGeometry(pages->contentsRect());
                    if (page->layout()) {
                        page->layout()->invalidate();
                    }
                }
            }
        }
    }
}

} // namespace

void ApplicationsWindow::UpdateSelection()
{
    if (!mReady || mAssigning) {
        return;
    }
    const ApplicationEntryRef entry = SelectedApplication();
    ApplicationsTable* table = CurrentTable();
    ConfigureListActions();
    // A reload that keeps the item in the field (the window coming back to
    // the front after a message, say) keeps what the user is typing, where
    // the cursor is, and the once-only refusal message shown.
    const bool keepLabel = ShowsLabelOf(entry);
    if (!keepLabel) {
        mAliasFailureShown = false;
    }
    {
        InspectorAssigningGuard assigning(mAssigning);
        if (!entry) {
            const int selected = static_cast<int>(table->SelectedRowIndexes().size());
            lblNoSelection()->setText(selected >= 2 ? QString::number(selected) + QStringLiteral(" items selected")
                                                    : QStringLiteral("Select an item to see its details."));
            panInspector()->setCurrentIndex(0);
        } else if (entry->IsSeparator) {
            panInspector()->setCurrentIndex(2);
        } else if (!entry->IsPinned) {
            FillExcludedPage(entry);
        } else {
            FillPinnedPage(entry, keepLabel);
        }
    }
    LayoutControls();
}

void ApplicationsWindow::FillExcludedPage(const ApplicationEntryRef& entry)
{
    panInspector()->setCurrentIndex(3);
    cvsExcludedIcon()->SetBackdrop(IconForEntry(entry, 48));
    lblExcludedName()->setText(entry->Title);
    lblExcludedIdentifier()->setText(entry->BundleIdentifier);
    lblExcludedState()->setText(entry->IsMissing ? QStringLiteral("Unavailable application")
                                                 : QStringLiteral("Excluded from the application menu"));
    SegmentedButton* segments = segExcludedActions();
    segments->RemoveAllSegments();
    segments->AddButton(QStringLiteral("Restore to Menu"), true, 170, QImage(),
                        QStringLiteral("Show this application in your menu again"), kToggleExclusion);
    segments->ResizeSegmentsToFit();
}

bool ApplicationsWindow::ShowsLabelOf(const ApplicationEntryRef& entry) const
{
    return entry && entry->IsPinned && !entry->IsSeparator && panInspector()->currentIndex() == 1
           && mLabelOwner.compare(entry->StableID, Qt::CaseInsensitive) == 0 && entry->CustomLabel == mLabelStored;
}

void ApplicationsWindow::FillPinnedPage(const ApplicationEntryRef& entry, bool keepLabel)
{
    panInspector()->setCurrentIndex(1);
    cvsApplicationIcon()->SetBackdrop(IconForEntry(entry, 48));
    lblApplicationName()->setText(entry->Title);
    QString kind = QStringLiteral("Application");
    QString caption = PlatformWords::ApplicationId() + QLatin1Char(':');
    QString identifier = entry->BundleIdentifier;
    if (entry->IsFolder) {
        kind = QStringLiteral("Folder");
        caption = QStringLiteral("Contents:");
        identifier = QStringLiteral("Folder contents are available from its menu.");
    } else if (entry->IsFile) {
        kind = QStringLiteral("File");
        caption = QStringLiteral("File:");
        const QStringList parts = entry->BundlePath.split(QLatin1Char('/'));
        identifier = parts.isEmpty() ? entry->BundleIdentifier : parts.last();
    }
    lblApplicationKind()->setText(kind);
    lblApplicationState()->setText(StateText(entry));
    const QString symbol = entry->IsMissing   ? QStringLiteral("dialog-warning")
                           : entry->IsRunning ? QStringLiteral("emblem-default")
                                              : QStringLiteral("user-offline");
    cvsApplicationStatus()->SetBackdrop(SymbolPicture(symbol, 16));
    lblApplicationIdentifierCaption()->setText(caption);
    lblApplicationIdentifier()->setText(identifier);
    if (!keepLabel) {
        TextFieldUndo* field = txtMenuLabel();
        field->setText(entry->CustomLabel);
        mLabelStored = entry->CustomLabel;
        // The field's undo history belongs to one item: Undo must never write
        // one pin's label onto another.
        if (mLabelOwner.compare(entry->StableID, Qt::CaseInsensitive) != 0) {
            field->ResetHistory();
            mLabelOwner = entry->StableID;
        }
    }
    SegmentedButton* segments = segPinExclusion();
    segments->RemoveAllSegments();
    if (!entry->IsFolder && !entry->IsFile) {
        segments->AddButton(entry->IsExcluded ? QStringLiteral("Restore to Menu") : QStringLiteral("Exclude from Menu"),
                            true, 170, QImage(), QString(), kToggleExclusion);
    }
    segments->ResizeSegmentsToFit();
}

int ApplicationsWindow::FittedLabelHeight(const PlainTextLabel* label, int width, int maximum)
{
    if (!label || label->text().isEmpty()) {
        return 17;
    }
    // Measured in the desktop's font, whatever the label's own.
    const QFontMetrics metrics(QApplication::font());
    const double height =
        metrics.boundingRect(QRect(0, 0, qMax(1, width), 1 << 20), Qt::TextWordWrap, label->text()).height();
    if (height <= 20.0) {
        return 17;
    }
    const int lines = static_cast<int>(std::ceil(height / 17.0));
    return qMin(maximum, qMax(17, 17 * lines));
}

void ApplicationsWindow::LayoutControls()
{
    // The inspector's column is 280 points at the desktop's usual font and
    // grows with a larger one; the lists take the rest. Below that the two
    // share what there is, down to what each needs.
    PagePanel* inspector = panInspector();
    const int line = QFontMetrics(QApplication::font()).height();
    const int column = qMax(280, 280 * line / kUsualLineHeight);
    inspector->setMaximumWidth(qMax(column, inspector->minimumSizeHint().width()));
    ActivateLayouts(centralWidget());
    FitLabelHeights();
}

void ApplicationsWindow::FitLabelHeights()
{
    // Each label exactly as high as its text at its width, so none is cut
    // and the development check finds nothing; a label with a ceiling (two
    // lines of an identifier) stops there and ends in "…".
    bool changed = false;
    for (PlainTextLabel* label : centralWidget()->findChildren<PlainTextLabel*>()) {
        const int ceiling = label->property(kHeightCeiling).toInt();
        // A one-line label keeps one line: a long name ends in "…" there.
        int height = label->wordWrap() ? ExtensionRectControl::GetBestHeight(label)
                                       : static_cast<int>(QFontMetricsF(label->font()).height());
        if (ceiling > 0) {
            height = qMin(height, ceiling);
        }
        if (label->minimumHeight() != height || label->maximumHeight() != height) {
            label->setFixedHeight(height);
            changed = true;
        }
    }
    if (changed) {
        ActivateLayouts(centralWidget());
    }
}

void ApplicationsWindow::RefreshAppearance()
{
    ++mRefreshes;
    if (mClosing || mChoosing) {
        return;
    }
    ReloadApplications(QString());
}
