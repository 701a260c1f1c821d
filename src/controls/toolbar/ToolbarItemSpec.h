#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class DualPicture;

// One toolbar item described apart from any toolbar: the window builds a list
// of these and hands it to its ToolbarController, which turns each into an item
// of the window's toolbar and later finds it again by its identifier.
class ToolbarItemSpec {
public:
    // The kinds of item. The value is stored as given; no constructor checks it.
    enum StyleKind : qint64 {
        kPushButton = 0,
        kSeparator = 1,
        kToggleButton = 2,
        kDropDownMenu = 3,
        kButtonStyle4 = 4,
        kSpace = 5,
        kFlexibleSpace = 6,
    };

    ToolbarItemSpec() = default;
    ToolbarItemSpec(const QString& identifier, const QString& caption, const QVariant& tag,
                    const std::shared_ptr<DualPicture>& icon, qint64 style, bool enabled, bool pressed);
    // Also makes a 2x picture taller than 32 pixels measure 32 points, on the
    // caller's picture itself, so every holder of the pair sees it.
    ToolbarItemSpec(const QString& identifier, const QString& caption, const QVariant& tag,
                    const std::shared_ptr<DualPicture>& icon, const std::shared_ptr<DualPicture>& selectedIcon,
                    qint64 style, bool enabled, bool pressed);

    QString Identifier;
    QVariant Tag;
    QString Caption;
    bool Enabled = false;
    qint64 Style = kPushButton;
    std::shared_ptr<DualPicture> Icon;
    bool Pressed = false;
    std::shared_ptr<DualPicture> SelectedIcon;
    // Whether SelectedIcon is shown in place of Icon; set by the toolbar.
    bool Highlighted = false;
    bool IconIsTemplate = false;
};
