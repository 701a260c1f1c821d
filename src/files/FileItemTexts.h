#pragma once

#include <QString>

// Helpers on file items. This header: texts for people about file-system
// errors and sizes.
namespace FileItems {

// The explanation of a file-system error number: its first line, a blank
// line and the detail; a single line for a number it does not know.
QString RetrieveFolderItemErrMsg(qint64 errorNumber, bool firstLineOnly);

// A byte count as a size text ("1.5 KB", "512 bytes") in the user's locale.
// unitMode: 0 automatic decimal units, -1 automatic binary units, 1 bytes,
// 2 to 9 a fixed unit (KB, KiB, MB, MiB, GB, GiB, TB, TiB); any other gives "".
// keepDecimal keeps a decimal other than zero; without it the decimal is cut.
// A value of -1 gives "--".
QString FormatFileSize(double value, qint64 unitMode, bool keepDecimal);

} // namespace FileItems
