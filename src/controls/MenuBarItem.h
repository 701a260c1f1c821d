#pragma once

#include <QAction>

// An item of the program's main menu bar. At every opening of the menu bar
// (and before a key equivalent is matched) an item that is not enabled
// automatically switches itself off; the code that serves it switches it
// back on for that opening with Enable. Main thread only.
class MenuBarItem : public QAction {
    Q_OBJECT
public:
    // The name of the action property that holds the automatic enabling.
    static constexpr char kAutoEnabledProperty[] = "AutoEnabled";

    explicit MenuBarItem(const QString& caption = QString(), QObject* parent = nullptr);

    // Whether the item keeps its enabled state between openings.
    bool AutoEnabled() const;
    void SetAutoEnabled(bool autoEnabled);

    // Switches the item on; writes nothing when it already is.
    void Enable();

    // The menu bar is about to be used: the rule above, then MenuBarSelected.
    void Event_MenuBarSelected();

signals:
    void MenuBarSelected();
};
