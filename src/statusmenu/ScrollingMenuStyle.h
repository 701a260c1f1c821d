#pragma once

#include "controls/ReadableIndicatorStyle.h"

// The application's style, except that a menu taller than its screen
// scrolls in one column. Qt otherwise breaks such a menu into columns that
// run off the screen's edge (a folder of 100 files, or many pins). Its check
// marks are outlined as the application's, with no second proxy between the
// menus and the desktop's style.
class ScrollingMenuStyle : public ReadableIndicatorStyle {
    Q_OBJECT
public:
    // One instance for every menu of the program, made at first use and
    // owned by the application object.
    static ScrollingMenuStyle* Shared();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    // A decorated row of the status menu is as wide as its caption and the
    // marker and badges drawn after it.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

private:
    ScrollingMenuStyle();
};
