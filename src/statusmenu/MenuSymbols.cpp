#include "statusmenu/MenuSymbols.h"

#include "core/DebugLog.h"

#include <QAction>
#include <QHash>
#include <QIcon>

#include <exception>

namespace MenuSymbols {

namespace {

struct SymbolName {
    const char* symbol;
    const char* icon;
};

constexpr SymbolName kThemeNames[] = {
    {"xmark", "window-close"},
    {"arrow.uturn.backward", "edit-undo"},
    {"scissors", "edit-cut"},
    {"doc.on.doc", "edit-copy"},
    {"doc.on.clipboard", "edit-paste"},
    {"trash", "edit-delete"},
    {"checkmark.circle", "edit-select-all"},
    {"magnifyingglass", "edit-find"},
    {"chevron.down", "go-down"},
    {"chevron.up", "go-up"},
    {"speaker.wave.2", "audio-volume-high"},
    {"stop", "media-playback-stop"},
    {"gearshape", "preferences-system"},
    {"slider.horizontal.3", "configure-toolbars"},
    {"rectangle", "view-restore"},
    {"square.grid.2x2", "view-grid"},
    {"list.bullet.rectangle", "view-list-details"},
    {"text.alignleft", "format-justify-left"},
    {"minus.magnifyingglass", "zoom-out"},
    {"minus", "window-minimize"},
    {"arrow.up.left.and.arrow.down.right", "view-fullscreen"},
    {"macwindow.on.rectangle", "window-new"},
    {"questionmark.circle", "help-contents"},
    {"bubble.left.and.bubble.right", "mail-message-new"},
    {"bubble.left", "mail-message"},
    {"terminal", "utilities-terminal"},
    {"doc.text", "text-x-generic"},
    {"info.circle", "help-about"},
    {"arrow.triangle.2.circlepath", "view-refresh"},
    {"arrow.clockwise", "view-refresh"},
    {"list.bullet", "view-list-text"},
};

constexpr SymbolName kFallbacks[] = {
    {"arrow.up.left.and.arrow.down.right", "rectangle"},
    {"arrow.triangle.2.circlepath", "arrow.clockwise"},
    {"bubble.left.and.bubble.right", "bubble.left"},
};

QHash<QString, QIcon>& Cache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

QIcon ThemeIcon(const QString& symbolName)
{
    const QString name = ThemeIconName(symbolName);
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

QString FallbackName(const QString& symbolName)
{
    for (const SymbolName& entry : kFallbacks) {
        if (symbolName == QLatin1String(entry.symbol)) {
            return QString::fromLatin1(entry.icon);
        }
    }
    return QString();
}

} // namespace

QString ThemeIconName(const QString& symbolName)
{
    for (const SymbolName& entry : kThemeNames) {
        if (symbolName == QLatin1String(entry.symbol)) {
            return QString::fromLatin1(entry.icon);
        }
    }
    return QString();
}

void ApplyDesktop(QAction* item, const QString& symbolName)
{
    if (!item || symbolName.isEmpty()) {
        return;
    }
    try {
        QIcon icon = Cache().value(symbolName);
        if (icon.isNull()) {
            icon = ThemeIcon(symbolName);
            const QString fallback = FallbackName(symbolName);
            if (icon.isNull() && !fallback.isEmpty()) {
                icon = ThemeIcon(fallback);
            }
            if (icon.isNull()) {
                CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel symbol is unavailable: ") + symbolName);
                return;
            }
            Cache().insert(symbolName, icon);
        }
        item->setIcon(icon);
    } catch (const std::exception& exception) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel application menu symbol could not be assigned: ")
                                 + symbolName + QStringLiteral(": ") + QString::fromUtf8(exception.what()));
    }
}

} // namespace MenuSymbols
