#include "programwindows/applications/ApplicationsWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/text/TextFieldUndo.h"
#include "foundation/DualPicture.h"
#include "foundation/PlatformWords.h"
#include "programwindows/applications/ApplicationsLayout.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QApplication>
#include <QFontMetrics>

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

// A segmented bar is as wide as its segments; measured without its layout,
// which has not run while the window is hidden.
int SegmentsWidth(const SegmentedButton* bar)
{
    int width = 0;
    for (int index = 0; index < bar->SegmentCount(); ++index) {
        const Segment* segment = bar->SegmentAt(index);
        width += qBound(segment->minimumWidth(), segment->sizeHint().width(), segment->maximumWidth());
    }
    return width;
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
    const QString symbol = entry->IsMissing   ? QStringLiteral("exclamationmark.triangle")
                           : entry->IsRunning ? QStringLiteral("checkmark.circle")
                                              : QStringLiteral("circle");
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
    QWidget* content = centralWidget();
    const QSize size = content->size();
    const int valueWidth = ApplicationsLayout::ValueWidth(size);
    const QHash<QString, QRect> frames =
        ApplicationsLayout::Frames(size, FittedLabelHeight(lblApplicationIdentifier(), valueWidth, 34),
                                   FittedLabelHeight(lblExcludedIdentifier(), valueWidth, 34));
    // The tab panel lays out its own pages; the empty-list labels stand in
    // the list area, the inspector's controls on its pages.
    const QPoint listOrigin(32, 58);
    const QPoint inspectorOrigin = frames.value(QStringLiteral("panInspector")).topLeft();
    for (auto frame = frames.constBegin(); frame != frames.constEnd(); ++frame) {
        QWidget* control = findChild<QWidget*>(frame.key());
        if (!control) {
            continue;
        }
        QRect rect = frame.value();
        const QWidget* parent = control->parentWidget();
        if (auto* bar = qobject_cast<SegmentedButton*>(control)) {
            rect.setWidth(SegmentsWidth(bar));
        }
        if (parent == content) {
            control->setGeometry(rect);
        } else if (frame.key().startsWith(QLatin1String("lbl")) && frame.key().endsWith(QLatin1String("Empty"))) {
            control->setGeometry(rect.translated(-listOrigin));
        } else if (parent && parent->parentWidget() == panInspector()) {
            control->setGeometry(rect.translated(-inspectorOrigin));
        }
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
