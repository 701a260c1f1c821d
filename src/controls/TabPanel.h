#pragma once

#include <QTabWidget>

// The program's tab panel; PanelChanged is raised with the new page's index.
class TabPanel : public QTabWidget {
    Q_OBJECT
public:
    explicit TabPanel(QWidget* parent = nullptr)
        : QTabWidget(parent)
    {
        connect(this, &QTabWidget::currentChanged, this, &TabPanel::PanelChanged);
    }

signals:
    void PanelChanged(int index);
};
