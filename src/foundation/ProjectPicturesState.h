#pragma once

#include <QHash>
#include <QImage>
#include <QString>

namespace ProjectPictures::Detail {

struct CachedPicture {
    bool Ran = false;
    QImage Cache;
};

// Every accessor's picture by accessor name, kept for the run.
QHash<QString, CachedPicture>& Caches();

} // namespace ProjectPictures::Detail
