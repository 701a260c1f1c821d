#pragma once

#include "controls/buttons/ButtonCanvas.h"

#include <QString>

class QFont;

// A custom-drawn push button: a rounded body of a fixed height, light (a
// gradient in a grey outline) or dark (a glass fill in a black outline), a
// one-line caption centred on it, and a pressed look while the mouse is held
// down inside. Action comes at a release inside, at Return, Enter or Space
// while it has focus, and at Push. It takes focus only when the desktop asks
// every control to, as it was when the button opened.
class TexturedButton : public ButtonCanvas {
    Q_OBJECT
public:
    explicit TexturedButton(QWidget* parent = nullptr);
    explicit TexturedButton(const QString& caption, QWidget* parent = nullptr);

    // Each setter repaints at once.
    bool DrawPressed() const { return mDrawPressed; }
    void SetDrawPressed(bool pressed);
    // The dark style whatever the desktop shows.
    bool DarkButton() const { return mDarkButton; }
    void SetDarkButton(bool dark);
    // Chooses the opaque stand-in for the dark style's translucent bottom
    // line, for surfaces that cannot blend.
    bool OnDarkBackground() const { return mOnDarkBackground; }
    void SetOnDarkBackground(bool onDark);
    // Outside the small form: a body as high as the control, corners a third
    // of that.
    bool DynamicHeight() const { return mDynamicHeight; }
    void SetDynamicHeight(bool dynamic);
    // Caption size in points; 0 is the font's standard size.
    qint64 FontSize() const { return mFontSize; }
    void SetFontSize(qint64 size);

    // Raises Action.
    void Push() override;
    // Fixes the small form (a control lower than 23 points) at its first run.
    virtual void InitializeControl();

    bool SmallVersion() const { return mSmallVersion; }

signals:
    void Action();
    // Raised when the button opens, before it takes its focus rule.
    void Opening();

protected:
    void HandlePaint(QPainter* g) override;
    bool HandleMouseDown(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    void showEvent(QShowEvent* event) override;

private:
    // Inside takes the right and bottom edge lines too.
    bool Inside(int x, int y) const;
    QFont CaptionFont() const;
    void PaintLightBody(QPainter* g, int bodyHeight, int corner, bool pressed, int scale);
    void PaintDarkBody(QPainter* g, int bodyHeight, int corner, bool pressed, int scale);
    void PaintCaption(QPainter* g, int bodyHeight, int corner, bool dark, bool pressed, bool enabled);

    bool mMousePressed = false;
    bool mMouseIn = false;
    bool mHasInitialized = false;
    bool mSmallVersion = false;
    bool mDrawPressed = false;
    bool mDarkButton = false;
    bool mOnDarkBackground = false;
    bool mDynamicHeight = false;
    qint64 mFontSize = 0;
    bool mOpened = false;
};
