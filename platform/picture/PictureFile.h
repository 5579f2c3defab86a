#pragma once

#include "platform/picture/ByteSource.h"

#include <atomic>
#include <filesystem>
#include <string_view>
#include <memory>

namespace platform {

// A picture file, read with pread where the decoders ask, never mapped: a
// file that shrinks while it is read (rewritten in place by another program,
// on a network share) then gives short reads, which make the picture not
// valid, instead of faults that would kill the program.
//
// Throws FileOpenError(nameForMessages) when the file cannot be opened or is
// not a regular file. The open never blocks, so a picture swapped for a FIFO
// (or a device) fails instead of waiting for a writer for ever.
//
// Once `abandoned` (when given) is set, reads come back empty, as if the file
// had shrunk: a decode nobody waits for any more ends at its next read.
class PictureFile final : public ByteSource {
public:
    PictureFile(const std::filesystem::path& file, std::string_view nameForMessages,
                const std::atomic<bool>* abandoned = nullptr);
    ~PictureFile() override;
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    std::uint64_t size() const override { return size_; }
    Bytes read(std::uint64_t offset, std::size_t count) override;

private:
    int descriptor_ = -1;
    const std::atomic<bool>* abandoned_;
    std::uint64_t size_ = 0;
    // Left uninitialised: every read overwrites what it hands out.
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
};

} // namespace platform
