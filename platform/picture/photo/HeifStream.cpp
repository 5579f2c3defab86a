/*
 * Answers libheif's callbacks from a ByteSource, each callback casting its void pointer back to
 * the HeifStream. Seeks and reads share position_, which says where the next read starts. A read
 * reports success whatever happened and leaves the trouble in failure_ or cameShort_ for the owner
 * to ask about afterwards.
 */
#include "platform/picture/photo/HeifStream.h"

#include "platform/picture/photo/PhotoFile.h"

#include <algorithm>
#include <cstring>

namespace platform {

HeifStream::HeifStream(ByteSource& file)
    : file_(file), reader_{.reader_api_version = 1,
                           .get_position = positionOf,
                           .read = readInto,
                           .seek = seekTo,
                           .wait_for_file_size = reaches}
{}

void HeifStream::rethrowFailure() const
{
    if (failure_)
        std::rethrow_exception(failure_);
}

std::int64_t HeifStream::positionOf(void* stream)
{
    return static_cast<std::int64_t>(static_cast<HeifStream*>(stream)->position_);
}

int HeifStream::readInto(void* data, std::size_t size, void* stream)
{
    auto& self = *static_cast<HeifStream*>(stream);
    auto* to = static_cast<std::uint8_t*>(data);
    try {
        while (size > 0) {
            // The source may return less than asked, so the loop goes on from the advanced
            // position; an empty piece means the end.
            const Bytes piece = self.file_.read(self.position_, std::min(size, photoFilePiece));
            if (piece.empty()) {
                self.cameShort_ = true;
                break;
            }
            std::memcpy(to, piece.data(), piece.size());
            to += piece.size();
            size -= piece.size();
            self.position_ += piece.size();
        }
    } catch (...) {
        // The exception must not cross libheif's frames; a later one does not replace the first.
        if (!self.failure_)
            self.failure_ = std::current_exception();
    }
    // The position moves over the zeros too, as after a full read.
    if (size > 0) {
        std::memset(to, 0, size);
        self.position_ += size;
    }
    return 0;
}

int HeifStream::seekTo(std::int64_t position, void* stream)
{
    // A negative position becomes 0, as the unsigned cast would make it huge.
    static_cast<HeifStream*>(stream)->position_ = static_cast<std::uint64_t>(std::max<std::int64_t>(position, 0));
    return 0;
}

heif_reader_grow_status HeifStream::reaches(std::int64_t size, void* stream)
{
    const auto& self = *static_cast<HeifStream*>(stream);
    return size >= 0 && static_cast<std::uint64_t>(size) <= self.file_.size() ? heif_reader_grow_status_size_reached
                                                                              : heif_reader_grow_status_size_beyond_eof;
}

} // namespace platform
