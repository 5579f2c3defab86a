#pragma once

#include <QCursor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstddef>
#include <map>
#include <vector>

namespace platform {

// The application's table of pointers, indexed by small integers. Index 0 is
// the default arrow; the program adds its own from cursor resources.
class CursorTable {
public:
    void set(int index, const QCursor& cursor) { cursors_[index] = cursor; }
    // The pointer at an index; the default arrow for an index never set.
    QCursor at(int index) const;
    bool has(int index) const { return cursors_.count(index) != 0; }

private:
    std::map<int, QCursor> cursors_;
};

// A monochrome pointer in Qt's terms, rows top-down, a bit per pixel, the first pixel in the high bit: mask 0 is
// transparent; shape 1 is black where the mask is set and inverts where it is not.
struct CursorMasks {
    QSize size;
    std::vector<uchar> shape;
    std::vector<uchar> mask;
    QPoint hotSpot;

    // Clear masks of the size.
    CursorMasks(QSize pixels, QPoint hot);
    bool shapeAt(int x, int y) const { return (shape[byteOf(x, y)] & bitOf(x)) != 0; }
    bool maskAt(int x, int y) const { return (mask[byteOf(x, y)] & bitOf(x)) != 0; }
    void set(int x, int y, bool shapeSet, bool maskSet);

private:
    std::size_t byteOf(int x, int y) const { return static_cast<std::size_t>(y * ((size.width() + 7) / 8) + x / 8); }
    static uchar bitOf(int x) { return static_cast<uchar>(0x80u >> (x % 8)); }
};

// The pointer made of the two masks, as Qt draws it where the display can.
QCursor maskCursor(const CursorMasks& masks);

// Loads ":/cursors/NAME.cur" (a Windows cursor with a monochrome image) with its masks and hot spot, made
// as the current Application's display draws it (maskCursor() without one). Throws platform::Error when
// the resource is missing or not a cursor.
QCursor loadCursor(const QString& name);

} // namespace platform
