#pragma once

#include "files/EncodedText.h"

#include <QFileInfo>

// Helpers on file items. This header: saving a text so that a failure never
// leaves a half-written file.
namespace FileItems {

// Writes the text (its byte-order mark first unless skipped; UTF-8 gets none)
// into a new file beside the destination that then takes the destination's
// place, keeping its owner, group and permissions. Until that moment the old
// file stays whole. A failure is shown with showErrors, else logged.
bool SaveInfoToFile(const QFileInfo& destination, const EncodedText& text, bool showErrors, bool skipByteOrderMark);
// The characters as UTF-8.
bool SaveInfoToFile(const QFileInfo& destination, const QString& text, bool showErrors, bool skipByteOrderMark);

// Puts the content of the temporary file in the destination's place in the
// same safe way, keeping the destination's owner, group and permissions, then
// removes the temporary file. A failure is logged with logOnly, else shown.
bool ApplyTempFile(const QFileInfo& temp, const QFileInfo& destination, bool logOnly);

} // namespace FileItems
