#pragma once

#include "platform/picture/ByteSource.h"

#include <algorithm>
#include <memory>

namespace fuzzing {

// Hands out each read from a copy of its own, as a file does, so that a
// decoder that keeps a part past the next read, or reads past the part it
// asked for, trips the address sanitizer.
class CopiedSource final : public platform::ByteSource {
public:
    explicit CopiedSource(platform::Bytes data) : data_(data) {}
    std::uint64_t size() const override { return data_.size(); }
    platform::Bytes read(std::uint64_t offset, std::size_t count) override
    {
        const platform::Bytes part = platform::MemorySource(data_).read(offset, count);
        copy_ = std::make_unique<std::uint8_t[]>(part.size());
        std::copy(part.begin(), part.end(), copy_.get());
        return {copy_.get(), part.size()};
    }

private:
    platform::Bytes data_;
    std::unique_ptr<std::uint8_t[]> copy_;
};

} // namespace fuzzing
