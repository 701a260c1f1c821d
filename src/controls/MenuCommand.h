#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <optional>

// A command of the main menu bar: one for each item that carries one out.
// The item names name the menu's actions; everything past the menu speaks
// in these.
enum class MenuCommand {
    FileImportConfiguration,
    FileClose,
    Quit,
    EditUndo,
    EditCut,
    EditCopy,
    EditPaste,
    EditClear,
    EditSelectAll,
    EditFind,
    FindNext,
    FindPrevious,
    SpeechStartSpeaking,
    SpeechStopSpeaking,
    EditPreferences,
    ViewCustomizeToolbar,
    ToolbarViewIcons,
    ToolbarViewIconsText,
    ToolbarViewText,
    ToolbarViewSmall,
    ViewHideShowToolbar,
    WindowShowProcesses,
    WindowShowMenuItems,
    WindowMinimize,
    WindowZoom,
    WindowBringAlltoFront,
    HelpHelp,
    HelpReportaBug,
    HelpDebugLog,
    HelpReleaseNotes,
    HelpAbout,
    HelpCheckforUpdates,
};

inline size_t qHash(MenuCommand command, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(command), seed);
}

namespace MenuCommands {

// The command of the item of that name; none for a menu, a separator or a
// name the menu does not have.
std::optional<MenuCommand> FromItemName(QStringView itemName);

// The name of the item that carries the command.
QStringView ItemName(MenuCommand command);

} // namespace MenuCommands
