#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

// Template images: pictures whose colours are ignored and whose shape is
// drawn in the palette's text colour, so they follow light and dark themes.
namespace TemplateImage {

// The picture with every pixel in the colour, its transparency kept.
QImage Tinted(const QImage& picture, const QColor& color);

// An icon of the picture at its own resolution; a template picture is tinted
// in the application palette's text colour. A null picture gives a null icon.
QIcon Icon(const QImage& picture, bool isTemplate);

} // namespace TemplateImage
