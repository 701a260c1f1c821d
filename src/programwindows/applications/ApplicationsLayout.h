#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

// Where every control of the Menu Items window goes for a content size: the
// lists take what the 280-point inspector column and the margins leave, down
// to 400 by 220; the action bar sits under them; the inspector's controls
// stand on a fixed grid, the rows under each identifier moved down when it
// needs two lines. Frames are in content coordinates, keyed by control name.
namespace ApplicationsLayout {

QHash<QString, QRect> Frames(const QSize& content, int pinnedIdentifierHeight, int excludedIdentifierHeight);

// The value column's width, at which the identifiers are measured.
int ValueWidth(const QSize& content);

} // namespace ApplicationsLayout
