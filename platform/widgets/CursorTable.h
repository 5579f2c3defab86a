#pragma once

#include <QCursor>
#include <QString>

#include <map>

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

// Loads a cursor resource of the program (":/cursors/NAME.cur", a Windows
// cursor file with a monochrome image), keeping its masks and hot spot.
// Throws platform::Error when the resource is missing or not a cursor.
QCursor loadCursor(const QString& name);

} // namespace platform
