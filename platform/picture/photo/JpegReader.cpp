#include "platform/picture/photo/JpegReader.h"

#include "platform/base/Limits.h"
#include "platform/picture/photo/ExifTags.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {
namespace {

constexpr std::size_t readBytes = 64 * 1024;
// Columns decoded beside a cropped part, so that the chroma upsampling at
// its edges has the neighbours it has in the whole picture: one iMCU.
constexpr int cropMargin = 16;
struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// Warnings are passed over, as a damaged but readable photo should show,
// except a file that ends early: libjpeg would fill the rest with grey.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jumpOut(info);
}

void silently(j_common_ptr) {}

// libjpeg calls the monitor as it reads the scans, a row of blocks at a time.
void limitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > largestJpegScans)
        jumpOut(info);
}

// Hands libjpeg the file a part at a time, through the byte source's checked
// reads. A failure of the source is kept and rethrown past libjpeg.
struct SourceManager {
    jpeg_source_mgr manager;
    ByteSource* file;
    std::uint64_t offset;
    std::exception_ptr failure;
};

SourceManager& sourceOf(j_decompress_ptr info) { return *reinterpret_cast<SourceManager*>(info->src); }

void startSource(j_decompress_ptr) {}
void endSource(j_decompress_ptr) {}

boolean fillBuffer(j_decompress_ptr info)
{
    SourceManager& source = sourceOf(info);
    Bytes part;
    try {
        part = source.file->read(source.offset, readBytes);
    } catch (...) {
        source.failure = std::current_exception();
    }
    if (part.empty())
        jumpOut(reinterpret_cast<j_common_ptr>(info));
    source.offset += part.size();
    source.manager.next_input_byte = part.data();
    source.manager.bytes_in_buffer = part.size();
    return TRUE;
}

void skipData(j_decompress_ptr info, long count)
{
    SourceManager& source = sourceOf(info);
    if (count <= 0)
        return;
    const auto bytes = static_cast<std::size_t>(count);
    if (bytes <= source.manager.bytes_in_buffer) {
        source.manager.next_input_byte += bytes;
        source.manager.bytes_in_buffer -= bytes;
        return;
    }
    source.offset += bytes - source.manager.bytes_in_buffer;
    source.manager.bytes_in_buffer = 0;
}

// An Adobe file stores CMYK inverted (0: full ink).
void cmykToArgb(const std::uint8_t* cmyk, int count, bool inverted, std::uint32_t* out)
{
    for (int x = 0; x < count; ++x, cmyk += 4) {
        const auto ink = [inverted](std::uint32_t value) { return inverted ? value : 255 - value; };
        const std::uint32_t k = ink(cmyk[3]);
        const auto channel = [&](std::uint32_t value) { return (ink(value) * k + 127) / 255; };
        out[x] = 0xFF000000u | channel(cmyk[0]) << 16 | channel(cmyk[1]) << 8 | channel(cmyk[2]);
    }
}

// A stored part at a DCT scale of eighths/8. A part of the picture is rounded inward, so that no scaled pixel
// holds anything from beyond it (it loses less than a scaled pixel at each edge); the whole stays whole.
PixelRect scaledPart(const PixelRect& part, unsigned eighths, int storedWidth, int storedHeight, int scaledWidth,
                     int scaledHeight)
{
    if (part == PixelRect{0, 0, storedWidth, storedHeight})
        return {0, 0, scaledWidth, scaledHeight};
    const auto down = [eighths](int at) { return static_cast<int>(std::int64_t{at} * eighths / 8); };
    const auto up = [eighths](int at) { return static_cast<int>((std::int64_t{at} * eighths + 7) / 8); };
    const int x = up(part.x);
    const int y = up(part.y);
    return {x, y, std::max(1, down(part.x + part.width) - x), std::max(1, down(part.y + part.height) - y)};
}

} // namespace

struct JpegReader::Session {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    SourceManager source{};
    jpeg_progress_mgr progress{};
    bool created = false;

    // Runs a libjpeg call; its error exit comes back here and leaves as an
    // exception. The call holds nothing that needs destroying.
    template <typename Call> void guard(Call call)
    {
        if (setjmp(errors.jump) != 0)
            fail();
        call();
    }

    [[noreturn]] void fail() const
    {
        if (source.failure)
            std::rethrow_exception(source.failure);
        if (errors.manager.msg_code == JERR_OUT_OF_MEMORY)
            throw std::bad_alloc();
        failInvalid(PictureKind::Jpeg);
    }

