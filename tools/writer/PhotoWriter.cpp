/*
 * Encodes pictures as JPEG, PNG, WebP, GIF and HEIF, returning each file as a string of bytes. The
 * pixels come from a callback asked for coordinates, as 0xAARRGGBB or, for GIF, as colour indices.
 * Most encoders set up a library, feed it rows or a whole buffer, copy its output and release it;
 * library errors become exceptions. Three forms are put together by hand: JPEG files with repeated
 * scans, GIF files of one colour, and HEIF grids that show one coded tile in every cell. The EXIF
 * block is built once for JPEG and HEIF.
 */
#include "tools/writer/PhotoWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <spng.h>
#include <webp/encode.h>

namespace platform {
namespace {

// The cast keeps the low eight bits after the shift: 16 selects red, 8 green, 0 blue and 24 alpha.
std::uint8_t channel(std::uint32_t argb, int shift) { return static_cast<std::uint8_t>(argb >> shift); }

// Rows of R, G, B (and A) bytes.
std::vector<std::uint8_t> rgbBytes(int width, int height, const PhotoPixelSource& pixel, bool alpha)
{
    const int components = alpha ? 4 : 3;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                  static_cast<std::size_t>(components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            bytes.push_back(channel(p, 16));
            bytes.push_back(channel(p, 8));
            bytes.push_back(channel(p, 0));
            if (alpha)
                bytes.push_back(channel(p, 24));
        }
    }
    return bytes;
}

// The TIFF structure of an EXIF block: a first image directory with the Orientation tag (when not 0) and, with a
// date, the pointer to an Exif directory holding DateTimeOriginal.
std::string tiffBlock(int orientation, const std::string& dateTaken, bool bigEndian)
{
    std::string block;
    // The one place where byte order matters: 42 in two bytes is 2A 00 for "II" and 00 2A for
    // "MM".
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            block.push_back(static_cast<char>(value >> shift));
        }
    };
    // Must equal the number of entries written below, or a reader takes the wrong bytes for the
    // next-directory offset. XResolution is there in any case, hence the 1.
    const std::uint32_t entries = 1 + (orientation != 0 ? 1 : 0) + (dateTaken.empty() ? 0 : 1);
    // Offsets count from the start of this block: 8 bytes of header, a 2-byte count, 12 per entry
    // and a 4-byte next offset. With orientation and date there are three entries, so the Exif
    // directory is at 50.
    const std::uint32_t exifDirectory = 8 + 2 + 12 * entries + 4;
    block += bigEndian ? "MM" : "II";
    put(42, 2);
    put(8, 4); // the directory right after the header
    put(entries, 2);
    put(0x011A, 2); // XResolution, RATIONAL, its value elsewhere (not read)
    put(5, 2);
    put(1, 4);
    put(0, 4);
    if (orientation != 0) {
        put(0x0112, 2); // Orientation, SHORT, one value
        put(3, 2);
        put(1, 4);
        // A SHORT sits at the front of its 4-byte value field, in either byte order, so it is
        // written as two bytes and then filled up with two zeros.
        put(static_cast<std::uint32_t>(orientation), 2);
        put(0, 2);
    }
    if (!dateTaken.empty()) {
        put(0x8769, 2); // the Exif directory's offset, LONG
        put(4, 2);
        put(1, 4);
        put(exifDirectory, 4);
    }
    put(0, 4); // no next directory
    if (!dateTaken.empty()) {
        put(1, 2);
        put(0x9003, 2); // DateTimeOriginal, ASCII with its closing zero, after the directory
        put(2, 2);
        put(static_cast<std::uint32_t>(dateTaken.size() + 1), 4);
        // The text follows this one-entry directory, 2 + 12 + 4 bytes after its start: at 68 when
        // the directory is at 50.
        put(exifDirectory + 2 + 12 + 4, 4);
        put(0, 4);
        block += dateTaken;
        block.push_back('\0');
    }
    return block;
}

struct JpegErrorExit {
    jpeg_error_mgr manager;
};

