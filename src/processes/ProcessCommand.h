#pragma once

#include <QString>

#include <optional>

// A command on process rows. Menus and toolbars name it by a word; the word
// is read once, where it comes in.
enum class ProcessCommand { Information, CopyPID, Sample, Reveal, Open, Hide, Show, Relaunch, Quit, ForceQuit };

namespace ProcessCommands {
// The command a word names, in any case; none for another word.
std::optional<ProcessCommand> FromWord(const QString& word);
// The command's word in lower case, as the application actions take it.
QString Word(ProcessCommand command);
} // namespace ProcessCommands
