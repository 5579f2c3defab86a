#pragma once

#include "platform/picture/ByteReader.h"

#include <filesystem>
#include <span>
#include <string_view>

namespace platform {

// A file mapped read-only into memory, so that decoding touches only the
// pages it reads. Throws FileOpenError(nameForMessages) when the file cannot
// be opened or mapped (a folder, a device, no permission).
class MappedFile {
public:
    MappedFile(const std::filesystem::path& file, std::string_view nameForMessages);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    Bytes bytes() const { return {static_cast<const std::uint8_t*>(address_), size_}; }

    // Reads the bytes that the mapping shows at `at` into `into`, without
    // touching the mapping: scattered parts of a large file then cost neither
    // page faults nor resident pages. False when the file has become shorter.
    bool readAt(const std::uint8_t* at, std::span<std::uint8_t> into) const;

private:
    void release() noexcept;

    int descriptor_ = -1;
    void* address_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace platform