// libjpeg's own error_exit ends the process, and a replacement must not return to the library;
// throwing meets both needs.
[[noreturn]] void throwJpegError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(message);
}

// The segments of a JPEG file in order: where each marker starts, and where
// it ends, with the entropy-coded data after a start of scan.
struct JpegSegment {
    // Offset of the marker's 0xFF byte; end is one past the segment, where the next one starts.
    std::size_t start;
    std::size_t end;
    unsigned char marker;
};

std::vector<JpegSegment> jpegSegments(const std::string& file)
{
    std::vector<JpegSegment> segments;
    std::size_t at = 2; // after the start of image
    while (at + 1 < file.size()) {
        const auto marker = static_cast<unsigned char>(file[at + 1]);
        // End of image carries no length field, so it is recorded as two bytes and the walk stops.
        if (marker == 0xD9) {
            segments.push_back({at, at + 2, marker});
            break;
        }
        // The length is big-endian and counts its own two bytes but not the marker: a length of 17
        // makes a segment of 19 bytes. A file cut off here makes at() throw.
        const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(file.at(at + 2))) << 8 |
                                   static_cast<unsigned char>(file.at(at + 3));
        std::size_t end = at + 2 + length;
        // The length of a start of scan covers only its header; the coded data after it has no
        // stated size and must be searched. The 0xF8 mask matches the restart markers 0xD0 to
        // 0xD7.
        if (marker == 0xDA) {
            // Coded data runs to the next marker that is neither a stuffed
            // zero nor a restart.
            while (end + 1 < file.size() && !(file[end] == '\xFF' && file[end + 1] != '\0' &&
                                              (static_cast<unsigned char>(file[end + 1]) & 0xF8) != 0xD0))
                ++end;
        }
        segments.push_back({at, end, marker});
        at = end;
    }
    return segments;
}

// The last scan and the tables written just before it, copied in before
// the end of image.
std::string withLastScanRepeated(const std::string& file, int copies)
{
    const std::vector<JpegSegment> segments = jpegSegments(file);
    // Ends up one past the index of the last start of scan, so 0 means that none was found.
    std::size_t last = segments.size();
    while (last > 0 && segments[last - 1].marker != 0xDA)
        --last;
    if (last == 0)
        throw std::runtime_error("a JPEG file without a scan");
    // Walks back over the Huffman tables directly before the scan, so that each copy brings its
    // own tables.
    std::size_t first = last - 1;
    while (first > 0 && segments[first - 1].marker == 0xC4)
        --first;
    const std::size_t from = segments[first].start;
    const std::size_t to = segments[last - 1].end;
    std::string repeated = file.substr(0, to);
    for (int i = 0; i < copies; ++i)
        repeated += file.substr(from, to - from);
    // Whatever followed the last scan, end of image included, now follows the copies; three copies
    // raise jpegScanCount by three.
    return repeated + file.substr(to);
}

} // namespace

int jpegScanCount(const std::string& file)
{
    int scans = 0;
    for (const JpegSegment& segment : jpegSegments(file))
        scans += segment.marker == 0xDA ? 1 : 0;
    return scans;
}

