#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>

// Helpers on file items (a QFileInfo; an empty path stands for none). This
// header: file names, sub folders, the support folder, temporary items.
namespace FileItems {

// In bytes of the name as the file system stores it (UTF-8), not in characters.
inline constexpr int kLongestFileName = 255;

// The name's last extension, with its dot when includeDot; "" when it has
// none (".profile" has none).
QString FileExtension(const QString& name, bool includeDot);

// The name without its last extension.
QString FileNameWithoutExtension(const QString& name);

// The name with its extension replaced by the ending (which carries its own
// dot), the part before the ending cut so that it stays within 255 bytes.
QString FileNameWithNewExtension(const QString& name, const QString& ending);

// Every ":", "/" and "\" replaced by "_".
QString CleanFileName(const QString& text);

// Walks from the base through the names. The item reached is returned when the
// folder that would hold it exists (the item itself need not); none when a
// name cannot be a child or a folder on the way is missing. With createMissing
// the folders on the way are made; the last item is never made or checked.
QFileInfo GetSubFolderItem(const QFileInfo& base, const QStringList& names);
QFileInfo GetSubFolderItem(bool createMissing, const QFileInfo& base, const QStringList& names);

// An item of the program's own: in its support folder (the folder named by the
// bundle identifier in the user's data folder), or among the program's
// resources and, failing that, next to the program. Creating inside the
// program raises UnsupportedFormatException.
QFileInfo GetLocalSupportFile(bool createMissing, bool inSupportFolder, const QStringList& names);

// An item that did not exist when it was chosen, named "BVKTemp-", 20 random
// lower-case letters or digits and the cleaned name. It lies in the folder
// given, else in the user's private temporary folder; none when that folder
// is unusable. With createFile the item is made empty, exclusively, readable
// and writable by the user alone. A long name is cut to fit, keeping its
// extension. None, with a sentence in the debug log, when no free name was
// found after a bounded number of tries or the item could not be made.
QFileInfo GetTempFolderItem(bool createFile, const QString& name, const QFileInfo& folder = QFileInfo());

namespace Detail {
// The longest start of the text that takes at most maxBytes in UTF-8, cut
// between characters.
QString LeftBytes(const QString& text, qsizetype maxBytes);
// The name cut to maxBytes, keeping its extension when that leaves room.
QString FitFileName(const QString& name, qsizetype maxBytes);
// GetTempFolderItem with the random part drawn from the source.
QFileInfo TempFolderItem(bool createFile, const QString& name, const QFileInfo& folder,
                         const std::function<QString()>& randomPart);
} // namespace Detail

} // namespace FileItems
