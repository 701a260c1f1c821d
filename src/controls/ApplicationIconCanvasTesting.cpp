/*
 * Stores the given function in gTestPictures, replacing the one before it; an empty function
 * clears it.
 */
#include "controls/ApplicationIconCanvasTesting.h"

#include "controls/ApplicationIconCanvasState.h"

namespace ApplicationIconCanvasTesting {

void SetPictures(std::function<std::pair<QImage, QImage>()> pictures)
{
    ApplicationIconCanvasDetail::gTestPictures = std::move(pictures);
}

} // namespace ApplicationIconCanvasTesting
