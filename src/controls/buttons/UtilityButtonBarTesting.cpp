/*
 * Puts a caller's function into the shared gTestGripPictures hook, replacing whichever one was
 * there before.
 */
#include "controls/buttons/UtilityButtonBarTesting.h"

#include "controls/buttons/UtilityButtonBarState.h"

namespace UtilityButtonBarTesting {

void SetGripPictures(std::function<std::pair<QImage, QImage>()> pictures)
{
    UtilityButtonBarDetail::gTestGripPictures = std::move(pictures);
}

} // namespace UtilityButtonBarTesting
