/*
 * Paints a small picture for each kind of drive in code, without image files. drivePicture() makes
 * a transparent pixmap and passes its painter to the drawing helper for that kind; a network drive
 * combines two helpers. The helpers set the pens and brushes they need and rely on fixed pixel
 * coordinates.
 */
#include "platform/widgets/DrivePictures.h"

#include <QPainter>

namespace platform {

namespace {
constexpr QRgb edge = qRgb(64, 64, 64);
constexpr QRgb casing = qRgb(192, 192, 192);

void drawFloppy(QPainter& painter)
{
    painter.setPen(QColor(edge));
    painter.setBrush(QColor(48, 64, 128));
    painter.drawRect(2, 0, 12, 13);
    painter.setBrush(QColor(casing));
    painter.drawRect(5, 0, 6, 4); // the shutter
    painter.setBrush(Qt::white);
    painter.drawRect(4, 7, 8, 6); // the label
}

// A rectangle drawn with a one-pixel pen covers one pixel more than its size, so the box fills
// rows top to top + 6. With top = 1 it ends at row 7, just above the cable, which starts at row 8.
void drawDiskBox(QPainter& painter, int top)
{
    painter.setPen(QColor(edge));
    painter.setBrush(QColor(casing));
    painter.drawRect(0, top, 15, 6);
    painter.setPen(QColor(0, 192, 0));
    painter.drawLine(2, top + 4, 3, top + 4); // the lamp
}

void drawCable(QPainter& painter)
{
    painter.setPen(QColor(edge));
    painter.drawLine(7, 8, 7, 11);
    painter.drawLine(2, 12, 13, 12);
    painter.setBrush(QColor(0, 96, 160));
    painter.drawRect(6, 11, 2, 2);
}

void drawDisc(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QColor(edge));
    painter.setBrush(QColor(216, 216, 232));
    painter.drawEllipse(1, 0, 13, 13);
    // A transparent brush paints nothing over the disc, so the inner circle shows as a ring only.
    painter.setBrush(Qt::transparent);
    painter.setPen(QColor(128, 128, 176));
    painter.drawEllipse(5, 4, 5, 5);
}

void drawChip(QPainter& painter)
{
    painter.setPen(QColor(edge));
    for (int x = 3; x <= 12; x += 3) {
        painter.drawLine(x, 1, x, 3);
        painter.drawLine(x, 10, x, 12);
    }
    // Drawn after the legs, so that the body covers their inner ends at rows 3 and 10.
    painter.setBrush(QColor(0, 128, 64));
    painter.drawRect(1, 3, 13, 7);
}
} // namespace

QPixmap drivePicture(DriveKind kind)
{
    QPixmap picture(drivePictureWidth, drivePictureHeight);
    // A new pixmap's contents are undefined, and the helpers leave parts of it unpainted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    switch (kind) {
    case DriveKind::Removable: drawFloppy(painter); break;
    case DriveKind::Fixed: drawDiskBox(painter, 4); break;
    case DriveKind::Network:
        drawDiskBox(painter, 1);
        drawCable(painter);
        break;
    case DriveKind::CdRom: drawDisc(painter); break;
    case DriveKind::RamDisk: drawChip(painter); break;
    }
    return picture;
}

} // namespace platform
