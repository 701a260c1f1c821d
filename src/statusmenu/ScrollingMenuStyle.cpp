#include "statusmenu/ScrollingMenuStyle.h"

#include <QCoreApplication>
#include <QPointer>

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
