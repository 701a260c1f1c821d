#pragma once

#include <QImage>

#include <functional>
#include <utility>

namespace UtilityButtonBarDetail {

// Gives the grip picture in place of the project's; empty in the program.
extern std::function<std::pair<QImage, QImage>()> gTestGripPictures;

} // namespace UtilityButtonBarDetail
