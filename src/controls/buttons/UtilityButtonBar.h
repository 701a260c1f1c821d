#pragma once

#include "controls/buttons/ButtonCanvas.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

class DualPicture;

// One custom-drawn piece of a bar of small utility buttons, or the grip of a
// divider between two panes. The owner picks the kind when it places it: a
// plain segment (background, borders, icon and caption), a push button
// (IsButton), a pop-up look (IsPopupButton: a small triangle and a caption
// that stops before it) or a resize grip (IsResizerHandle: the grip picture,
// a splitter cursor, and RequestNewPosition while dragged; the owner moves
// it). Light, dark and pressed looks; the caption and icon show the disabled
// look while the window is inactive or a control on the way up is off.
class UtilityButtonBar : public ButtonCanvas {
    Q_OBJECT
public:
    explicit UtilityButtonBar(QWidget* parent = nullptr);
    ~UtilityButtonBar() override;

    // Plain settings; a change shows at the next paint. The cursor and focus
    // rules follow IsResizerHandle and IsButton as they are when the piece
    // opens.
    QString FontName;
    qint64 FontSize = 0;
    bool IsButton = false;
    bool IsPopupButton = false;
    bool IsResizerHandle = false;
    bool HasLeftBorder = false;
    bool HasTopBorder = false;
    bool HasRightBorder = false;
    bool HasBottomBorder = false;
    // The owner's own value; the bar never looks at it.
    QVariant CaptionTag;

    // The icon pair of a paint while Icon is empty; none draws no icon.
    std::function<std::shared_ptr<DualPicture>()> ProvideIcons;

    // Repaints only when it changes.
    bool DrawPressed() const { return mDrawPressed; }
    void SetDrawPressed(bool pressed);
    // 1 places the caption from the left; anything else centres it.
    qint64 CaptionAlignment() const { return mCaptionAlignment; }
    void SetCaptionAlignment(qint64 alignment) { mCaptionAlignment = alignment; }
    // The border lines' colour in light mode; dark mode has greys of its own.
    QColor BorderColor() const { return mBorderColor; }
    void SetBorderColor(const QColor& colour) { mBorderColor = colour; }
    std::shared_ptr<DualPicture> Icon() const { return mIcon; }
    void SetIcon(const std::shared_ptr<DualPicture>& icon);
    // Switched on when the piece opens; an owner that wants its icon as it is
    // in dark mode switches it off in its Opening handler.
    bool DarkModeInvertsIcon() const { return mDarkModeInvertsIcon; }
    void SetDarkModeInvertsIcon(bool inverts);

    // A button raises Action at (0, 0); any other piece does nothing.
    void Push() override;

signals:
    // By a button: at a release inside, with its point, or by Push at (0, 0).
    void Action(int x, int y);
    void Opening();
    // By a grip while dragged: the top (for a grip wider than high) or left
    // edge, in its parent's coordinates, that keeps the pressed point under
    // the pointer.
    void RequestNewPosition(qint64 position);
    // At the second press of a double click; a third quick press is not
    // another one, a fourth is.
    void DoublePressed(int x, int y);

protected:
    void HandlePaint(QPainter* g) override;
    bool HandleMouseDown(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool PushesOnKeys() const override { return IsButton; }
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The pair this paint draws, and its disabled look, derived again only
    // when the pair changes.
    std::shared_ptr<DualPicture> IconOfThisPaint();
    // The grip picture of the project's pictures.
    static std::pair<QImage, QImage> GripPictures();
    void DeriveDisabledIcon();
    QFont CaptionFont() const;
    void PaintBackground(QPainter* g, bool dark, bool pressed);
    void PaintTriangle(QPainter* g, bool dark);
    void PaintCaption(QPainter* g, const QString& caption, int captionOffset, const QColor& colour);
    void PaintBorders(QPainter* g, bool dark);

    bool mDrawPressed = false;
    qint64 mCaptionAlignment = 0;
    QColor mBorderColor = Qt::black;
    std::shared_ptr<DualPicture> mIcon;
    bool mDarkModeInvertsIcon = false;

    std::shared_ptr<DualPicture> mPaintIcon;
    std::shared_ptr<DualPicture> mDisabledIcon;
    std::shared_ptr<DualPicture> mDisabledIconSource;
    std::shared_ptr<DualPicture> mGripIcon;

    qint64 mXMouseDown = 0;
    qint64 mYMouseDown = 0;
    int mDownMode = 0;
    double mLastClickTicks = 0;
    bool mPressedBefore = false;
    bool mFrameworkDoubleClick = false;
    bool mOpened = false;
};
