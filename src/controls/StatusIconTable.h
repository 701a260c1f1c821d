#pragma once

#include "controls/ListKeyboard.h"

#include <QTableWidget>

// The gallery of menu-bar icons in the Preferences window: a plain table of
// the program's own class.
class StatusIconTable : public QTableWidget {
    Q_OBJECT
public:
    explicit StatusIconTable(QWidget* parent = nullptr)
        : QTableWidget(parent)
    {
        ListKeyboard::Install(this);
    }
};
