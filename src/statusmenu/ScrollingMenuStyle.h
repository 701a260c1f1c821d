#pragma once

#include <QProxyStyle>

// The application's style, except that a menu taller than its screen
// scrolls in one column. Qt otherwise breaks such a menu into columns that
// run off the screen's edge (a folder of 100 files, or many pins). Its check
// marks are outlined as the application's (ReadableIndicatorStyle).
class ScrollingMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    // One instance for every menu of the program, made at first use and
    // owned by the application object.
    static ScrollingMenuStyle* Shared();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    ScrollingMenuStyle();
};
