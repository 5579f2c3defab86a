#include "tests/e2e/harness/LoneXServer.h"

#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace e2e {

namespace {

// The fields of the XWD header that Xvfb writes before the frame buffer,
// 32-bit big-endian numbers.
enum XwdField : std::size_t {
    HeaderSize = 0,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    ColourCount = 19,
    FieldCount = 25,
};

std::uint32_t bigEndian(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The file's bytes at the offset, all of them or none.
bool readAt(int fd, void* into, std::size_t size, off_t offset)
{
    return ::pread(fd, into, size, offset) == static_cast<ssize_t>(size);
}

} // namespace

LoneXServer::LoneXServer()
    : server_(
          startXvfb({"-nolisten", "tcp", "-ac", "-fbdir", frameBuffer_.path().string(), "-screen", "0", "320x240x24"}))
{}

std::optional<std::uint32_t> LoneXServer::pixel(int x, int y) const
{
    const int fd = ::open((frameBuffer_.path() / "Xvfb_screen0").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::array<unsigned char, FieldCount * 4> header{};
    std::array<unsigned char, 4> value{};
    bool read = readAt(fd, header.data(), header.size(), 0);
    const auto field = [&](XwdField index) { return bigEndian(header.data() + index * 4); };
    // An XColor entry is 12 bytes; the pixels follow the colour map.
    read = read && field(BitsPerPixel) == 32 &&
           readAt(fd, value.data(), value.size(),
                  static_cast<off_t>(field(HeaderSize) + field(ColourCount) * 12 +
                                     static_cast<std::uint32_t>(y) * field(BytesPerLine) +
                                     static_cast<std::uint32_t>(x) * 4));
    ::close(fd);
    if (!read)
        return std::nullopt;
    // Byte order 0: the least significant byte first.
    const std::uint32_t pixel = field(ByteOrder) == 0 ? std::uint32_t{value[3]} << 24 | std::uint32_t{value[2]} << 16 |
                                                            std::uint32_t{value[1]} << 8 | value[0]
                                                      : bigEndian(value.data());
    return pixel & 0xFFFFFFu;
}

} // namespace e2e
