/*
 * Turns what is typed or picked in the icon editor into the tray icon, and keeps a preview and a
 * status line beside it. Typing marks a draft and arms a delayed commit; ApplyIconTextDraft then
 * saves it through TrayIconController, or keeps the draft and a reason. mIconTextPending says that
 * a commit is still due, mIconDraftDirty that the field holds text not saved as the icon.
 * mIconLiveCommitting and mIconChoosing keep a second save from starting inside a running one. The
 * image chooser and the character viewer are requested first and opened from a later call, once
 * the status menu is closed.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/StatusIconTable.h"
#include "controls/ValueCheckbox.h"
#include "controls/popup/PopupMenu.h"
#include "controls/text/TextFieldUndo.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/PreferenceKeys.h"
#include "foundation/DeferredCalls.h"
#include "foundation/PlainText.h"
#include "foundation/PlatformWords.h"
#include "platform/CharacterPalette.h"
#include "programwindows/preferences/PreferencesPanes.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"
#include "trayicon/TrayIconChoice.h"
#include "trayicon/TrayIconController.h"
#include "trayicon/TrayIconImage.h"

#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>

#include <stdexcept>

using namespace PreferencesPanes;

namespace {

constexpr int kCommitDelay = 300;
constexpr int kCommitRetryDelay = 40;
constexpr int kChooserDelay = 1;
constexpr int kChooserRetryDelay = 20;
constexpr int kDraftByteLimit = 128;
constexpr double kPreviewPoints = 28;
// The 28 points of the preview at two pixels each; PaintIconTextPreview halves the picture's size
// on the same footing.
constexpr double kPreviewPixels = 56;

bool StatusMenuIsOpen()
{
    // Without a status item the menu counts as closed, so nothing waits for it.
    const TrayStatusItem* item = StatusMenuItem::eStatusItem();
    return item && item->IsTracking();
}

} // namespace

// ---- Appearance settings ---------------------------------------------------------------

void PreferencesWindow::chkShowAppIcons_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowAppIcons, mShowAppIcons->Value());
    StatusMenuItem::Refresh();
}

void PreferencesWindow::popFolderOrder_SelectionChanged()
{
    if (assigningValues) {
        return;
    }
    // The row's position decides, not its tag, so "At the top" has to stay the first row in
    // ConfigureFolderOrder.
    CorePreferences::SetPrefsValue(PreferenceKeys::FolderMenuFoldersFirst, mFolderOrder->currentIndex() == 0);
    StatusMenuItem::Refresh();
}

void PreferencesWindow::ConfigureFolderOrder()
{
    {
        // Filling the list and setting its row can count as a selection change; the guard keeps
        // popFolderOrder_SelectionChanged from storing it.
        const QScopedValueRollback<bool> guard(assigningValues, true);
        // The rows are added on the first call only. Later calls just select the stored order
        // again.
        if (mFolderOrder->count() == 0) {
            mFolderOrder->AddRowWithTag(QStringLiteral("At the top"), QStringLiteral("first"));
            mFolderOrder->AddRowWithTag(QStringLiteral("At the bottom"), QStringLiteral("last"));
        }
        mFolderOrder->setCurrentIndex(CorePreferences::GetPrefsBoolValue(PreferenceKeys::FolderMenuFoldersFirst) ? 0
                                                                                                                 : 1);
    }
}

void PreferencesWindow::LayoutAppearance()
{
    // A status of nothing but spaces counts as empty and closes the panel to a height of 1.
    const bool status = !mIconEditorStatus->text().trimmed().isEmpty();
    mIconEditorStatusPanel->setCurrentIndex(status ? 1 : 0);
    mIconEditorStatus->setToolTip(PlainText::ToolTip(mIconEditorStatus->text()));
    // At least 1, as the panel may have no width before its first layout; the wrapped text's
    // height is worked out from this.
    const int width = std::max(1, mIconEditorStatusPanel->width());
    mIconEditorStatusPanel->setFixedHeight(status ? mIconEditorStatus->heightForWidth(width) : 1);
    ArrangePage(kAppearance);
}

// ---- The icon editor -------------------------------------------------------------------

void PreferencesWindow::RememberIconEditorSelection()
{
    // These three values are what ConfigureIconEditor compares with to notice a selection made
    // elsewhere. They are taken after a load and after a save, so the editor's own save does not
    // look like an outside change.
    mIconSeenKind = TrayIconController::SelectedKind();
    mIconSeenText = TrayIconController::SelectedText();
    mIconSeenID = TrayIconController::SelectedID();
}

void PreferencesWindow::ConfigureIconEditor(bool force)
{
    // Counted before the closing test, so forced calls that do nothing further are included.
    if (force) {
        ++mForcedIconEditorCount;
    }
    if (mIconClosing) {
        return;
    }
    // Has to be read before BuildQuickIconGrid, which sets the ready flag.
    const bool firstRun = !mIconEditorReady;
    if (firstRun) {
        BuildQuickIconGrid();
    }
    const bool changed = TrayIconController::SelectedKind() != mIconSeenKind
                         || TrayIconController::SelectedText() != mIconSeenText
                         || TrayIconController::SelectedID() != mIconSeenID;
    // Loading replaces the field with the stored text and drops an unsaved draft. An unforced call
    // with an unchanged selection therefore leaves the user's typing alone, and nothing is loaded
    // while the image chooser is open.
    if (!mIconChoosing && (firstRun || force || changed)) {
        // A commit left waiting would save the freshly loaded text as if it had been typed.
        DeferredCalls::Cancel(this, QStringLiteral("CommitIconText"));
        mIconTextPending = false;
        mIconDraftDirty = false;
        {
            const QScopedValueRollback<bool> guard(assigningValues, true);
            mIconText->setText(TrayIconController::SelectedText());
            mIconText->setPlaceholderText(TrayIconController::SelectedKind() == QLatin1String("default")
                                              ? QStringLiteral("Emoji, symbol or short text")
                                              : QStringLiteral("Type text to replace the current icon"));
        }
        mIconEditorFailure = TrayIconController::LastError();
        RememberIconEditorSelection();
        // The cursor goes to the first matching cell. If none matches, it stays where it was.
        for (int index = 0; index < mQuickIconChoices.size(); ++index) {
            if (QuickIconIsSelected(mQuickIconChoices.at(index).get())) {
                mQuickIconCursorIndex = index;
                break;
            }
        }
        UpdateQuickIconText();
    }
    RefreshIconTextPreview();
    UpdateIconEditorStatus();
    RepaintGallery();
}

void PreferencesWindow::IconTextChanged()
{
    if (assigningValues || mIconClosing || !mIconEditorReady) {
        return;
    }
    mIconDraftDirty = true;
    mIconTextPending = true;
    // An old failure would hide the "Previewing" message, as UpdateIconEditorStatus shows failures
    // first.
    mIconEditorFailure.clear();
    // The name is what ties the calls together: choosing a cell, loading the editor and an
    // immediate save all cancel the commit by it.
    DeferredCalls::CallLater(this, QStringLiteral("CommitIconText"), kCommitDelay, [this] { CommitIconText(); });
    RefreshIconTextPreview();
    UpdateIconEditorStatus();
}

void PreferencesWindow::txtIconText_TextChanged()
{
    IconTextChanged();
}

void PreferencesWindow::CommitIconText()
{
    // Not immediate, so the save waits while the status menu is open.
    ApplyIconTextDraft(false);
}

// Only a pending text is stored. A draft that was already tried and refused is dirty but no longer
// pending, so it is not tried again here.
void PreferencesWindow::SavePendingChanges()
{
    // The typed icon text that the commit timer has not saved yet: stored
    // only, as the tray and this window may be gone.
    if (mIconClosing || mIconLiveCommitting || mIconChoosing || !mIconTextPending) {
        return;
    }
    mIconTextPending = false;
    try {
        TrayIconController::SelectText(mIconText->text());
    } catch (const std::runtime_error& error) {
        DebugLogging::LogDebugLine(QStringLiteral("The icon text could not be saved. ")
                                   + QString::fromUtf8(error.what()));
    }
}

void PreferencesWindow::ApplyIconTextDraft(bool immediate)
{
    // Either flag is enough: a refused draft is only dirty, and can still be applied again by an
    // immediate call.
    if (mIconClosing || mIconLiveCommitting || mIconChoosing || (!mIconTextPending && !mIconDraftDirty)) {
        return;
    }
    // The pending flag stays set while this waits, so SavePendingChanges can still store the text
    // if the window goes first.
    if (!immediate && StatusMenuIsOpen()) {
        // Saved once the menu has closed.
        DeferredCalls::CallLater(this, QStringLiteral("CommitIconText"), kCommitRetryDelay,
                                 [this] { CommitIconText(); });
        return;
    }
    DeferredCalls::Cancel(this, QStringLiteral("CommitIconText"));
    mIconTextPending = false;
    bool saved = false;
    QString reason;
    {
        // Cleared again on every way out of this block. While it is set, a nested call of this
        // method or of SavePendingChanges returns without saving.
        const QScopedValueRollback<bool> busy(mIconLiveCommitting, true);
        try {
            saved = TrayIconController::SelectText(mIconText->text());
            if (!saved) {
                reason = TrayIconController::LastError();
            }
        } catch (const std::runtime_error& error) {
            saved = false;
            reason = QStringLiteral("The icon text could not be saved. ") + QString::fromUtf8(error.what());
        }
    }
    // Tested again, as closing may have begun while the text was being saved; the controls are not
    // touched then.
    if (mIconClosing) {
        return;
    }
    if (saved) {
        mIconDraftDirty = false;
        mIconEditorFailure.clear();
        // Without this the next ConfigureIconEditor would take the new selection for a change from
        // outside and load the field again over newer typing.
        RememberIconEditorSelection();
        StatusMenuItem::UpdateMenuBarIcon();
    } else {
        // The refused text stays in the field as a draft, so the user can correct it while the
        // menu keeps its icon.
        mIconDraftDirty = true;
        mIconEditorFailure = reason.isEmpty()
                                 ? QStringLiteral("This text could not be used as an icon. The previous icon is kept.")
                                 : reason;
    }
    RefreshIconTextPreview();
    UpdateQuickIconText();
    UpdateIconEditorStatus();
    RepaintGallery();
}

void PreferencesWindow::RefreshIconTextPreview()
{
    if (mIconClosing || !mIconEditorReady) {
        return;
    }
    QImage picture;
    if (mIconDraftDirty) {
        const QString text = mIconText->text();
        // Counted in UTF-8 bytes, not characters: 32 emoji of four bytes each make 128 and still
        // fit, one more does not. A longer draft is not drawn.
        if (text.toUtf8().size() <= kDraftByteLimit) {
            const TrayIconChoice draft = text.isEmpty()
                                             ? TrayIconChoice(QStringLiteral("default"), QStringLiteral("default"),
                                                              QString(), QStringLiteral("Default"), QString())
                                             : TrayIconChoice(QStringLiteral("draft"), QStringLiteral("text"), text,
                                                              QStringLiteral("Preview"), QString());
            picture = TrayIconController::Preview(&draft, kPreviewPoints);
        }
    }
    // Reached without a draft, with one that is too long, or when it could not be drawn; the
    // current tray icon is shown instead.
    if (picture.isNull()) {
        if (const TrayIconImageRef current = TrayIconController::CurrentImage(nullptr)) {
            const QImage& pixels = current->Pixels();
            const QImage rendered = current->Rendered(2, palette().color(QPalette::WindowText));
            // The icon drawn in the window's text colour is preferred, and the stored pixels serve
            // when that gives nothing.
            const QImage& source = rendered.isNull() ? pixels : rendered;
            if (!source.isNull()) {
                // The longer side becomes 56 pixels: 128 by 64 has a scale of 0.4375 and turns
                // into 56 by 28. Below, a side never drops under 1, so 224 by 2 gives 56 by 1 and
                // not an empty picture.
                const double scale = kPreviewPixels / std::max(1, std::max(source.width(), source.height()));
                picture = source.scaled(std::max(1, int(source.width() * scale)),
                                        std::max(1, int(source.height() * scale)), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
            }
        }
    }
    mIconEditorPreview = picture;
    mIconTextPreview->update();
}

void PreferencesWindow::PaintIconTextPreview(QPainter& g, int width, int height)
{
    if (mIconEditorPreview.isNull()) {
        return;
    }
    // The picture holds twice as many pixels as the points it stands for.
    const double pictureWidth = mIconEditorPreview.width() / 2.0;
    const double pictureHeight = mIconEditorPreview.height() / 2.0;
    // One scale for both directions keeps the proportions, and the 4 leaves a margin of at least 2
    // on each side. A 56 by 28 picture stands for 28 by 14 points; in an area of 60 by 32 the
    // scale is 2 and it is drawn 56 by 28 at 2, 2.
    const double scale = std::min((width - 4) / std::max(1.0, pictureWidth),
                                  (height - 4) / std::max(1.0, pictureHeight));
    const double drawnWidth = pictureWidth * scale;
    const double drawnHeight = pictureHeight * scale;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF((width - drawnWidth) / 2, (height - drawnHeight) / 2, drawnWidth, drawnHeight),
                mIconEditorPreview);
}

void PreferencesWindow::btnChooseIconImage_Pressed()
{
    RequestCustomIconImage();
}

void PreferencesWindow::btnIconCharacters_Pressed()
{
    RequestIconCharacterViewer();
}

void PreferencesWindow::RequestCustomIconImage()
{
    // The chooser and the character viewer share this test, so a request for one also holds off
    // the other.
    if (mIconClosing || mIconChoosing || mIconChooseRequested || mIconCharacterRequested) {
        return;
    }
    mIconChooseRequested = true;
    DeferredCalls::CallLater(this, QStringLiteral("ChooseCustomIconImage"), kChooserDelay,
                             [this] { ChooseCustomIconImage(); });
    // Shows the request at once by disabling the two buttons and the text field.
    UpdateIconEditorStatus();
}

void PreferencesWindow::ChooseCustomIconImage()
{
    if (mIconClosing || !mIconChooseRequested) {
        return;
    }
    // The request flag is left set while waiting, so the controls stay disabled and the repeated
    // call passes the test above.
    if (StatusMenuIsOpen()) {
        DeferredCalls::CallLater(this, QStringLiteral("ChooseCustomIconImage"), kChooserRetryDelay,
                                 [this] { ChooseCustomIconImage(); });
        return;
    }
    mIconChooseRequested = false;
    // Typed text is saved before the chooser opens. This has to come before mIconChoosing is set,
    // as ApplyIconTextDraft does nothing while it is.
    ApplyIconTextDraft(true);
    mIconChoosing = true;
    UpdateIconEditorStatus();
    // Taken after the draft was applied, so a failure from that save comes back when the chooser
    // ends without a result and without a reason.
    const QString previousFailure = mIconEditorFailure;
    bool saved = false;
    QString reason;
    try {
        saved = TrayIconController::ChooseCustomImage(this);
        reason = saved ? QString() : TrayIconController::LastError();
    } catch (const std::runtime_error& error) {
        saved = false;
        reason = QStringLiteral("The custom image could not be selected. ") + QString::fromUtf8(error.what());
    }
    // Lowered before ConfigureIconEditor, which would otherwise not load the new selection, and
    // before the status update, which would keep the controls disabled.
    mIconChoosing = false;
    if (mIconClosing) {
        return;
    }
    if (saved) {
        ConfigureIconEditor(true);
        StatusMenuItem::UpdateMenuBarIcon();
    } else {
        mIconEditorFailure = reason.isEmpty() ? previousFailure : reason;
        RefreshIconTextPreview();
        UpdateIconEditorStatus();
    }
}

void PreferencesWindow::RequestIconCharacterViewer()
{
    if (mIconClosing || mIconChoosing || mIconChooseRequested || mIconCharacterRequested) {
        return;
    }
    // UpdateIconEditorStatus does not look at this flag, so the text field stays enabled and can
    // take the focus later.
    mIconCharacterRequested = true;
    DeferredCalls::CallLater(this, QStringLiteral("ShowIconCharacterViewer"), kChooserDelay,
                             [this] { ShowIconCharacterViewer(); });
}

void PreferencesWindow::ShowIconCharacterViewer()
{
    if (mIconClosing || !mIconCharacterRequested) {
        return;
    }
    if (StatusMenuIsOpen()) {
        DeferredCalls::CallLater(this, QStringLiteral("ShowIconCharacterViewer"), kChooserRetryDelay,
                                 [this] { ShowIconCharacterViewer(); });
        return;
    }
    mIconCharacterRequested = false;
    // The field gets the focus before the palette opens, so it is the place for the characters
    // picked there.
    mIconText->setFocus(Qt::OtherFocusReason);
    QString failure;
    if (!Platform::Characters().Open(failure)) {
        mIconEditorFailure = PlatformWords::CharacterPalette() + QStringLiteral(" could not open. ") + failure;
    }
    UpdateIconEditorStatus();
}

void PreferencesWindow::UpdateIconEditorStatus()
{
    if (mIconClosing) {
        return;
    }
    QString text;
    // The order sets which message wins: a failure, then a commit still due, then an unsaved
    // draft, and last the controller's own status.
    if (!mIconEditorFailure.isEmpty()) {
        text = mIconEditorFailure;
    } else if (mIconTextPending) {
        text = QStringLiteral("Previewing your text. The menu icon updates after a short pause.");
    } else if (mIconDraftDirty) {
        text = QStringLiteral("Edit the text or choose another icon. The previous menu icon is kept.");
    } else {
        text = TrayIconController::StatusText();
    }
    mIconEditorStatus->setText(text);
    mIconEditorStatus->setToolTip(PlainText::ToolTip(text));
    const bool enabled = !mIconChoosing && !mIconChooseRequested;
    mChooseIconImage->setEnabled(enabled);
    mIconCharacters->setEnabled(enabled);
    mIconText->setEnabled(enabled);
    LayoutAppearance();
    // The status text can change the page's height, so the window follows, but only while this
    // page is the selected one.
    if (mToolbarReady && SelectedPane() == kAppearance) {
        ResizeForPanel(kAppearance, false);
    }
}
