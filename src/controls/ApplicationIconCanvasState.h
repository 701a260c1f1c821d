#pragma once

#include <QImage>

#include <functional>
#include <utility>

namespace ApplicationIconCanvasDetail {

// Gives the icon in place of the project's pictures; empty in the program.
extern std::function<std::pair<QImage, QImage>()> gTestPictures;

} // namespace ApplicationIconCanvasDetail
