/*
 * Encodes pixels from a callback into complete JPEG, PNG, WebP, GIF and HEIF files, returned as
 * strings. PNG and WebP first gather the whole picture into a packed byte buffer, JPEG and GIF
 * feed their library row by row, and HEIF fills an image plane owned by libheif. JPEG, PNG and
 * WebP output arrives in a library-allocated buffer that is copied and then released, while GIF
 * and HEIF append to the result through write callbacks. Library errors are turned into
 * exceptions.
 */
#include "platform/picture/writer/PhotoWriter.h"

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

// The cast keeps the low 8 bits, so shifts of 24, 16, 8 and 0 select alpha, red, green and blue.
std::uint8_t channel(std::uint32_t argb, int shift) { return static_cast<std::uint8_t>(argb >> shift); }

// Rows of R, G, B (and A) bytes.
std::vector<std::uint8_t> rgbBytes(int width, int height, const PhotoPixelSource& pixel, bool alpha)
{
    // Rows follow one another without padding, which the stride in encodeWebp depends on.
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

// An APP1 block with one image directory holding the Orientation tag.
std::string exifBlock(int orientation, bool bigEndian)
{
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    std::string block("Exif\0\0", 6);
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            // Big-endian sends the highest byte first: 42 in two bytes is 00 2A, and 2A 00
            // otherwise.
            const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
            block.push_back(static_cast<char>(value >> shift));
        }
    };
    block += bigEndian ? "MM" : "II";
    put(42, 2);
    // Offsets count from the byte-order mark, not from the Exif prefix: 2 bytes of mark, 2 of the
    // number 42 and 4 of this offset make 8.
    put(8, 4);      // the directory right after the header
    put(2, 2);      // two entries: a resolution before the orientation
    put(0x011A, 2); // XResolution, RATIONAL, its value elsewhere (not read)
    put(5, 2);
    put(1, 4);
    put(0, 4);
    put(0x0112, 2); // Orientation, SHORT, one value
    put(3, 2);
    put(1, 4);
    // A SHORT sits in the first two bytes of the 4-byte value field in either byte order, so it is
    // written as two bytes and then padded. One 4-byte write would put it in the wrong half when
    // big-endian.
    put(static_cast<std::uint32_t>(orientation), 2);
    put(0, 2);
    put(0, 4); // no next directory
    return block;
}

struct JpegErrorExit {
    jpeg_error_mgr manager;
};

// libjpeg requires that its error exit does not return, and its default one ends the process.
// Throwing carries the formatted message to the caller instead.
[[noreturn]] void throwJpegError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(message);
}

} // namespace

