#pragma once

#include <QTabWidget>

// The program's tab panel; PanelChanged is raised with the new page's index.
class ApplicationTabPanelBVK : public QTabWidget {
    Q_OBJECT
public:
    explicit ApplicationTabPanelBVK(QWidget* parent = nullptr)
        : QTabWidget(parent)
    {
        connect(this, &QTabWidget::currentChanged, this, &ApplicationTabPanelBVK::PanelChanged);
    }

signals:
    void PanelChanged(int index);
};
