#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Memory for a decoder that writes a whole image's rows in order, where each row is wanted only until it is passed
// on: the pages of the rows passed on go back to the system, so the image's address space is mapped but only a band
// of it is ever resident. Throws std::bad_alloc.
class PassedRows {
public:
    PassedRows(int width, int height);
    ~PassedRows();
    PassedRows(const PassedRows&) = delete;
    PassedRows& operator=(const PassedRows&) = delete;

    std::uint32_t* row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * width_; }
    std::uint8_t* bytes() const { return reinterpret_cast<std::uint8_t*>(pixels_); }
    std::size_t size() const { return length_; }

    // The rows above `y` are not wanted again.
    void passedUpTo(int y);

private:
    std::uint32_t* pixels_;
    std::size_t length_;
    int width_;
    std::size_t released_ = 0;
};

} // namespace platform
