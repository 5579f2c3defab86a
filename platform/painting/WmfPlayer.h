#pragma once

#include "platform/picture/metafile/WmfFile.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

namespace platform {

// Plays the records onto a painter whose device shows `visible` (in pixels of the picture drawn at `size`, its own
// size where empty): drawing objects, the window,
// lines, rectangles, ellipses, arcs, polygons, text and bitmaps, other records passed over. Parameters that do not
// fit, geometry out of all proportion or drawing past WmfBudget throw InvalidGraphic::metafileNotValid().
void playMetafile(const Metafile& metafile, QPainter& painter, const QRect& visible, QSize size = {});

// Draws `visible` onto a transparent image of that size, so the window's colour shows wherever it draws
// nothing. An empty part gives a null image, but the records are still played, so a broken one fails the load.
QImage drawMetafilePart(const Metafile& metafile, const QRect& visible, QSize size = {});

} // namespace platform
