#pragma once

#include "controls/MenuBarItem.h"

// An item of Help > Brenvik Apps: one of the maker's other installed
// applications, which choosing it opens.
class MakerAppMenuItem : public MenuBarItem {
    Q_OBJECT
public:
    // Its caption is the application's name as a menu caption ("&" doubled);
    // its entry is what it opens.
    MakerAppMenuItem(const QString& title, const QString& entryPath, QObject* parent = nullptr);

    // The bundle identifier of the application the item opens.
    QString BundleUID;

    QString EntryPath() const { return mEntryPath; }

    // Opens the application; false, so the choice goes on to the menu
    // handlers, of which these items have none.
    bool MenuItemSelected();

private:
    QString mEntryPath;
};
