#pragma once

#include "platform/base/FileIdentity.h"
#include "platform/picture/ByteSource.h"

#include <atomic>
#include <filesystem>
#include <string_view>
#include <memory>
#include <optional>

namespace platform {

// Read with pread, never mapped: a file that shrinks mid-read gives short reads (not valid), not a fatal fault.
// Throws FileOpenError(nameForMessages) unless it opens as a regular file; the open never blocks, so a FIFO fails
// at once. Once `abandoned` is set, reads come back empty: a decode nobody waits for ends at its next read.
class PictureFile final : public ByteSource {
public:
    PictureFile(const std::filesystem::path& file, std::string_view nameForMessages,
                const std::atomic<bool>* abandoned = nullptr);
    ~PictureFile() override;
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    std::uint64_t size() const override { return size_; }
    Bytes read(std::uint64_t offset, std::size_t count) override;
    // The file as it was opened, to tell later whether it changed since.
    const std::optional<FileIdentity>& identity() const { return identity_; }

private:
    int descriptor_ = -1;
    const std::atomic<bool>* abandoned_;
    std::uint64_t size_ = 0;
    std::optional<FileIdentity> identity_;
    // Left uninitialised: every read overwrites what it hands out.
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
};

} // namespace platform
