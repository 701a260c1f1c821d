/*
 * Translates between menu item names and command values through one constant table. Both
 * directions scan the same rows from the top, so a pair is written down once and the two functions
 * cannot disagree. A name without a row gives no command, and a command without a row gives an
 * empty name.
 */
#include "controls/MenuCommand.h"

#include <QString>

namespace {

// Item points at a string literal, which lives as long as the program, so views made from it never
// dangle.
struct NamedCommand {
    MenuCommand Command;
    const char16_t* Item;
};

// Each command and each name stands in one row only; with a duplicate, the scans would find just
// the first. A new enumerator needs a row here, as the compiler does not check that the table is
// complete.
constexpr NamedCommand kCommands[] = {
    {.Command = MenuCommand::FileImportConfiguration, .Item = u"FileImportConfiguration"},
    {.Command = MenuCommand::FileClose, .Item = u"FileClose"},
    {.Command = MenuCommand::Quit, .Item = u"Quit"},
    {.Command = MenuCommand::EditUndo, .Item = u"EditUndo"},
    {.Command = MenuCommand::EditCut, .Item = u"EditCut"},
    {.Command = MenuCommand::EditCopy, .Item = u"EditCopy"},
    {.Command = MenuCommand::EditPaste, .Item = u"EditPaste"},
    {.Command = MenuCommand::EditClear, .Item = u"EditClear"},
    {.Command = MenuCommand::EditSelectAll, .Item = u"EditSelectAll"},
    {.Command = MenuCommand::EditFind, .Item = u"EditFind"},
    {.Command = MenuCommand::FindNext, .Item = u"FindNext"},
    {.Command = MenuCommand::FindPrevious, .Item = u"FindPrevious"},
    {.Command = MenuCommand::SpeechStartSpeaking, .Item = u"SpeechStartSpeaking"},
    {.Command = MenuCommand::SpeechStopSpeaking, .Item = u"SpeechStopSpeaking"},
    {.Command = MenuCommand::EditPreferences, .Item = u"EditPreferences"},
    {.Command = MenuCommand::ViewCustomizeToolbar, .Item = u"ViewCustomizeToolbar"},
    {.Command = MenuCommand::ToolbarViewIcons, .Item = u"ToolbarViewIcons"},
    {.Command = MenuCommand::ToolbarViewIconsText, .Item = u"ToolbarViewIconsText"},
    {.Command = MenuCommand::ToolbarViewText, .Item = u"ToolbarViewText"},
    {.Command = MenuCommand::ToolbarViewSmall, .Item = u"ToolbarViewSmall"},
    {.Command = MenuCommand::ViewHideShowToolbar, .Item = u"ViewHideShowToolbar"},
    {.Command = MenuCommand::WindowShowProcesses, .Item = u"WindowShowProcesses"},
    {.Command = MenuCommand::WindowShowMenuItems, .Item = u"WindowShowMenuItems"},
    {.Command = MenuCommand::WindowMinimize, .Item = u"WindowMinimize"},
    {.Command = MenuCommand::WindowZoom, .Item = u"WindowZoom"},
    {.Command = MenuCommand::WindowBringAlltoFront, .Item = u"WindowBringAlltoFront"},
    {.Command = MenuCommand::HelpHelp, .Item = u"HelpHelp"},
    {.Command = MenuCommand::HelpReportaBug, .Item = u"HelpReportaBug"},
    {.Command = MenuCommand::HelpDebugLog, .Item = u"HelpDebugLog"},
    {.Command = MenuCommand::HelpReleaseNotes, .Item = u"HelpReleaseNotes"},
    {.Command = MenuCommand::HelpAbout, .Item = u"HelpAbout"},
    {.Command = MenuCommand::HelpCheckforUpdates, .Item = u"HelpCheckforUpdates"},
};

} // namespace

namespace MenuCommands {

std::optional<MenuCommand> FromItemName(QStringView itemName)
{
    for (const NamedCommand& row : kCommands) {
        // The comparison is exact and minds letter case: "EditCopy" gives EditCopy, while
        // "editcopy" runs through every row and ends at nullopt.
        if (itemName == QStringView(row.Item)) {
            return row.Command;
        }
    }
    return std::nullopt;
}

QStringView ItemName(MenuCommand command)
{
    for (const NamedCommand& row : kCommands) {
        if (row.Command == command) {
            // The view refers to the table's literal, so the caller may keep it without copying.
            return QStringView(row.Item);
        }
    }
    return {};
}

} // namespace MenuCommands
