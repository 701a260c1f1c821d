#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <optional>

// The location forms a file reference keeps beside its bookmark, and their
// readers. A reader gives none for a text that names no place.
namespace FileLocationTexts {

// "file:///home/al/My%20File.txt"
QString URLPath(const QFileInfo& item);
// "/home/al/My\ File.txt"
QString ShellPath(const QFileInfo& item);
// The item's place relative to the program's executable, and its absolute path.
QByteArray SaveInfo(const QFileInfo& item);

std::optional<QFileInfo> FromURLPath(const QString& text);
std::optional<QFileInfo> FromShellPath(const QString& text);
std::optional<QFileInfo> FromNativePath(const QString& text);
// Also takes a plain path, relative to the program's executable.
QFileInfo FromSaveInfo(const QByteArray& data);

} // namespace FileLocationTexts
