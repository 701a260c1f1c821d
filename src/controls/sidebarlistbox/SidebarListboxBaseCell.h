#pragma once

#include <QString>

// One cell of a list box row as the base list keeps it: its text.
struct SidebarListboxBaseCell {
    QString Text;
};
