/*
 * Moves a cursor over bytes that the reader does not own, so they must outlive it and the spans it
 * hands out. The number reads and skip all go through take(), which checks before it moves;
 * together with the check in seek() this keeps the position within the size, so remaining() cannot
 * wrap. The kind is carried along only to choose the failure.
 */
#pragma once

#include "platform/picture/PictureFailure.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

using Bytes = std::span<const std::uint8_t>;

// Little-endian reads from a picture file, each checked against the bytes
// that are there: reading past the end makes the picture not valid.
class ByteReader {
public:
    ByteReader(Bytes bytes, PictureKind kind) : bytes_(bytes), kind_(kind) {}

    std::uint8_t u8() { return take(1)[0]; }
    std::uint16_t u16()
    {
        const Bytes b = take(2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t u32()
    {
        const Bytes b = take(4);
        // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a
        // signed int after 24 places.
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    Bytes take(std::size_t count)
    {
        // Compared with what remains, because position_ + count could wrap for a huge count.
        if (count > remaining())
            fail();
        const Bytes part = bytes_.subspan(position_, count);
        position_ += count;
        return part;
    }
    void skip(std::size_t count) { take(count); }
    void seek(std::size_t position)
    {
        // The end itself is a valid position; only the next read of a byte fails there.
        if (position > bytes_.size())
            fail();
        position_ = position;
    }

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool atEnd() const { return position_ == bytes_.size(); }
    Bytes bytes() const { return bytes_; }
    PictureKind kind() const { return kind_; }
    [[noreturn]] void fail() const { failInvalid(kind_); }

private:
    Bytes bytes_;
    std::size_t position_ = 0;
    PictureKind kind_;
};

} // namespace platform
