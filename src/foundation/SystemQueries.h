#pragma once

#include <QString>
#include <QVariant>

// Queries and small conversions of the shared library, free of windows.
namespace SystemQueries {

// The error number of every error the library raises itself.
inline constexpr int kLibraryErrorNumber = 13371337;

// 1 when the first version is higher, -1 when lower, 0 when the first three
// fields are equal. A field counts as the number it begins with; missing
// fields count as 0, fields after the third are ignored.
int CompareVersions(const QString& first, const QString& second);

// True when the running system is that version or newer.
bool IsAtLeastOSVersion(const QString& version);

// "major.minor.patch" of the running system; without numbersOnly the
// system's name, a space and those numbers.
QString GetSystemVersion(bool numbersOnly);

// The program's name as installed; "Vantrel" when none is found.
QString GetBundleName();

// Height in points of the panel along the top of the screen, fraction dropped.
int GetMenuBarHeight();

// The first of "Menlo", "Monaco", "Courier New", "Courier" that is installed,
// else the first installed font whose name holds "mono", else "System".
QString GetFixedWidthSystemFont();

// A new UUID as 32 hexadecimal digits, usable in a file name.
QString GenerateUUID();

bool IsSandboxed();

// The loose Boolean reading: empty, "false", "no", "off" (any case) and
// numeric zero are false; everything else is true.
bool CBool(const QVariant& value);

// Raises RuntimeException with the message and the library's error number.
[[noreturn]] void RaiseNewException(const QString& message);

int FixFontSize(const QString& fontName, int size);
QString LiteralAsString(const QString& text);

} // namespace SystemQueries
