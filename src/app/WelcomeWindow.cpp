/*
 * Shows a welcome page with either the artwork or the program's icon, and leads on to the
 * preferences window or the tray menu. Opening sets the icon, refreshes the controls and centres
 * the window; each activation refreshes them again, so a setting changed elsewhere shows up. The
 * artwork is tried once per window, while the checkbox is read from the preferences every time. A
 * shared flag keeps that refresh from being taken for the user's own change.
 */
#include "app/WelcomeWindow.h"

#include "app/PreferencesOpener.h"
#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PushButton.h"
#include "controls/ValueCheckbox.h"
#include "core/CorePreferences.h"
#include "core/DebugLog.h"
#include "core/Startup.h"
#include "files/FileItemNames.h"
#include "foundation/DualPicture.h"
#include "foundation/ProjectPictures.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/TrayStatusItem.h"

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
    // An image's own width and height count pixels: one 200 pixels wide with a device ratio of 2
    // is 100 points wide. Pixmaps need the same care.
    if (device->devType() == QInternal::Image) {
        return static_cast<const QImage*>(device)->deviceIndependentSize();
    }
    if (device->devType() == QInternal::Pixmap) {
        return static_cast<const QPixmap*>(device)->deviceIndependentSize();
    }
    return QSizeF(device->width(), device->height());
}

} // namespace

WelcomeWindow::WelcomeWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Welcome to Vantrel"));
    SetHasMinimizeButton(false);
    SetHasMaximizeButton(false);
    // Set before the first show so the Window menu never lists the window.
    IncludeInWindowMenu = false;
    CreateControls();
}

void WelcomeWindow::Opening()
{
    cvsWelcomeIcon_Opening();
    // Keeps the preview panel from taking the keyboard focus, by Tab or by click.
    panMenuPreview()->setFocusPolicy(Qt::NoFocus);
    ConfigureControls();
    // The base window has added the menu bar by now, so the size is final.
    layout()->activate();
    SetWindowCenter();
}

void WelcomeWindow::Activated()
{
    ConfigureControls();
}

void WelcomeWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter on the keypad carries the keypad modifier, so that flag is masked out. With Shift,
    // Ctrl or Alt held, the key goes to the base window instead.
    const bool plainReturn = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                             && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainReturn) {
        btnGetStarted()->click();
        return;
    }
    WindowBase::keyPressEvent(event);
}

void WelcomeWindow::ConfigureControls()
{
    // The old value is put back rather than simply cleared, so a refresh inside another assignment
    // does not end the outer one's protection early.
    const bool wasAssigning = assigningValues;
    assigningValues = true;
    chkShowAtLaunch()->SetValue(CorePreferences::GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch));
    assigningValues = wasAssigning;
    btnSettings()->setEnabled(true);

    if (!mPreviewLoaded) {
        // One attempt per window, whatever comes of it.
        mPreviewLoaded = true;
        LoadMenuScreenshot();
    }
    // The image stays null when the file is missing, too large or cannot be decoded, and each of
    // these cases selects page 0.
    panMenuPreview()->setCurrentIndex(mMenuScreenshot.isNull() ? 0 : 1);
    cvsMenuScreenshot()->update();
}

void WelcomeWindow::LoadMenuScreenshot()
{
    try {
        ProjectPictures::InitResources();
        const QFileInfo item = FileItems::GetLocalSupportFile(false, false, {QString::fromLatin1(kArtworkFileName)});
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
        // One byte more than the cap was asked for, so a result of 8388609 bytes shows that the
        // file is too large, while exactly 8388608 still passes.
        if (data.size() > kMaxArtworkBytes) {
            return;
        }
        mMenuScreenshot = QImage::fromData(data);
    } catch (const std::exception& exception) {
        DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not load its welcome artwork: ")
                                   + QString::fromUtf8(exception.what()));
    }
}

// The smaller of the two scales is used, so the whole picture fits. A picture of 800 by 400 in a
// canvas of 400 by 300 gives 0.5 and 0.75; at 0.5 it becomes 400 by 200, placed at x 0 and y 50.
// The lower bound of 1.0 keeps an empty picture from dividing by zero.
QRectF WelcomeWindow::MenuScreenshotRect(const QSizeF& canvas, const QSize& picture)
{
    const double pw = picture.width();
    const double ph = picture.height();
    const double scale = std::min(canvas.width() / std::max(1.0, pw), canvas.height() / std::max(1.0, ph));
    const double width = pw * scale;
    const double height = ph * scale;
    return QRectF((canvas.width() - width) / 2.0, (canvas.height() - height) / 2.0, width, height);
}

void WelcomeWindow::PaintMenuScreenshot(QPainter& g)
{
    if (mMenuScreenshot.isNull()) {
        return;
    }
    const QRectF target = MenuScreenshotRect(LogicalSize(g.device()), mMenuScreenshot.size());
    // Saved and restored so that the smoothing hint does not carry over to whatever is painted
    // next.
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(target, mMenuScreenshot, QRectF(0, 0, mMenuScreenshot.width(), mMenuScreenshot.height()));
    g.restore();
}

void WelcomeWindow::cvsWelcomeIcon_Opening()
{
    cvsWelcomeIcon()->SetBackdrop(std::make_shared<DualPicture>(picAppIcon128px(), picAppIcon128px2x()));
}

void WelcomeWindow::cvsMenuScreenshot_Paint(QPainter* g)
{
    if (g) {
        PaintMenuScreenshot(*g);
    }
}

void WelcomeWindow::chkShowAtLaunch_ValueChanged()
{
    // The value being set came from the preferences, so it is not written back to them.
    if (assigningValues) {
        return;
    }
    CorePreferences::SetPrefsValue(PreferenceKeys::ShowWelcomeAtLaunch, chkShowAtLaunch()->Value());
}

void WelcomeWindow::btnSettings_Pressed()
{
    close();
    PreferencesOpener::ShowPreferencesWindow();
}

void WelcomeWindow::btnGetStarted_Pressed()
{
    close();
    // Until start-up is marked complete the button only closes the window. After that it also asks
    // the status item for its menu, if there is an item.
    if (!Startup::ApplicationStartupHandled()) {
        return;
    }
    if (TrayStatusItem* item = StatusMenuItem::eStatusItem()) {
        item->RequestMenu();
    }
}
