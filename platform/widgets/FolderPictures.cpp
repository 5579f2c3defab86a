/*
 * Draws each folder picture afresh in code, from back to front: the folder's back comes first for
 * every kind, then what the kind adds. Later shapes cover earlier ones, so the order of the calls
 * makes the picture.
 */
#include "platform/widgets/FolderPictures.h"

#include <QPainter>
#include <QPolygon>

namespace platform {

namespace {
constexpr QRgb outline = qRgb(128, 96, 0);
constexpr QRgb back = qRgb(240, 200, 64);
constexpr QRgb front = qRgb(255, 232, 120);

void drawBack(QPainter& painter)
{
    painter.setPen(QColor(outline));
    painter.setBrush(QColor(back));
    // With a one-pixel pen an outlined rectangle covers one pixel more than its size each way:
    // this one spans x 1 to 6 and y 1 to 3.
    painter.drawRect(1, 1, 5, 2); // the tab
    painter.drawRect(1, 3, 13, 9);
}

void drawOpenFlap(QPainter& painter)
{
    painter.setPen(QColor(outline));
    painter.setBrush(QColor(front));
    painter.drawPolygon(QPolygon({QPoint(4, 6), QPoint(15, 6), QPoint(12, 12), QPoint(1, 12)}));
}

void drawSheet(QPainter& painter)
{
    painter.setPen(QColor(96, 96, 96));
    painter.setBrush(Qt::white);
    painter.drawRect(4, 0, 8, 8);
    painter.setPen(QColor(0, 0, 160));
    for (const int y : {2, 4})
        painter.drawLine(6, y, 10, y);
}
} // namespace

QPixmap folderPicture(FolderLineKind kind)
{
    QPixmap picture(folderPictureWidth, folderPictureHeight);
    // A new pixmap's contents are undefined, so it is cleared before drawing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawBack(painter);
    switch (kind) {
    case FolderLineKind::Closed:
        painter.setPen(QColor(front));
        painter.drawLine(2, 4, 13, 4); // a highlight along the closed lid
        break;
    case FolderLineKind::Current:
        drawSheet(painter);
        // Drawn after the sheet, whose rows 6 to 8 it partly hides, so the paper seems to stick
        // out of the folder.
        drawOpenFlap(painter);
        break;
    case FolderLineKind::Open: drawOpenFlap(painter); break;
    }
    return picture;
}

} // namespace platform
