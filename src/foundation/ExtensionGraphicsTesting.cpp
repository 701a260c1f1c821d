/*
 * Converts a device pixel ratio to the nearest whole dpi, with ratio 1 as 72: ratio 2 gives 144.
 */
#include "foundation/ExtensionGraphicsTesting.h"

#include <cmath>

namespace ExtensionGraphicsTesting {

int Resolution(const QImage& picture)
{
    return static_cast<int>(std::lround(picture.devicePixelRatio() * 72.0));
}

} // namespace ExtensionGraphicsTesting