// The order of the libjpeg calls matters: colour space before defaults, defaults before the
// settings that change them, all settings before the start, and the EXIF marker between the start
// and the first row.
std::string encodeJpeg(int width, int height, const PhotoPixelSource& pixel, const JpegOptions& options)
{
    // The encoder is ours and only ever throws from its own error exit, which
    // the C library calls from frames built with unwind tables on Debian.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which may already report an error through it.
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throwJpegError;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates and enlarges the buffer itself; buffer and size are final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = options.grayscale ? 1 : options.cmyk ? 4 : 3;
    info.in_color_space = options.grayscale ? JCS_GRAYSCALE : options.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    // For colour input the default stores chroma at half resolution both ways by giving luma the
    // factors 2 x 2; 1 x 1 keeps full chroma. Grayscale has no chroma to keep.
    if (!options.grayscale && !options.subsampled) {
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    if (options.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    if (options.orientation != 0 || !options.dateTaken.empty()) {
        // The explicit length 6 keeps the two zero bytes, which would otherwise end the string
        // after "Exif".
        const std::string exif =
            std::string("Exif\0\0", 6) + tiffBlock(options.orientation, options.dateTaken, options.bigEndianExif);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          static_cast<unsigned>(exif.size()));
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(info.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            if (options.grayscale) {
                // Grey is taken from the green byte alone, so a source should give equal channels
                // if its grey is to be exact.
                row[static_cast<std::size_t>(x)] = channel(p, 8);
                continue;
            }
            if (options.cmyk) {
                // Inverted: 255 is no ink, so cyan, magenta and yellow are
                // the red, green and blue left, and black is none.
                std::uint8_t* to = row.data() + static_cast<std::size_t>(x) * 4;
                to[0] = channel(p, 16);
                to[1] = channel(p, 8);
                to[2] = channel(p, 0);
                to[3] = 255;
                continue;
            }
            row[static_cast<std::size_t>(x) * 3] = channel(p, 16);
            row[static_cast<std::size_t>(x) * 3 + 1] = channel(p, 8);
            row[static_cast<std::size_t>(x) * 3 + 2] = channel(p, 0);
        }
        // The library takes an array of row pointers; here it holds a single row, whose buffer is
        // reused for the next.
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string file(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the memory destination's buffer; it came from
    // malloc and belongs to the caller.
    std::free(buffer);
    return options.extraScans > 0 ? withLastScanRepeated(file, options.extraScans) : file;
}

std::string encodePng(int width, int height, const PhotoPixelSource& pixel, const PngOptions& options)
{
    // The context is freed on every way out, including the throws below.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    // Has to be chosen before encoding starts; the result is then fetched with
    // spng_get_png_buffer.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = options.alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    header.interlace_method = options.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    spng_set_ihdr(context.get(), &header);
    const std::vector<std::uint8_t> bytes = rgbBytes(width, height, pixel, options.alpha);
    // SPNG_FMT_PNG promises that the bytes already have the header's layout, so the alpha flag
    // given to rgbBytes and the colour type must agree. Finalizing adds the closing chunk.
    if (spng_encode_image(context.get(), bytes.data(), bytes.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        throw std::runtime_error("the PNG encoder failed");
    std::size_t size = 0;
    int error = 0;
    void* buffer = spng_get_png_buffer(context.get(), &size, &error);
    if (buffer == nullptr)
        throw std::runtime_error("the PNG encoder gave nothing");
    std::string file(static_cast<const char*>(buffer), size);
    // Fetching the buffer passes its ownership to the caller, so freeing the context does not free
    // it.
    std::free(buffer);
    return file;
}

std::string encodeWebp(int width, int height, const PhotoPixelSource& pixel, const WebpOptions& options)
{
    const std::vector<std::uint8_t> bytes = rgbBytes(width, height, pixel, options.alpha);
    // Bytes per row, without padding, just as rgbBytes lays them out.
    const int stride = width * (options.alpha ? 4 : 3);
    std::uint8_t* output = nullptr;
    std::size_t size = 0;
    // The lossless calls take no quality, so options.quality has no effect there.
    if (options.lossless)
        size = options.alpha ? WebPEncodeLosslessRGBA(bytes.data(), width, height, stride, &output)
                             : WebPEncodeLosslessRGB(bytes.data(), width, height, stride, &output);
    else
        size = options.alpha
                   ? WebPEncodeRGBA(bytes.data(), width, height, stride, static_cast<float>(options.quality), &output)
                   : WebPEncodeRGB(bytes.data(), width, height, stride, static_cast<float>(options.quality), &output);
    // The simple WebP calls report failure by a size of zero.
    if (size == 0)
        throw std::runtime_error("the WebP encoder failed");
    std::string file(reinterpret_cast<const char*>(output), size);
    // The output belongs to the WebP library's allocator and is given back through its own
    // function.
    WebPFree(output);
    return file;
}

namespace {

// giflib calls this for each piece of output. UserData is the string passed to EGifOpen, and
// returning the full length tells the library that everything was written.
int appendGif(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return length;
}

void checkGif(int result)
{
    if (result == GIF_ERROR)
        throw std::runtime_error("the GIF encoder failed");
}

} // namespace

// The index callback gets coordinates within the frame, not on the screen, and in picture order
// even when the rows are stored interlaced.
std::string encodeGif(const GifFrame& frame, const std::function<int(int x, int y)>& index)
{
    std::string file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, appendGif, &error);
    if (gif == nullptr)
        throw std::runtime_error("the GIF encoder did not open");
    std::vector<GifColorType> colours;
    for (const std::uint32_t c : frame.palette)
        colours.push_back({channel(c, 16), channel(c, 8), channel(c, 0)});
    // giflib makes a map only for a power-of-two count, so the palette must hold 2, 4, 8 and so on
    // up to 256 colours.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    // Has to come before the screen descriptor, which writes the signature; the transparency
    // extension belongs to GIF89a.
    EGifSetGifVersion(gif, true);
    checkGif(EGifPutScreenDesc(gif, frame.screenWidth, frame.screenHeight, 8, 0, map));
    // A negative index means no transparency. The extension applies to the image after it, so it
    // precedes the image descriptor. Its first byte is the transparency flag, then come two bytes
    // of delay and the index.
    if (frame.transparentIndex >= 0) {
        const GifByteType control[] = {1, 0, 0, static_cast<GifByteType>(frame.transparentIndex)};
        checkGif(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control));
    }
    // Without a local colour map the frame uses the global one.
    checkGif(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr));
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    // An interlaced frame stores its rows pass by pass.
    const int firstRows[] = {0, 4, 2, 1};
    // With ten rows the passes take 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9, so each
    // row is stored once.
    const int steps[] = {8, 8, 4, 2};
    const int passes = frame.interlaced ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int first = frame.interlaced ? firstRows[pass] : 0;
        const int step = frame.interlaced ? steps[pass] : 1;
        for (int y = first; y < frame.height; y += step) {
            for (int x = 0; x < frame.width; ++x)
                line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(index(x, y));
            checkGif(EGifPutLine(gif, line.data(), frame.width));
        }
    }
    // The screen descriptor keeps its own copy of the map, so this one can go before the file is
    // closed.
    GifFreeMapObject(map);
    // Closing writes the trailer and frees gif, so the string is complete only after this call.
    checkGif(EGifCloseFile(gif, &error));
    return file;
}

namespace {

// LZW codes packed least significant bit first into sub-blocks, widening as
// giflib's encoder widens them, so that its decoder reads them back.
class LzwCodes {
public:
    // With a minimum size of 2, clear is 4, end of information is 5, the first free code is 6 and
    // codes start 3 bits wide.
    explicit LzwCodes(int minimumSize) : minimumSize_(minimumSize), clear_(1 << minimumSize) { reset(); }

    int clear() const { return clear_; }
    int next() const { return next_; }
    void put(int code)
    {
        // New bits go above those still waiting: codes 4 and 6 at 3 bits give binary 110100, or
        // 0x34.
        bits_ |= static_cast<std::uint64_t>(code) << count_;
        count_ += width_;
        while (count_ >= 8) {
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
        // Checked after the code is written, so the wider form starts with the next one. From a
        // minimum size of 2, code 7 is the last in 3 bits and code 8 the first in 4.
        if (next_ >= 1 << width_ && code <= 4095)
            ++width_;
    }
    // Only the number of table entries is tracked; the caller knows what each entry stands for.
    void add() { ++next_; }
    // Call after the clear code has been put, since that code still goes out at the old width.
    // Bits waiting in bits_ are kept.
    void reset()
    {
        next_ = clear_ + 2;
        width_ = minimumSize_ + 1;
    }
    // The minimum code size, the sub-blocks and the empty one that ends them.
    std::string finish()
    {
        // The last partial byte is filled up with zero bits. Meant to be called once, after the
        // last code.
        if (count_ > 0)
            bytes_.push_back(static_cast<char>(bits_ & 0xFF));
        std::string data(1, static_cast<char>(minimumSize_));
        // A sub-block's length is one byte, so 600 bytes go out as 255, 255 and 90.
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
            data.push_back(static_cast<char>(length));
            data.append(bytes_, at, length);
        }
        data.push_back('\0');
        return data;
    }

private:
    int minimumSize_;
    int clear_;
    // The next code to be given out; together with width_ it has to keep step with the decoder's
    // table.
    int next_ = 0;
    int width_ = 0;
    std::uint64_t bits_ = 0;
    // How many bits of bits_ are waiting; fewer than 8 between calls.
    int count_ = 0;
    std::string bytes_;
};

void putLittle16(std::string& file, int value)
{
    file.push_back(static_cast<char>(value & 0xFF));
    file.push_back(static_cast<char>(value >> 8 & 0xFF));
}

} // namespace

// Writes a frame filled with colour 0 without visiting its pixels. Each code covers a run one
// pixel longer than the last, so one filling of the table, 4090 codes, covers 8,366,095 pixels and
// even huge frames stay small.
std::string encodeFlatGif(const GifFrame& frame)
{
    std::string file = "GIF89a";
    putLittle16(file, frame.screenWidth);
    putLittle16(file, frame.screenHeight);
    file += std::string("\x80\0\0", 3); // a global table of two colours
    // Colours the palette lacks become black, because the header announces two entries.
    for (int i = 0; i < 2; ++i) {
        const std::uint32_t c =
            i < static_cast<int>(frame.palette.size()) ? frame.palette[static_cast<std::size_t>(i)] : 0;
        file += {static_cast<char>(channel(c, 16)), static_cast<char>(channel(c, 8)), static_cast<char>(channel(c, 0))};
    }
    file.push_back(',');
    putLittle16(file, frame.left);
    putLittle16(file, frame.top);
    putLittle16(file, frame.width);
    putLittle16(file, frame.height);
    // Only the flag changes for an interlaced frame: all rows are alike, so their stored order
    // makes no difference to the codes.
    file.push_back(frame.interlaced ? '\x40' : '\0');
    // One colour makes only runs: the code for a run of n pixels is n + clear
    // (the pixel itself for 1), and each run written makes the next one
    // longer, until the table is full and starts again.
    LzwCodes codes(2);
    const auto runCode = [&](std::int64_t run) { return run == 1 ? 0 : codes.clear() + static_cast<int>(run); };
    codes.put(codes.clear());
    // One pixel is already in the current run. The product is taken in 64 bits because two 16-bit
    // sizes can exceed an int.
    std::int64_t left = std::int64_t{frame.width} * frame.height - 1;
    std::int64_t run = 1;
    std::int64_t longest = 1; // the longest run the table holds
    while (left > 0) {
        // Extends the run to the longest known one or to the last pixel. Five pixels give the
        // codes 4, 0, 6, 6, 5: clear, runs of 1, 2 and 2, end.
        const std::int64_t longer = std::min(longest - run, left);
        run += longer;
        left -= longer;
        if (left == 0)
            break;
        codes.put(runCode(run));
        // The pixel that did not fit the run just written begins the next one.
        --left;
        run = 1;
        // Starting again here keeps next below 4096, so no code grows past GIF's limit of 12 bits.
        if (codes.next() >= 4095) {
            codes.put(codes.clear());
            codes.reset();
            longest = 1;
        } else {
            codes.add();
            ++longest;
        }
    }
    // The loop leaves with a run still unwritten, and a frame of a single pixel never enters it.
    codes.put(runCode(run));
    codes.put(codes.clear() + 1);
    return file + codes.finish() + ";";
}

namespace {

void checkHeif(const heif_error& error)
{
    if (error.code != heif_error_Ok)
        throw std::runtime_error(error.message);
}

// libheif hands over finished bytes with the user pointer given to heif_context_write, here the
// result string. The message is a literal, so it outlives the call.
heif_error appendHeif(heif_context*, const void* data, std::size_t size, void* user)
{
    static_cast<std::string*>(user)->append(static_cast<const char*>(data), size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

std::string encodeHeif(int width, int height, const PhotoPixelSource& pixel, HeifCodec codec, int quality,
                       const std::string& dateTaken)
{
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    heif_image* made = nullptr;
    checkHeif(heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &made));
    // Each libheif object gets an owner as soon as it exists, so that a later checkHeif can throw
    // without leaking it. Owners are destroyed in reverse order, the context last.
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(made, heif_image_release);
    checkHeif(heif_image_add_plane(image.get(), heif_channel_interleaved, width, height, 8));
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            // The library chooses the stride, which may exceed 3 * width, so rows are found by
            // stride and not by packing them.
            std::uint8_t* to = plane + static_cast<std::ptrdiff_t>(y) * stride + 3 * x;
            to[0] = channel(p, 16);
            to[1] = channel(p, 8);
            to[2] = channel(p, 0);
        }
    }
    heif_encoder* encoder = nullptr;
    checkHeif(heif_context_get_encoder_for_format(
        context.get(), codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1, &encoder));
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> owned(encoder, heif_encoder_release);
    checkHeif(heif_encoder_set_lossy_quality(encoder, quality));
    heif_image_handle* encoded = nullptr;
    checkHeif(heif_context_encode_image(context.get(), image.get(), encoder, nullptr, &encoded));
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> handle(encoded,
                                                                                        heif_image_handle_release);
    // The metadata is tied to the encoded image, so it comes after encoding and before writing. It
    // is the bare TIFF block, without the "Exif" prefix that JPEG needs.
    if (!dateTaken.empty()) {
        const std::string exif = tiffBlock(0, dateTaken, false);
        checkHeif(
            heif_context_add_exif_metadata(context.get(), handle.get(), exif.data(), static_cast<int>(exif.size())));
    }
    std::string file;
    heif_writer writer{};
    writer.writer_api_version = 1;
    writer.write = appendHeif;
    checkHeif(heif_context_write(context.get(), &writer, &file));
    return file;
}

namespace {

// HEIF boxes store numbers with the most significant byte first, unlike the GIF fields above.
void putBig(std::string& to, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        to.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

std::string box(const char* type, const std::string& content)
{
    std::string made;
    // The size counts the box's own 8-byte header: content of 4 bytes makes a box of 12.
    putBig(made, 8 + content.size(), 4);
    return made + type + content;
}

// A full box: version and flags before the content.
std::string fullBox(const char* type, int version, int flags, const std::string& content)
{
    std::string head(1, static_cast<char>(version));
    putBig(head, static_cast<std::uint64_t>(flags), 3);
    return box(type, head + content);
}

// The whole box of the given type in a file libheif wrote (the first one).
std::string boxIn(const std::string& file, const char* type)
{
    const std::size_t at = file.find(type);
    // The four bytes before the type hold the box's size, so a match nearer the start cannot be a
    // box.
    if (at == std::string::npos || at < 4)
        throw std::runtime_error(std::string("no ") + type + " box");
    std::uint64_t size = 0;
    for (std::size_t i = at - 4; i < at; ++i)
        size = size << 8 | static_cast<unsigned char>(file[i]);
    return file.substr(at - 4, static_cast<std::size_t>(size));
}

std::string imageSize(int width, int height)
{
    std::string size;
    putBig(size, static_cast<std::uint64_t>(width), 4);
    putBig(size, static_cast<std::uint64_t>(height), 4);
    return fullBox("ispe", 0, 0, size);
}

} // namespace

// Codes one tile with libheif, then builds a new file around its bytes in which a grid item
// repeats that tile. The picture is tileSide * columns by tileSide * rows, but only one tile is
// stored, so a large picture costs little.
std::string encodeHeifGrid(int tileSide, int columns, int rows, const PhotoPixelSource& tilePixel)
{
    const std::string tile = encodeHeif(tileSide, tileSide, tilePixel, HeifCodec::Hevc);
    // Drops the 8-byte box header and leaves the coded bytes.
    const std::string coded = boxIn(tile, "mdat").substr(8);
    const std::string ftyp = box("ftyp", std::string("heic\0\0\0\0mif1heic", 16));
    // Item 1 is the grid, item 2 the tile every cell shows.
    std::string grid;
    putBig(grid, 0, 2); // version, flags: 16-bit sizes
    // Rows and columns are stored less one in a byte each, so either can be 1 to 256; the 16-bit
    // sizes below limit each side to 65535.
    putBig(grid, static_cast<std::uint64_t>(rows - 1), 1);
    putBig(grid, static_cast<std::uint64_t>(columns - 1), 1);
    putBig(grid, static_cast<std::uint64_t>(tileSide * columns), 2);
    putBig(grid, static_cast<std::uint64_t>(tileSide * rows), 2);
    std::string handler(4, '\0');
    // The handler type, then 12 reserved bytes and the zero that ends an empty name.
    handler += std::string("pict") + std::string(13, '\0');
    std::string primary;
    putBig(primary, 1, 2);
    std::string items;
    putBig(items, 2, 2);
    // Item number, protection index, type and an empty name; the explicit length 9 keeps the zero
    // bytes in the string.
    items += fullBox("infe", 2, 0, std::string("\0\x01\0\0grid\0", 9));
    items += fullBox("infe", 2, 1, std::string("\0\x02\0\0hvc1\0", 9)); // hidden
    std::string cells;
    // From item 1, a count, then one item number per cell: a grid of 2 by 3 lists item 2 six
    // times.
    putBig(cells, 1, 2);
    putBig(cells, static_cast<std::uint64_t>(columns * rows), 2);
    for (int i = 0; i < columns * rows; ++i)
        putBig(cells, 2, 2);
    std::string associations;
    // Two entries, each an item number, a count and that many property numbers. These count from 1
    // in the order of the ipco box below: decoder set-up, tile size, grid size. The high bit in
    // 0x81 marks the property as essential, so reordering ipco means changing these bytes.
    putBig(associations, 2, 4);
    associations += std::string("\0\x01\x01\x03", 4);     // the grid: its size
    associations += std::string("\0\x02\x02\x81\x02", 5); // the tile: its decoder set-up, its size
    const std::string properties = box("iprp", box("ipco", boxIn(tile, "hvcC") + imageSize(tileSide, tileSide) +
                                                               imageSize(tileSide * columns, tileSide * rows)) +
                                                   fullBox("ipma", 0, 0, associations));
    // The locations: the grid's descriptor in idat, the tile in mdat, whose
    // place is known once the boxes before it are.
    const auto locations = [&](std::uint64_t tileAt) {
        std::string at("\x44\0", 2); // 4-byte offsets and lengths, no base offset
        putBig(at, 2, 2);
        putBig(at, 1, 2);
        // This construction method field exists only from version 1 of the box on, hence the
        // version given to fullBox below.
        putBig(at, 1, 2); // from idat
        putBig(at, 0, 2);
        putBig(at, 1, 2);
        putBig(at, 0, 4);
        putBig(at, grid.size(), 4);
        putBig(at, 2, 2);
        putBig(at, 0, 2); // from the file
        putBig(at, 0, 2);
        putBig(at, 1, 2);
        putBig(at, tileAt, 4);
        putBig(at, coded.size(), 4);
        return fullBox("iloc", 1, 0, at);
    };
    const auto meta = [&](std::uint64_t tileAt) {
        return fullBox("meta", 0, 0,
                       fullBox("hdlr", 0, 0, handler) + fullBox("pitm", 0, 0, primary) + locations(tileAt) +
                           fullBox("iinf", 0, 0, items) + fullBox("iref", 0, 0, box("dimg", cells)) +
                           box("idat", grid) + properties);
    };
    // The offset has a fixed width of 4 bytes, so a meta box built with 0 is as long as the final
    // one. The 8 skips the mdat header: with ftyp at 24 bytes and a meta of 500, the tile starts
    // at 532.
    const std::uint64_t tileAt = ftyp.size() + meta(0).size() + 8;
    return ftyp + meta(tileAt) + box("mdat", coded);
}

} // namespace platform
