#include "platform/linux/xcb/QtKeyRecorder.h"

#include "platform/linux/xcb/XKeyTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace Platform::Linux {

namespace {

bool IsModifierOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// The top-level widget that a key event's receiver belongs to.
QWidget* WindowOf(QObject* receiver)
{
    if (receiver->isWidgetType()) {
        return static_cast<QWidget*>(receiver)->window();
    }
    if (receiver->isWindowType()) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == receiver) {
                return widget;
            }
        }
    }
    return nullptr;
}

class QtKeyMonitor final : public QObject, public KeyMonitor {
public:
    explicit QtKeyMonitor(KeyRecorder::Handler handler)
        : mHandler(std::move(handler))
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->connection() && !xcb_connection_has_error(x11->connection())) {
            mSymbols = xcb_key_symbols_alloc(x11->connection());
        }
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~QtKeyMonitor() override
    {
        if (mSymbols) {
            xcb_key_symbols_free(mSymbols);
        }
    }

protected:
    // A key press reaches the program's window, and then, unless something
    // kept it, is offered to the focused widget as a shortcut override
    // before any menu shortcut may fire (with some Qt versions the override
    // comes first). The handler is asked once per press, at whichever comes
    // first; a key it keeps is stopped there, an override accepted so that
    // no shortcut fires.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && (type != QEvent::KeyPress || !watched->isWindowType())) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt's shortcut override carries no native codes.
        const Signature signature{key->key(), int(key->modifiers()), key->isAutoRepeat(), key->timestamp()};
        // One press reaches the window once; its overrides may pass from the
        // focused widget up to its parents.
        const bool samePress = mSignature == signature
                               && (type == QEvent::KeyPress ? mStage == Stage::AskedAtOverride : mStage != Stage::None);
        bool keep = mKept;
        if (samePress) {
            mStage = type == QEvent::KeyPress ? Stage::None : mStage;
        } else {
            KeyPress press;
            keep = Translate(watched, key, press) && mHandler(press);
            mStage = type == QEvent::KeyPress ? Stage::AskedAtWindow : Stage::AskedAtOverride;
            mSignature = signature;
            mKept = keep;
        }
        if (keep && type == QEvent::ShortcutOverride) {
            key->accept();
        }
        return keep;
    }

private:
    bool Translate(QObject* watched, const QKeyEvent* key, KeyPress& press) const
    {
        if (IsModifierOnly(key->key())) {
            return false;
        }
        std::uint32_t symbol = key->nativeVirtualKey();
        if (mSymbols && key->nativeScanCode() != 0) {
            symbol = xcb_key_symbols_get_keysym(mSymbols, xcb_keycode_t(key->nativeScanCode()), 0);
        }
        if (XKeyTable::IsModifierKey(symbol)) {
            return false;
        }
        press.KeyCode = XKeyTable::KeyCodeFor(symbol);
        press.Modifiers = XKeyTable::ModifiersOf(key->modifiers());
        press.IsRepeat = key->isAutoRepeat();
        press.Characters = XKeyTable::TextOf(symbol);
        press.CharactersIgnoringModifiers = XKeyTable::TextOf(key->nativeVirtualKey());
        press.Window = WindowOf(watched);
        return true;
    }

    struct Signature {
        int Key = 0;
        int Modifiers = 0;
        bool Repeat = false;
        quint64 Timestamp = 0;
        bool operator==(const Signature&) const = default;
    };
    enum class Stage { None, AskedAtWindow, AskedAtOverride };

    KeyRecorder::Handler mHandler;
    xcb_key_symbols_t* mSymbols = nullptr;
    Stage mStage = Stage::None;
    Signature mSignature;
    bool mKept = false;
};

} // namespace

std::unique_ptr<KeyMonitor> QtKeyRecorder::Monitor(Handler handler, QString& error)
{
    if (!QCoreApplication::instance() || !handler) {
        error = QStringLiteral("there is no application to watch");
        return nullptr;
    }
    return std::make_unique<QtKeyMonitor>(std::move(handler));
}

} // namespace Platform::Linux
