/*
 * Gives every source an all-or-nothing read on top of its read(), and serves memory as views cut
 * short at the end.
 */
#include "platform/picture/ByteSource.h"

#include <algorithm>

namespace platform {

Bytes ByteSource::readExactly(std::uint64_t offset, std::size_t count, PictureKind kind)
{
    const Bytes bytes = read(offset, count);
    if (bytes.size() != count)
        failInvalid(kind);
    return bytes;
}

Bytes MemorySource::read(std::uint64_t offset, std::size_t count)
{
    // Checked first so that the subtraction below cannot wrap.
    if (offset >= bytes_.size())
        return {};
    return bytes_.subspan(static_cast<std::size_t>(offset), std::min<std::uint64_t>(count, bytes_.size() - offset));
}

} // namespace platform
