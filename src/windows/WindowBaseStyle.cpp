#include "windows/WindowBase.h"

namespace {

constexpr Qt::WindowFlags kButtonHints = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                         | Qt::WindowMaximizeButtonHint;

// Native animation codes that the style numbers choose.
constexpr qint64 kAnimationDocument = 3;
constexpr qint64 kAnimationUtility = 4;
constexpr qint64 kAnimationAlert = 5;

} // namespace

int WindowBase::Type() const
{
    switch (windowType()) {
    case Qt::Sheet:
        return kWindowModal;
    case Qt::Dialog:
    case Qt::Drawer:
        return kMovableModal;
    case Qt::Tool:
        return (windowFlags() & Qt::WindowStaysOnTopHint) ? kGlobalFloating : kFloating;
    default:
        return kDocument;
    }
}

void WindowBase::SetType(int type)
{
    Qt::WindowFlags flags = windowFlags() & ~(Qt::WindowType_Mask | Qt::WindowStaysOnTopHint);
    switch (type) {
    case kWindowModal:
        flags |= Qt::Sheet;
        break;
    case kMovableModal:
        flags |= Qt::Dialog;
        break;
    case kFloating:
        flags |= Qt::Tool;
        break;
    case kGlobalFloating:
        flags |= Qt::Tool | Qt::WindowStaysOnTopHint;
        break;
    default:
        flags |= Qt::Window;
        break;
    }
    ApplyWindowFlags(flags);
}

Qt::WindowFlags WindowBase::ExplicitButtonFlags() const
{
    const Qt::WindowFlags flags = windowFlags();
    if (flags & Qt::CustomizeWindowHint) {
        return flags & kButtonHints;
    }
    // Without customised hints the window manager's defaults for the type hold.
    if (windowType() == Qt::Window) {
        return kButtonHints;
    }
    return Qt::WindowCloseButtonHint;
}

void WindowBase::ApplyWindowFlags(Qt::WindowFlags flags)
{
    if (flags == windowFlags()) {
        return;
    }
    // Qt hides a window whose flags change; one on screen stays on screen.
    const bool wasVisible = isVisible();
    mReshowing = true;
    setWindowFlags(flags);
    if (wasVisible) {
        show();
    }
    mReshowing = false;
}

bool WindowBase::HasCloseButton() const
{
    return ExplicitButtonFlags().testFlag(Qt::WindowCloseButtonHint);
}

bool WindowBase::HasMinimizeButton() const
{
    return ExplicitButtonFlags().testFlag(Qt::WindowMinimizeButtonHint);
}

bool WindowBase::HasMaximizeButton() const
{
    return ExplicitButtonFlags().testFlag(Qt::WindowMaximizeButtonHint);
}

void WindowBase::SetHasCloseButton(bool value)
{
    Qt::WindowFlags flags = (windowFlags() & ~kButtonHints) | ExplicitButtonFlags() | Qt::CustomizeWindowHint
                            | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, value);
    ApplyWindowFlags(flags);
}

void WindowBase::SetHasMinimizeButton(bool value)
{
    Qt::WindowFlags flags = (windowFlags() & ~kButtonHints) | ExplicitButtonFlags() | Qt::CustomizeWindowHint
                            | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowMinimizeButtonHint, value);
    ApplyWindowFlags(flags);
}

void WindowBase::SetHasMaximizeButton(bool value)
{
    Qt::WindowFlags flags = (windowFlags() & ~kButtonHints) | ExplicitButtonFlags() | Qt::CustomizeWindowHint
                            | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, value);
    ApplyWindowFlags(flags);
}

bool WindowBase::Resizeable() const
{
    return !mResizeLocked && minimumSize() != maximumSize();
}

void WindowBase::SetResizeable(bool value)
{
    if (!value) {
        if (!mResizeLocked) {
            mUnlockedMinimum = minimumSize();
            mUnlockedMaximum = maximumSize();
            mResizeLocked = true;
        }
        setFixedSize(size());
        return;
    }
    if (mResizeLocked) {
        mResizeLocked = false;
        setMinimumSize(mUnlockedMinimum);
        setMaximumSize(mUnlockedMaximum);
    } else if (minimumSize() == maximumSize()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

QSize WindowBase::MinimumSize() const
{
    return mResizeLocked ? mUnlockedMinimum : minimumSize();
}

QSize WindowBase::MaximumSize() const
{
    return mResizeLocked ? mUnlockedMaximum : maximumSize();
}

// The title-bar buttons are the same switches as the window's button flags.
bool WindowBase::HasCloseBox() const
{
    return HasCloseButton();
}

void WindowBase::SetHasCloseBox(bool value)
{
    SetHasCloseButton(value);
}

bool WindowBase::HasMinimizeBox() const
{
    return HasMinimizeButton();
}

void WindowBase::SetHasMinimizeBox(bool value)
{
    SetHasMinimizeButton(value);
}

bool WindowBase::HasMaximizeBox() const
{
    return HasMaximizeButton();
}

void WindowBase::SetHasMaximizeBox(bool value)
{
    SetHasMaximizeButton(value);
}

void WindowBase::SetAnimationStyle(qint64 style)
{
    // The desktop has no per-window animation behaviour; the chosen code is
    // kept so the window reads back what it was given.
    switch (style) {
    case 1:
        mAnimationBehavior = kAnimationUtility;
        break;
    case 2:
        mAnimationBehavior = kAnimationAlert;
        break;
    case 3:
        mAnimationBehavior = kAnimationDocument;
        break;
    default:
        break;
    }
}
