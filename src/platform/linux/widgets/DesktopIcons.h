#pragma once

#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QString>

namespace Platform::Linux {

// The icons the desktop shows: for a desktop entry its Icon key (a theme
// name or an absolute file), else the file's icon. Kept by path and change
// time, so an entry is read again only after it changed; an icon reads its
// entry and loads its picture only when it is first drawn.
class DesktopIcons {
public:
    QIcon IconForFile(const QString& path);

private:
    struct Cached {
        QDateTime Changed;
        QIcon Icon;
    };
    QHash<QString, Cached> mCache;
};

} // namespace Platform::Linux
