#include "platform/picture/photo/HeifReader.h"

#include "platform/base/Limits.h"
#include "platform/picture/photo/ExifTags.h"
#include "platform/picture/photo/HeifMemory.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

#include <libheif/heif.h>

namespace platform {
namespace {

// The file's type box comes first, and is far smaller than this.
constexpr std::size_t brandBytes = 4096;

bool brandFits(const HeifLibrary& heif, Bytes data, PictureKind kind)
{
    const char* type = heif.get_file_mime_type(data.data(), static_cast<int>(data.size()));
    const std::string_view mime = type != nullptr ? type : "";
    if (kind == PictureKind::Avif)
        return mime == "image/avif" || mime == "image/avif-sequence";
    return mime == "image/heic" || mime == "image/heif" || mime == "image/heic-sequence" ||
           mime == "image/heif-sequence";
}

// RGB bytes (R, G, B) as 0xFFRRGGBB words.
void opaqueRgb(const std::uint8_t* rgb, int count, std::uint32_t* out)
{
    for (int i = 0; i < count; ++i, rgb += 3)
        out[i] = 0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
}

} // namespace

// libheif reports a file over its limits as a failed allocation too; a shrunk file decodes from zeros, not valid.
void HeifReader::check(const heif_error& error) const
{
    stream_->rethrowFailure();
    if (stream_->cameShort())
        failInvalid(kind_);
    if (error.code == heif_error_Memory_allocation_error && error.subcode != heif_suberror_Security_limit_exceeded)
        throw std::bad_alloc();
    if (error.code != heif_error_Ok)
        failInvalid(kind_);
}

HeifReader::HeifReader(ByteSource& file, PictureKind kind)
    : kind_(kind), heif_(kind), stream_(std::make_unique<HeifStream>(file)),
      context_(heif_.context_alloc(), heif_.context_free), handle_(nullptr, heif_.image_handle_release)
{
    if (context_ == nullptr)
        throw std::bad_alloc();
    if (file.size() > largestPhotoFileBytes ||
        !brandFits(heif_, file.read(0, static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), brandBytes))),
                   kind_))
        failInvalid(kind_);
    heif_.context_set_maximum_image_size_limit(context_.get(), largestPhotoSide);
    check(heif_.context_read_from_reader(context_.get(), &stream_->reader(), stream_.get(), nullptr));
    heif_image_handle* handle = nullptr;
    check(heif_.context_get_primary_image_handle(context_.get(), &handle));
    handle_.reset(handle);
    // The size as shown: libheif turns the image as the file says.
    shape_.width = heif_.image_handle_get_width(handle);
    shape_.height = heif_.image_handle_get_height(handle);
    checkPhotoSize(shape_.width, shape_.height, kind_);
    hasAlpha_ = heif_.image_handle_has_alpha_channel(handle) != 0;
    const int lumaBits = heif_.image_handle_get_luma_bits_per_pixel(handle);
    const int chromaBits = heif_.image_handle_get_chroma_bits_per_pixel(handle);
    // Three bytes a pixel where there is no alpha: libheif's conversion gives the same samples as for RGBA (checked
    // for 8-bit 4:2:0, 4:2:2 and 4:4:4), a quarter less memory beside the decoded planes.
    threeBytes_ = !hasAlpha_ && lumaBits > 0 && lumaBits <= 8 && chromaBits > 0 && chromaBits <= 8;
    decodeBytes_ = heifDecodeBytes(shape_.width, shape_.height, lumaBits, chromaBits, hasAlpha_);
    if (decodeBytes_ > largestHeifDecodeBytes)
        failInvalid(kind_);
    // libheif (1.15) allocates a grid image as large as its grid says, whatever size the file gives the
    // image: gigabytes for a file of a few hundred bytes. Its size limit holds the grid to the
    // image's larger side (it may be turned) plus one 64-pixel HEVC block.
    heif_.context_set_maximum_image_size_limit(context_.get(), std::max(shape_.width, shape_.height) + 64);
}

std::optional<LocalDateTime> HeifReader::dateTaken() const
{
    if (heif_.image_handle_get_list_of_metadata_block_IDs == nullptr ||
        heif_.image_handle_get_metadata_size == nullptr || heif_.image_handle_get_metadata == nullptr)
        return std::nullopt;
    heif_item_id id = 0;
    if (heif_.image_handle_get_list_of_metadata_block_IDs(handle_.get(), "Exif", &id, 1) != 1)
        return std::nullopt;
    const std::size_t size = heif_.image_handle_get_metadata_size(handle_.get(), id);
    if (size < 4 || size > largestHeifExifBytes)
        return std::nullopt;
    std::vector<std::uint8_t> block(size);
    if (heif_.image_handle_get_metadata(handle_.get(), id, block.data()).code != heif_error_Ok)
        return std::nullopt;
    // The block begins with the TIFF header's offset from the end of that offset, big-endian.
    const std::uint32_t offset = std::uint32_t{block[0]} << 24 | std::uint32_t{block[1]} << 16 |
                                 std::uint32_t{block[2]} << 8 | std::uint32_t{block[3]};
    if (offset > size - 4)
        return std::nullopt;
    return readTiffTags(Bytes(block).subspan(4 + offset)).dateTaken;
}

void HeifReader::decode(PhotoSink& sink)
{
    const PixelRect& part = sink.plan().source;
    if (part.isEmpty())
        return;
    reserveHeifDecode(decodeBytes_);
    heif_.context_set_max_decoding_threads(context_.get(), heifDecodingThreads(decodeBytes_));
    heif_image* decoded = nullptr;
    heif_error error{};
    try {
        error = decodeImage(&decoded);
    } catch (const std::system_error&) {
        // A thread that could not start (libheif throws it through its C interface): the cells on this thread.
        heif_.context_set_max_decoding_threads(context_.get(), 0);
        error = decodeImage(&decoded);
    }
    const std::unique_ptr<heif_image, decltype(&heif_image_release)> image(decoded, heif_.image_release);
    check(error);
    if (image == nullptr)
        failInvalid(kind_);
    int stride = 0;
    const std::uint8_t* plane = heif_.image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (plane == nullptr || heif_.image_get_width(image.get(), heif_channel_interleaved) != shape_.width ||
        heif_.image_get_height(image.get(), heif_channel_interleaved) != shape_.height)
        failInvalid(kind_);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(part.width));
    const RgbaConversion toPixels = threeBytes_ ? opaqueRgb : hasAlpha_ ? premultiplyRgba : opaqueRgba;
    const std::ptrdiff_t pixelBytes = threeBytes_ ? 3 : 4;
    sink.start(part.width, part.height);
    for (int y = part.y; y < part.y + part.height; ++y) {
        toPixels(plane + static_cast<std::ptrdiff_t>(y) * stride + pixelBytes * part.x, part.width, row.data());
        sink.put(row.data());
    }
}

heif_error HeifReader::decodeImage(heif_image** decoded) const
{
    return heif_.decode_image(handle_.get(), decoded, heif_colorspace_RGB,
                              threeBytes_ ? heif_chroma_interleaved_RGB : heif_chroma_interleaved_RGBA, nullptr);
}

} // namespace platform
