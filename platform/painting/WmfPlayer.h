#pragma once

#include "platform/picture/metafile/WmfFile.h"

#include <QImage>
#include <QPainter>
#include <QRect>

namespace platform {

// Draws a metafile's records with QPainter onto a painter whose device shows
// the part `visible` of the picture (in picture pixels). Knows the common
// records: drawing objects, the window, lines, rectangles, ellipses, arcs,
// polygons, text and bitmaps; other records are passed over. A record whose
// parameters do not fit throws InvalidGraphic::metafileNotValid().
// A record whose geometry is out of all proportion, or a file whose drawing
// costs more than its picture can show (WmfBudget), throws the same.
void playMetafile(const Metafile& metafile, QPainter& painter, const QRect& visible);

// Draws the part `visible` of a metafile onto a transparent image of that
// size, so the window's colour shows wherever it draws nothing. An empty part
// gives a null image; the records are played all the same, so that a broken
// one fails the load.
QImage drawMetafilePart(const Metafile& metafile, const QRect& visible);

} // namespace platform