std::string encodeJpeg(int width, int height, const PhotoPixelSource& pixel, const JpegOptions& options)
{
    // The encoder is ours and only ever throws from its own error exit, which
    // the C library calls from frames built with unwind tables on Debian.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, since creation can
    // already report an error.
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throwJpegError;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates one and enlarges it as needed; freeing it is left
    // to the caller.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = options.grayscale ? 1 : options.cmyk ? 4 : 3;
    info.in_color_space = options.grayscale ? JCS_GRAYSCALE : options.cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on the input colour space, so that is set above. They also overwrite
    // earlier settings, so quality, sampling and progression come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    // By default a colour JPEG has 2x2 luma sampling against 1x1 chroma, which is 4:2:0. Setting
    // luma to 1x1 gives every component full resolution.
    if (!options.grayscale && !options.subsampled) {
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    if (options.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Extra markers may be written only between the start of compression and the first scanline.
    if (options.orientation != 0) {
        const std::string exif = exifBlock(options.orientation, options.bigEndianExif);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          static_cast<unsigned>(exif.size()));
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(info.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            if (options.grayscale) {
                // Grey is the green byte alone, not a weighted mix: 0xFF102030 gives 0x20.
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
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer pointer and size are final only after compression has finished. The bytes are
    // copied before the buffer is freed, which destroying the compressor does not do.
    std::string file(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

std::string encodePng(int width, int height, const PhotoPixelSource& pixel, const PngOptions& options)
{
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    // Makes the library collect the output itself, to be fetched after encoding.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = options.alpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    header.interlace_method = options.interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    spng_set_ihdr(context.get(), &header);
    const std::vector<std::uint8_t> bytes = rgbBytes(width, height, pixel, options.alpha);
    // SPNG_FMT_PNG means the bytes are already laid out as the header says, so the alpha option
    // must agree in the colour type and in rgbBytes. Finalizing also writes the closing chunk.
    if (spng_encode_image(context.get(), bytes.data(), bytes.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
        throw std::runtime_error("the PNG encoder failed");
    std::size_t size = 0;
    int error = 0;
    // Fetching the buffer hands its ownership to the caller, hence the free below.
    void* buffer = spng_get_png_buffer(context.get(), &size, &error);
    if (buffer == nullptr)
        throw std::runtime_error("the PNG encoder gave nothing");
    std::string file(static_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

std::string encodeWebp(int width, int height, const PhotoPixelSource& pixel, const WebpOptions& options)
{
    const std::vector<std::uint8_t> bytes = rgbBytes(width, height, pixel, options.alpha);
    const int stride = width * (options.alpha ? 4 : 3);
    std::uint8_t* output = nullptr;
    std::size_t size = 0;
    // Quality applies only to the lossy calls. The lossless RGBA call uses default settings, which
    // may change the colour of fully transparent pixels.
    if (options.lossless)
        size = options.alpha ? WebPEncodeLosslessRGBA(bytes.data(), width, height, stride, &output)
                             : WebPEncodeLosslessRGB(bytes.data(), width, height, stride, &output);
    else
        size = options.alpha
                   ? WebPEncodeRGBA(bytes.data(), width, height, stride, static_cast<float>(options.quality), &output)
                   : WebPEncodeRGB(bytes.data(), width, height, stride, static_cast<float>(options.quality), &output);
    if (size == 0)
        throw std::runtime_error("the WebP encoder failed");
    std::string file(reinterpret_cast<const char*>(output), size);
    // The output was allocated by libwebp, so it goes back through the library's own function.
    WebPFree(output);
    return file;
}

namespace {

// UserData is the string given to EGifOpen. giflib compares the returned count with the length it
// asked for, so returning the full length reports success.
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

std::string encodeGif(const GifFrame& frame, const std::function<int(int x, int y)>& index)
{
    // The callback appends here until the GIF is closed, so the string has to outlive the handle.
    std::string file;
    int error = 0;
    GifFileType* gif = EGifOpen(&file, appendGif, &error);
    if (gif == nullptr)
        throw std::runtime_error("the GIF encoder did not open");
    std::vector<GifColorType> colours;
    for (const std::uint32_t c : frame.palette)
        colours.push_back({channel(c, 16), channel(c, 8), channel(c, 0)});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    // Selects GIF89a, which the transparency extension needs. It must come before the screen
    // descriptor, since that call writes the signature.
    EGifSetGifVersion(gif, true);
    checkGif(EGifPutScreenDesc(gif, frame.screenWidth, frame.screenHeight, 8, 0, map));
    if (frame.transparentIndex >= 0) {
        // The flag byte 1 turns transparency on, two zero bytes give no delay, and the last byte
        // is the transparent index. The block applies to the image that follows, so it precedes
        // the image descriptor.
        const GifByteType control[] = {1, 0, 0, static_cast<GifByteType>(frame.transparentIndex)};
        checkGif(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control));
    }
    checkGif(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, nullptr));
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    // An interlaced frame stores its rows pass by pass.
    const int firstRows[] = {0, 4, 2, 1};
    // giflib writes lines in the order given, so the interlacing is done here. With 10 rows the
    // passes store 0 8, then 4, then 2 6, then 1 3 5 7 9.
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
    // The screen descriptor took its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    // Closing writes the trailer and frees the handle, so the file is complete only after this
    // call.
    checkGif(EGifCloseFile(gif, &error));
    return file;
}

namespace {

void checkHeif(const heif_error& error)
{
    if (error.code != heif_error_Ok)
        throw std::runtime_error(error.message);
}

// The user pointer is the string passed to heif_context_write. The message is a literal, so it
// stays valid after the return.
heif_error appendHeif(heif_context*, const void* data, std::size_t size, void* user)
{
    static_cast<std::string*>(user)->append(static_cast<const char*>(data), size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

std::string encodeHeif(int width, int height, const PhotoPixelSource& pixel, HeifCodec codec, int quality)
{
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    heif_image* made = nullptr;
    checkHeif(heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &made));
    // Owned from here on, so a later throw still releases the image.
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(made, heif_image_release);
    checkHeif(heif_image_add_plane(image.get(), heif_channel_interleaved, width, height, 8));
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            // Rows are stride bytes apart, which may be more than 3 * width, so the offset uses
            // the stride libheif reported.
            std::uint8_t* to = plane + static_cast<std::ptrdiff_t>(y) * stride + 3 * x;
            to[0] = channel(p, 16);
            to[1] = channel(p, 8);
            to[2] = channel(p, 0);
        }
    }
    heif_encoder* encoder = nullptr;
    // Throws if the libheif in use has no encoder for the chosen format.
    checkHeif(heif_context_get_encoder_for_format(
        context.get(), codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1, &encoder));
    // Exists just to release the encoder; as the last of the three owners declared, it lets go
    // first, before the image and the context.
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> owned(encoder, heif_encoder_release);
    checkHeif(heif_encoder_set_lossy_quality(encoder, quality));
    checkHeif(heif_context_encode_image(context.get(), image.get(), encoder, nullptr, nullptr));
    std::string file;
    heif_writer writer{};
    writer.writer_api_version = 1;
    writer.write = appendHeif;
    checkHeif(heif_context_write(context.get(), &writer, &file));
    return file;
}

} // namespace platform
