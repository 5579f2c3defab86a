#pragma once

#include "platform/picture/ByteReader.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Where a picture's bytes come from: a file read piece by piece, or bytes already in memory. Decoders ask only for
// the parts they use, so a large file costs what is shown of it.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The size the source had when it was opened; a file may shrink since.
    virtual std::uint64_t size() const = 0;

    // Up to `count` bytes from `offset`: fewer where the source ends (or a
    // file has become shorter). The bytes stay valid until the next read.
    virtual Bytes read(std::uint64_t offset, std::size_t count) = 0;

    // Exactly `count` bytes from `offset`, or the kind's "not valid".
    Bytes readExactly(std::uint64_t offset, std::size_t count, PictureKind kind);
};

// Bytes in memory, handed out in place.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(Bytes bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    Bytes read(std::uint64_t offset, std::size_t count) override;

private:
    Bytes bytes_;
};

} // namespace platform
