/*
 * Runs the welcome window: it fills the controls that CreateControls made, loads the optional
 * artwork, and answers the checkbox and the buttons. Opening and Activated both go through
 * ConfigureControls, which copies the stored preference into the checkbox and picks the preview
 * page. The artwork is read once into mMenuScreenshot; a null image there means that the fallback
 * page shows and nothing is painted. The assigningValues flag separates values set by the code
 * from changes made by the user.
 */
#include "app/wndWelcome.h"

#include "app/CoreWhiteLabel.h"
#include "controls/ApplicationButtonBVK.h"
#include "controls/ApplicationPagePanelBVK.h"
#include "controls/CanvasBVK.h"
#include "controls/CheckboxBVK.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/Startup.h"
#include "files/FolderItemNames.h"
#include "foundation/PictureBVK.h"
#include "foundation/ProjectPictures.h"
#include "statusmenu/MyCocoaStatusItemMBS.h"
#include "statusmenu/StatusMenuItem.h"
#include "windows/UnbuiltWindows.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace {

// The surface's size in points, whatever kind of device it is.
QSizeF LogicalSize(const QPaintDevice* device)
{
    if (!device) {
        return {};
    }
    // Images and pixmaps count width() and height() in device pixels, so their pixel ratio has to
    // be divided out: 520 x 628 at a ratio of 2 is 260 x 314 points.
    if (device->devType() == QInternal::Image) {
        return static_cast<const QImage*>(device)->deviceIndependentSize();
    }
    if (device->devType() == QInternal::Pixmap) {
        return static_cast<const QPixmap*>(device)->deviceIndependentSize();
    }
    return QSizeF(device->width(), device->height());
}

} // namespace

wndWelcome::wndWelcome(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Welcome to Vantrel"));
    SetHasMinimizeButton(false);
    SetHasMaximizeButton(false);
    // Set before the first show so the Window menu never lists the window.
    IncludeInWindowMenu = false;
    CreateControls();
}

void wndWelcome::Opening()
{
    cvsWelcomeIcon_Opening();
    panMenuPreview()->setFocusPolicy(Qt::NoFocus);
    ConfigureControls();
    // The base window has added the menu bar by now, so the size is final.
    layout()->activate();
    // Comes last, because a position worked out from an earlier size would be off centre once the
    // layout settles.
    SetWindowCenterBVK();
}

// Reads the preference again each time, so a change made elsewhere shows when the user comes back
// to the window.
void wndWelcome::Activated()
{
    ConfigureControls();
}

void wndWelcome::keyPressEvent(QKeyEvent* event)
{
    // Enter on the number pad carries KeypadModifier, which is masked out here. With Shift,
    // Control or another modifier the key goes on to the base window.
    const bool plainReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                             && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainReturn) {
        btnGetStarted()->click();
        return;
    }
    WindowBVK::keyPressEvent(event);
}

void wndWelcome::ConfigureControls()
{
    // The old value is put back instead of false, so a nested call does not end an outer
    // assignment early. While the flag is set, the checkbox's handler does not write the
    // preference back.
    const bool wasAssigning = assigningValues;
    assigningValues = true;
    chkShowAtLaunch()->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch));
    assigningValues = wasAssigning;
    btnSettings()->setEnabled(UnbuiltWindows::kSettings);

    if (!mPreviewLoaded) {
        // One attempt per window, whatever comes of it.
        mPreviewLoaded = true;
        LoadMenuScreenshot();
    }
    // Also covers a file that was missing, too large or not decodable, since each of these leaves
    // the image null.
    panMenuPreview()->setCurrentIndex(mMenuScreenshot.isNull() ? 0 : 1);
    cvsMenuScreenshot()->update();
}

// Reports failure through mMenuScreenshot alone, which then stays null. Standard exceptions are
// logged and stop here, so missing artwork does not keep the window from opening.
void wndWelcome::LoadMenuScreenshot()
{
    try {
        ProjectPictures::InitResources();
        const QFileInfo item = FolderItemExtension::GetLocalSupportFileBVK(false, false,
                                                                           {QString::fromLatin1(kArtworkFileName)});
        // Only a regular file: a pipe or device of that name would block the
        // window or never end.
        if (item.filePath().isEmpty() || !item.exists() || !item.isFile() || item.size() > kMaxArtworkBytes) {
            return;
        }
        QFile file(item.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            return;
        }
        // The cap holds even for a file that grew since it was measured.
        const QByteArray data = file.read(kMaxArtworkBytes + 1);
        // One byte more than the cap was asked for, so a file of exactly kMaxArtworkBytes passes
        // and a longer one shows itself.
        if (data.size() > kMaxArtworkBytes) {
            return;
        }
        mMenuScreenshot = QImage::fromData(data);
    } catch (const std::exception& exception) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel could not load its welcome artwork: ")
                                 + QString::fromUtf8(exception.what()));
    }
}

// Fits the picture inside the canvas with its proportions kept, and centres it. A 520 x 400
// picture on 260 x 314 gets the smaller scale, 0.5, and so becomes 260 x 200 at the point (0, 57).
// Smaller pictures are scaled up the same way. The lower bound of 1 avoids a division by zero for
// an empty picture.
QRectF wndWelcome::MenuScreenshotRect(const QSizeF& canvas, const QSize& picture)
{
    const double pw = picture.width();
    const double ph = picture.height();
    const double scale = std::min(canvas.width() / std::max(1.0, pw), canvas.height() / std::max(1.0, ph));
    const double width = pw * scale;
    const double height = ph * scale;
    return QRectF((canvas.width() - width) / 2.0, (canvas.height() - height) / 2.0, width, height);
}

void wndWelcome::PaintMenuScreenshot(QPainter& g)
{
    if (mMenuScreenshot.isNull()) {
        return;
    }
    const QRectF target = MenuScreenshotRect(LogicalSize(g.device()), mMenuScreenshot.size());
    // The painter belongs to the caller, so the smoothing hint is undone after drawing.
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, mMenuScreenshot, QRectF(0, 0, mMenuScreenshot.width(), mMenuScreenshot.height()));
    g.restore();
}

void wndWelcome::cvsWelcomeIcon_Opening()
{
    cvsWelcomeIcon()->SetBackdropBVK(std::make_shared<PictureBVK>(picAppIcon128px(), picAppIcon128px2x()));
}

void wndWelcome::cvsMenuScreenshot_Paint(QPainter* g)
{
    if (g) {
        PaintMenuScreenshot(*g);
    }
}

// Stores the user's own clicks; a change that comes from ConfigureControls is left out.
void wndWelcome::chkShowAtLaunch_ValueChanged()
{
    if (assigningValues) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowWelcomeAtLaunch, chkShowAtLaunch()->Value());
}

// Nothing of this window is used after close(), here or in the handler below; keep it so when
// adding steps.
void wndWelcome::btnSettings_Pressed()
{
    close();
    CoreWhiteLabel::ShowPreferencesWindow();
}

void wndWelcome::btnGetStarted_Pressed()
{
    close();
    // The menu is requested only once startup has been handled and a status item exists; otherwise
    // the button just closes the window.
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    if (MyCocoaStatusItemMBS* item = StatusMenuItem::eStatusItem()) {
        item->RequestMenu();
    }
}
