#pragma once

#include <QString>

// The few words of the program's texts that name a part of the desktop. The
// texts were first worded for macOS; on a Linux desktop each of these takes
// the place of the macOS word noted beside it, so every window says the same.
namespace PlatformWords {

// clang-format off
// macOS: "macOS"
inline QString OperatingSystem() { return QStringLiteral("Linux"); }

// macOS: "Mac", the user's computer
inline QString Computer() { return QStringLiteral("desktop"); }

// macOS: "menu bar", where the program's icon lives
inline QString MenuBar() { return QStringLiteral("system tray"); }

// macOS: "menu-bar icon"
inline QString MenuBarIcon() { return QStringLiteral("tray icon"); }

// macOS: "Login Items", the list of programs that open at login
inline QString StartupApplications() { return QStringLiteral("Startup Applications"); }

// macOS: "System Settings > General > Login Items"
inline QString StartupApplicationsSettings() { return QStringLiteral("your desktop's Startup Applications settings"); }

// macOS: "Applications", the folder programs are installed in
inline QString ApplicationsFolder() { return QStringLiteral("its install folder"); }

// macOS: "Finder"
inline QString FileManager() { return QStringLiteral("the file manager"); }

// macOS: "Dock"
inline QString Taskbar() { return QStringLiteral("taskbar"); }

// macOS: "Apple silicon", the ARM processors of the machine
inline QString ArmProcessor() { return QStringLiteral("ARM"); }

// macOS: "Reveal in Finder", the menu command that shows an item in its
// folder
inline QString ShowInFileManager() { return QStringLiteral("Show in File Manager"); }

// macOS: "Reveal", the same command on a button bar or toolbar
inline QString ShowInFolder() { return QStringLiteral("Show in Folder"); }

// macOS: "reveal(ed) in Finder", the same command in a sentence
inline QString ShownInFileManager() { return QStringLiteral("shown in the file manager"); }

// macOS: "application bundle", the item that is an application (its
// desktop entry here)
inline QString ApplicationBundle() { return QStringLiteral("desktop entry"); }

// One's own entry in the desktop's address book, where the report form takes
// a name and e-mail address from
inline QString ContactCard() { return QStringLiteral("address book entry"); }

// macOS: "Build", an application's build number; a Linux program has only
// its package's revision (Debian's after the dash, a Flatpak's commit)
inline QString BuildNumber() { return QStringLiteral("Revision"); }

// macOS: "Bundle ID", the identifier of an application (its desktop-file id)
inline QString ApplicationId() { return QStringLiteral("App ID"); }

// macOS: "Emoji & Symbols", the system's character viewer
inline QString CharacterPalette() { return QStringLiteral("Character Map"); }

// macOS: "System Settings > Notifications", where the user allows a
// program's notifications
inline QString NotificationSettings() { return QStringLiteral("your desktop's notification settings"); }

// macOS: "Console", where the system log is read
inline QString SystemLog() { return QStringLiteral("the system log"); }

// macOS: "startup disk", the disk the system runs from
inline QString SystemDisk() { return QStringLiteral("the system disk"); }

// macOS: "volume", a mounted disk
inline QString Volume() { return QStringLiteral("drive"); }

// macOS: "Activity Monitor", the desktop's program that lists processes
inline QString SystemMonitor() { return QStringLiteral("System Monitor"); }

// macOS: "Intel", the x86 processors of the machine
inline QString IntelProcessor() { return QStringLiteral("x86"); }

// macOS: "Control", "Option", "Shift" and "Command", the modifier keys of a
// shortcut; Command is the Super key here
inline QString ControlKey() { return QStringLiteral("Ctrl"); }
inline QString OptionKey() { return QStringLiteral("Alt"); }
inline QString ShiftKey() { return QStringLiteral("Shift"); }
inline QString CommandKey() { return QStringLiteral("Super"); }

// macOS: "Command, Option or Control", the keys a shortcut must hold one of
inline QString ShortcutModifiers()
{
    return CommandKey() + QStringLiteral(", ") + OptionKey() + QStringLiteral(" or ") + ControlKey();
}
// clang-format on

} // namespace PlatformWords