    ~Session()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

JpegReader::JpegReader(ByteSource& file) : session_(std::make_unique<Session>())
{
    Session& s = *session_;
    s.info.err = jpeg_std_error(&s.errors.manager);
    s.errors.manager.error_exit = jumpOut;
    s.errors.manager.emit_message = onMessage;
    s.errors.manager.output_message = silently;
    s.guard([&] { jpeg_create_decompress(&s.info); });
    s.created = true;
    s.info.mem->max_memory_to_use = largestJpegMemory;
    s.progress.progress_monitor = limitScans;
    s.info.progress = &s.progress;
    s.source.file = &file;
    s.source.manager.init_source = startSource;
    s.source.manager.fill_input_buffer = fillBuffer;
    s.source.manager.skip_input_data = skipData;
    s.source.manager.resync_to_restart = jpeg_resync_to_restart;
    s.source.manager.term_source = endSource;
    s.info.src = &s.source.manager;
    int header = 0;
    s.guard([&] {
        jpeg_save_markers(&s.info, JPEG_APP0 + 1, 0xFFFF);
        header = jpeg_read_header(&s.info, TRUE);
    });
    if (header != JPEG_HEADER_OK)
        failInvalid(PictureKind::Jpeg);
    checkPhotoSize(static_cast<int>(s.info.image_width), static_cast<int>(s.info.image_height), PictureKind::Jpeg);
    shape_.width = static_cast<int>(s.info.image_width);
    shape_.height = static_cast<int>(s.info.image_height);
    // Each tag from the first APP1 block that has it.
    for (jpeg_saved_marker_ptr marker = s.info.marker_list; marker != nullptr; marker = marker->next) {
        const ExifTags tags = readExifTags({marker->data, marker->data_length});
        if (shape_.orientation == Orientation::Normal)
            shape_.orientation = tags.orientation;
        if (!dateTaken_)
            dateTaken_ = tags.dateTaken;
    }
    switch (s.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB: s.info.out_color_space = JCS_EXT_BGRX; break;
    case JCS_CMYK:
    case JCS_YCCK: s.info.out_color_space = JCS_CMYK; break;
    default: failInvalid(PictureKind::Jpeg);
    }
}

JpegReader::~JpegReader() = default;

unsigned jpegEighths(const PhotoPlan& plan, int storedWidth, int storedHeight)
{
    if (!plan.scales() || plan.scalesUp())
        return 8;
    // Any M/8 (libjpeg-turbo scales by all of them): what is left for the area scaler is under M/(M-1) a side.
    const auto scaledSide = [](int side, unsigned eighths) {
        return static_cast<int>((std::int64_t{side} * eighths + 7) / 8);
    };
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        const PixelRect part = scaledPart(plan.source, eighths, storedWidth, storedHeight,
                                          scaledSide(storedWidth, eighths), scaledSide(storedHeight, eighths));
        if (part.width >= plan.outWidth && part.height >= plan.outHeight)
            return eighths;
    }
    return 8;
}

void JpegReader::decode(PhotoSink& sink)
{
    Session& s = *session_;
    const PhotoPlan& plan = sink.plan();
    if (plan.source.isEmpty())
        return;
    const unsigned eighths = jpegEighths(plan, shape_.width, shape_.height);
    s.info.scale_num = eighths;
    s.info.scale_denom = 8;
    s.guard([&] { jpeg_calc_output_dimensions(&s.info); });
    const PixelRect part = scaledPart(plan.source, eighths, shape_.width, shape_.height,
                                      static_cast<int>(s.info.output_width), static_cast<int>(s.info.output_height));
    const bool whole = part.width == static_cast<int>(s.info.output_width);
    const int first = whole ? 0 : std::max(0, part.x - cropMargin);
    const int end =
        whole ? part.width : std::min(static_cast<int>(s.info.output_width), part.x + part.width + cropMargin);
    auto left = static_cast<JDIMENSION>(first);
    auto width = static_cast<JDIMENSION>(end - first);
    const auto top = static_cast<JDIMENSION>(part.y);
    JDIMENSION skipped = 0;
    s.guard([&] {
        jpeg_start_decompress(&s.info);
        if (!whole)
            jpeg_crop_scanline(&s.info, &left, &width);
        if (top > 0)
            skipped = jpeg_skip_scanlines(&s.info, top);
    });
    if (skipped != top)
        failInvalid(PictureKind::Jpeg);
    const int firstColumn = part.x - static_cast<int>(left);
    const int columns = part.width;
    const int rows = part.height;
    const bool cmyk = s.info.out_color_space == JCS_CMYK;
    // Several rows a call, as many as libjpeg has ready: fewer calls through its layers.
    constexpr int rowsAtOnce = 16;
    std::vector<std::uint32_t> stored(static_cast<std::size_t>(width) * static_cast<std::size_t>(rowsAtOnce));
    std::vector<JSAMPROW> rowPointers;
    for (int r = 0; r < rowsAtOnce; ++r)
        rowPointers.push_back(reinterpret_cast<JSAMPROW>(stored.data() + static_cast<std::ptrdiff_t>(r) * width));
    sink.start(columns, rows);
    for (int y = 0; y < rows;) {
        const auto wanted = static_cast<JDIMENSION>(std::min(rowsAtOnce, rows - y));
        JDIMENSION read = 0;
        s.guard([&] { read = jpeg_read_scanlines(&s.info, rowPointers.data(), wanted); });
        if (read == 0)
            failInvalid(PictureKind::Jpeg);
        for (JDIMENSION r = 0; r < read; ++r) {
            // Four bytes a pixel in and out: converted in place.
            auto* row = reinterpret_cast<std::uint32_t*>(rowPointers[r]);
            if (cmyk)
                cmykToArgb(rowPointers[r], static_cast<int>(width), s.info.saw_Adobe_marker != 0, row);
            sink.put(row + firstColumn);
        }
        y += static_cast<int>(read);
    }
}

} // namespace platform
