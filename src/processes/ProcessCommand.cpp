/*
 * Turns words into process commands and back by scanning one table, so both directions agree.
 */
#include "processes/ProcessCommand.h"

#include <array>
#include <utility>

namespace {

// clang-format off
constexpr std::array<std::pair<ProcessCommand, const char*>, 10> kProcessCommandWords = {{
    {ProcessCommand::Information, "information"}, {ProcessCommand::CopyPID, "copypid"},
    {ProcessCommand::Sample, "sample"},           {ProcessCommand::Reveal, "reveal"},
    {ProcessCommand::Open, "open"},               {ProcessCommand::Hide, "hide"},
    {ProcessCommand::Show, "show"},               {ProcessCommand::Relaunch, "relaunch"},
    {ProcessCommand::Quit, "quit"},               {ProcessCommand::ForceQuit, "forcequit"},
}};
// clang-format on

} // namespace

namespace ProcessCommands {

std::optional<ProcessCommand> FromWord(const QString& word)
{
    for (const auto& [command, text] : kProcessCommandWords) {
        // Case is ignored here, so "CopyPID" finds the same row as "copypid"; Word gives back only
        // the lower-case form.
        if (word.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            return command;
        }
    }
    return std::nullopt;
}

QString Word(ProcessCommand command)
{
    for (const auto& [known, text] : kProcessCommandWords) {
        if (known == command) {
            return QString::fromLatin1(text);
        }
    }
    // All ten commands have a row, so only a value outside the table gets here, such as a new
    // enumerator without a row.
    return QString();
}

} // namespace ProcessCommands
