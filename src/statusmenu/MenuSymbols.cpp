#include "statusmenu/MenuSymbols.h"

#include "core/DebugLog.h"
#include "foundation/ExtensionGraphics.h"

#include <QAction>
#include <QHash>
#include <QIcon>

#include <exception>

namespace MenuSymbols {

namespace {

// The menu bar assigns its symbols at every opening. Drawn outlines carry the
// text colour, so a change of palette makes new ones; a name with no symbol
// is not kept, so it is looked up again.
QHash<QString, QIcon>& Cache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

QString CacheKey(const QString& symbolName)
{
    return symbolName + QLatin1Char('|') + ExtensionGraphics::SymbolColourBVK().name(QColor::HexArgb);
}

} // namespace

void ApplyDesktop(QAction* item, const QString& symbolName)
{
    if (!item || symbolName.isEmpty()) {
        return;
    }
    try {
        const QString key = CacheKey(symbolName);
        QIcon icon = Cache().value(key);
        if (icon.isNull()) {
            icon = ExtensionGraphics::SystemIconBVK(symbolName);
            if (icon.isNull()) {
                CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel symbol is unavailable: ") + symbolName);
                return;
            }
            Cache().insert(key, icon);
        }
        item->setIcon(icon);
    } catch (const std::exception& exception) {
        CoreBasicUI::DebugLogBVK(QStringLiteral("Vantrel application menu symbol could not be assigned: ")
                                 + symbolName + QStringLiteral(": ") + QString::fromUtf8(exception.what()));
    }
}

} // namespace MenuSymbols
