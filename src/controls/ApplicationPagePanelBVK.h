#pragma once

#include <QStackedWidget>

// A panel of pages of which one is shown at a time; transparent.
class ApplicationPagePanelBVK : public QStackedWidget {
    Q_OBJECT
public:
    explicit ApplicationPagePanelBVK(QWidget* parent = nullptr)
        : QStackedWidget(parent)
    {
    }
};
