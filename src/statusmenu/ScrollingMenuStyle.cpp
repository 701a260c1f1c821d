#include "statusmenu/ScrollingMenuStyle.h"

#include "statusmenu/TrayMenu.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStyleOptionMenuItem>

ScrollingMenuStyle::ScrollingMenuStyle() = default;

ScrollingMenuStyle* ScrollingMenuStyle::Shared()
{
    // A menu keeps a guarded pointer to its style, so one left over after the
    // application object has gone falls back to the default style.
    static QPointer<ScrollingMenuStyle> shared;
    if (!shared) {
        shared = new ScrollingMenuStyle();
        shared->setParent(QCoreApplication::instance());
    }
    return shared;
}

int ScrollingMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const
{
    if (hint == SH_Menu_Scrollable) {
        return 1;
    }
    return ReadableIndicatorStyle::styleHint(hint, option, widget, returnData);
}

QSize ScrollingMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                           const QWidget* widget) const
{
    QSize result = ReadableIndicatorStyle::sizeFromContents(type, option, size, widget);
    // The menu measures the row by its action's text alone, without the
    // room its decorations take.
    if (const auto* item = type == CT_MenuItem ? qstyleoption_cast<const QStyleOptionMenuItem*>(option) : nullptr) {
        result.rwidth() += TrayMenu::DecorationRoom(*item);
    }
    return result;
}
