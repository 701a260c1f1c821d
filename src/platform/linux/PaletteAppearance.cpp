/*
 * Reports switches between a light and a dark palette. Watch notes the present state and filters
 * events through the application object; a palette or theme event queues one Check, which calls
 * back only if the state differs from the last one noted.
 */
#include "platform/linux/PaletteAppearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

namespace Platform::Linux {

PaletteAppearance::~PaletteAppearance()
{
    Stop();
}

bool PaletteAppearance::IsDark() const
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void PaletteAppearance::Watch(std::function<void()> changed)
{
    // A second Watch only swaps the callback; the filter and the noted state stay.
    mChanged = std::move(changed);
    if (mWatching || !QCoreApplication::instance()) {
        return;
    }
    mWatching = true;
    mLastDark = IsDark();
    QCoreApplication::instance()->installEventFilter(this);
}

void PaletteAppearance::Stop()
{
    if (!mWatching) {
        return;
    }
    mWatching = false;
    // A Check already queued may still run after this, and then finds no callback to call.
    mChanged = nullptr;
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool PaletteAppearance::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::ApplicationPaletteChange || type == QEvent::ThemeChange) && !mCheckPending) {
        // One change reaches every window; look once, after they all have it.
        mCheckPending = true;
        QTimer::singleShot(0, this, [this] { Check(); });
    }
    return QObject::eventFilter(watched, event);
}

void PaletteAppearance::Check()
{
    // Cleared first, so that a change from here on queues a new look.
    mCheckPending = false;
    const bool dark = IsDark();
    if (dark == mLastDark) {
        return;
    }
    mLastDark = dark;
    if (mChanged) {
        mChanged();
    }
}

} // namespace Platform::Linux
