// The floor of the start-up benchmark: the least a program can do to show a
// 24-bit bottom-up bitmap centred on a black screen. It maps one full-screen
// window, reads only the rows and columns that show, and puts them as one
// shared-memory image. Usage: screensa_bare_client FILE.BMP
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/shm.h>
#include <unistd.h>
#include <vector>

// The window is mapped before any pixels are read, so the server works while this process decodes
// the visible rows into a System V shared segment. The event loop then has the server copy that
// segment into the window after each series of exposures. The loop ends when the connection fails.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int file = open(argv[1], O_RDONLY);
    unsigned char header[54];
    if (file < 0 || pread(file, header, sizeof header, 0) != sizeof header)
        return 1;
    std::int32_t offset = 0, width = 0, height = 0;
    std::memcpy(&offset, header + 10, 4);
    std::memcpy(&width, header + 18, 4);
    std::memcpy(&height, header + 22, 4);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint16_t screenWidth = screen->width_in_pixels, screenHeight = screen->height_in_pixels;
    const xcb_window_t window = xcb_generate_id(connection);
    // The values follow the order of the mask bits: back pixel, override-redirect, event mask.
    // Override-redirect keeps a window manager from placing or framing the window.
    const std::uint32_t values[] = {screen->black_pixel, 1, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screenWidth, screenHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection, window);
    // Requests wait in a local buffer; without this flush the server would not start mapping
    // during the decoding.
    xcb_flush(connection);

    // The centred picture's visible part, decoded into 32-bit pixels while the
    // server maps the window.
    const auto shownWidth = static_cast<std::uint16_t>(std::min<std::int32_t>(width, screenWidth));
    const auto shownHeight = static_cast<std::uint16_t>(std::min<std::int32_t>(height, screenHeight));
    // A 6000-pixel row on a 1920-pixel screen skips 2040 pixels on the left; a picture that fits
    // skips none.
    const int left = (width - shownWidth) / 2, top = (height - shownHeight) / 2;
    const int segment = shmget(IPC_PRIVATE, std::size_t(shownWidth) * shownHeight * 4, IPC_CREAT | 0600);
    auto* pixels = static_cast<std::uint8_t*>(shmat(segment, nullptr, 0));
    // Marked for removal at once, the segment goes away with its last detach, however the program
    // ends. Linux still lets the server attach it by its id.
    shmctl(segment, IPC_RMID, nullptr);
    // Bitmap rows are padded to four bytes: 5 pixels take 15 bytes and a stride of 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> row(std::size_t(shownWidth) * 3);
    for (int y = 0; y < shownHeight; ++y) {
        // The file's last row is the picture's top. With 4000 rows on a 1080-row screen, top is
        // 1460 and the first row shown is file row 2539.
        const off_t at = offset + off_t(height - 1 - (top + y)) * off_t(stride) + off_t(left) * 3;
        if (pread(file, row.data(), row.size(), at) != static_cast<ssize_t>(row.size()))
            return 1;
        std::uint8_t* out = pixels + std::size_t(y) * shownWidth * 4;
        for (int x = 0; x < shownWidth; ++x) {
            std::memcpy(out + x * 4, row.data() + x * 3, 3);
            out[x * 4 + 3] = 0;
        }
    }
    const xcb_shm_seg_t shared = xcb_generate_id(connection);
    xcb_shm_attach(connection, shared, static_cast<std::uint32_t>(segment), 0);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, window, 0, nullptr);

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // The mask drops the bit that marks events sent by other clients. A count of zero is the
        // last exposure of a series, so one series costs one put.
        if ((event->response_type & 0x7f) == XCB_EXPOSE && reinterpret_cast<xcb_expose_event_t*>(event)->count == 0) {
            xcb_shm_put_image(connection, window, context, shownWidth, shownHeight, 0, 0, shownWidth, shownHeight,
                              static_cast<std::int16_t>((screenWidth - shownWidth) / 2),
                              static_cast<std::int16_t>((screenHeight - shownHeight) / 2), screen->root_depth,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared, 0);
            xcb_flush(connection);
        }
        free(event);
    }
    return 0;
}
