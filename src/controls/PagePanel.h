#pragma once

#include <QStackedWidget>

// A panel of pages of which one is shown at a time; transparent.
class PagePanel : public QStackedWidget {
    Q_OBJECT
public:
    explicit PagePanel(QWidget* parent = nullptr)
        : QStackedWidget(parent)
    {
    }
};
