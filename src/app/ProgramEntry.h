#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// The glue that runs before the event loop: the application object with its
// version data and menu bar, the file types and the menu handlers.
namespace ProgramEntry {

// Answers --help and --version on standard output and refuses what the
// program does not take on standard error, before any application object,
// display or single-instance check exists. Returns the exit code when the
// run ends there (0 for an answer, 2 for a refusal), nothing to go on.
std::optional<int> AnswerCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The same on the process's own arguments and standard streams.
std::optional<int> AnswerCommandLine(int argc, char** argv);

// In order: the file types, the application object, its menu handlers.
// Runs once, before the event loop.
void EarlyStartup();

// Builds the program's file types.
void InitFileTypes();

// Gives the application object (made by the caller) its version data and
// installs the main menu bar.
void NewAppInstance();

// Binds the application-level menu commands to the application object's
// handlers, one command each.
void ApplicationAddMenuHandlers();

// After the event loop, with the quit steps done: when a worker was let go
// still running, the process ends here, before anything it may still use is
// torn down. Returns the exit code when the run ends normally.
int FinishRun(int code);

} // namespace ProgramEntry
