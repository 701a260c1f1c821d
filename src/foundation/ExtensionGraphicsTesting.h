#pragma once

#include <QImage>

namespace ExtensionGraphicsTesting {
// The picture's resolution in dots per inch, from its device pixel ratio.
int Resolution(const QImage& picture);
} // namespace ExtensionGraphicsTesting
