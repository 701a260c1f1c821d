#pragma once

#include <QString>

// A kind of file a panel may offer: its name and its extensions text, one or
// more extensions separated by ";" (".txt;.log"; ".*" for every file).
struct FileType {
    QString Name;
    QString Extensions;
    QString UniformTypeIdentifier;
};
