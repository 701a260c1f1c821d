#pragma once

#include <QImage>

#include <functional>
#include <utility>

namespace UtilityButtonBarTesting {
// Every grip paints these at one and at two pixels per point in place of the
// project's pictures; an empty function restores them.
void SetGripPictures(std::function<std::pair<QImage, QImage>()> pictures);
} // namespace UtilityButtonBarTesting
