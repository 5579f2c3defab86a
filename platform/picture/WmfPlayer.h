#pragma once

#include "platform/picture/WmfFile.h"

#include <QPainter>
#include <QRect>

namespace platform {

// Draws a metafile's records with QPainter onto a painter whose device shows
// the part `visible` of the picture (in picture pixels). Knows the common
// records: drawing objects, the window, lines, rectangles, ellipses, arcs,
// polygons, text and bitmaps; other records are passed over. A record whose
// parameters do not fit throws InvalidGraphic::metafileNotValid().
void playMetafile(const Metafile& metafile, QPainter& painter, const QRect& visible);

} // namespace platform
