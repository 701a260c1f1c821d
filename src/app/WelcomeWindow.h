#pragma once

#include "windows/WindowBase.h"

#include <QImage>
#include <QRectF>

class PushButton;
class PlainTextLabel;
class PagePanel;
class SeparatorLine;
class Canvas;
class ValueCheckbox;

// The Welcome window: a preview of the tray menu (or the program's icon when
// the artwork cannot be had), a few words on where the program lives, the
// show-at-launch checkbox and the Settings and Get Started buttons. Opened
// only through the application object's openers, which show it.
class WelcomeWindow : public WindowBase {
    Q_OBJECT
public:
    // The artwork is read only up to this size, inclusive.
    static constexpr qint64 kMaxArtworkBytes = 8388608;
    static constexpr const char* kArtworkFileName = "WelcomeMenu.png";

    explicit WelcomeWindow(QWidget* parent = nullptr);

    // ---- Controls, looked up by name --------------------------------------
    PagePanel* panMenuPreview() const;
    Canvas* cvsWelcomeIcon() const;
    PlainTextLabel* lblPreviewCaption() const;
    Canvas* cvsMenuScreenshot() const;
    PlainTextLabel* lblWelcomeTitle() const;
    PlainTextLabel* lblWelcomeSwitch() const;
    PlainTextLabel* lblWelcomeCustomize() const;
    PlainTextLabel* lblWelcomeInstructions() const;
    SeparatorLine* sepWelcomeActions() const;
    ValueCheckbox* chkShowAtLaunch() const;
    PushButton* btnSettings() const;
    PushButton* btnGetStarted() const;

    // ---- Control events -----------------------------------------------------
    void cvsWelcomeIcon_Opening();
    void cvsMenuScreenshot_Paint(QPainter* g);
    void chkShowAtLaunch_ValueChanged();
    void btnSettings_Pressed();
    void btnGetStarted_Pressed();

    // Brings the controls up to date; the artwork is read on the first call
    // only.
    void ConfigureControls();
    // Draws the artwork fitted into the painter's surface.
    void PaintMenuScreenshot(QPainter& g);
    // Where a picture of that many pixels goes in a canvas: scaled to touch
    // two sides, centred.
    static QRectF MenuScreenshotRect(const QSizeF& canvas, const QSize& picture);

    // The artwork as loaded; null when there is none.
    QImage MenuScreenshot() const { return mMenuScreenshot; }

protected:
    void Opening() override;
    void Activated() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void LoadMenuScreenshot();

    bool assigningValues = false;
    bool mPreviewLoaded = false;
    QImage mMenuScreenshot;
};
