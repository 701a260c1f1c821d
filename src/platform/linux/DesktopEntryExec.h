#pragma once

#include <QString>
#include <QStringList>

// The argument rules of a desktop entry's Exec key, on the value as it stands
// after the key file's own escapes ("\s", "\n", "\\") have been undone.
namespace Platform::Linux::DesktopEntryExec {

// One argument as the Exec value must carry it: quoted when it holds a
// reserved character (or is empty), with '%' doubled.
QString QuoteArgument(const QString& argument);

// Splits an Exec value into its arguments, undoing quotes and "%%". False for
// a value that cannot be split (an unterminated quote).
bool SplitArguments(const QString& value, QStringList& arguments);

} // namespace Platform::Linux::DesktopEntryExec
