// Picture files that change under the loader, that are not files at all, or
// whose size is far beyond what the screen shows: a load fails cleanly or
// costs what the screen costs, and never kills or blocks the program.
#include "platform/base/Errors.h"
#include "tools/writer/BmpWriter.h"
#include "platform/painting/ScreenPicture.h"
#include "tests/painting/LoadPicture.h"
#include "tests/picture/PictureFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace platform;
using picture_testing::loadPicture;
using namespace std::chrono_literals;
using testing_support::TempFolder;

std::string messageOf(const std::filesystem::path& file, std::string_view name, QSize screen = {640, 480})
{
    try {
        loadPicture(file, name, screen);
    } catch (const Error& error) {
        return error.what();
    }
    return "loaded";
}

// Runs a load on a thread of its own and gives its outcome, or "still
// running" when it has not ended by the deadline (which is generous: the
// loads here end in well under a second, the faults took minutes or for ever).
std::string messageWithin(std::chrono::seconds deadline, const std::function<std::string()>& load)
{
    std::future<std::string> outcome = std::async(std::launch::async, load);
    if (outcome.wait_for(deadline) != std::future_status::ready) {
        ADD_FAILURE() << "the load has not ended after " << deadline.count() << " s";
        return "still running";
    }
    return outcome.get();
}

// A bitmap of the layout's size whose pixel data is a hole in the file: all
// zeros, and taking no room on the disk.
std::filesystem::path sparseBitmap(const TempFolder& folder, const std::string& name, const BmpLayout& layout)
{
    const std::filesystem::path file = folder.write(name, encodeBmpAroundPixelData(layout, {}));
    const std::uint64_t pixels = std::uint64_t{bmpRowStride(layout.width, layout.bitsPerPixel)} * layout.height;
    std::filesystem::resize_file(file, bmpPixelDataOffset(layout) + pixels);
    return file;
}

void writeAt(const std::filesystem::path& file, std::uint64_t offset, std::string_view bytes)
{
    const int descriptor = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset)),
              static_cast<ssize_t>(bytes.size()));
    ::close(descriptor);
}

// Rewritten in place by another program while the saver reads it: the file
// is cut to its headers at a moment that moves through the load, many times.
// Reading through a mapping made that a SIGBUS that killed the program.
TEST(HostileFile, FileCutShortWhileItLoadsFailsAsNotValid)
{
    const TempFolder folder;
    BmpLayout layout;
    layout.width = 8000;
    layout.height = 8000;
    layout.bitsPerPixel = 8;
    layout.palette = {0x102030, 0x405060}; // short, so that indices are checked
    const std::size_t headers = bmpPixelDataOffset(layout);
    int cutDuringLoad = 0;
    for (int round = 0; round < 40; ++round) {
        const std::filesystem::path file = sparseBitmap(folder, "shrinking.bmp", layout);
        std::atomic<bool> started = false;
        std::thread cutter([&] {
            while (!started)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(round * 250));
            std::filesystem::resize_file(file, headers + 1000);
        });
        started = true;
        const std::string message = messageOf(file, "SHRINKING.BMP", QSize(1920, 1080));
        cutter.join();
        if (message != "loaded") {
            EXPECT_EQ(message, "Bitmap image is not valid") << "round " << round;
            ++cutDuringLoad;
        }
    }
    // Otherwise every cut came too late to test anything.
    EXPECT_GT(cutDuringLoad, 0);
}

// Swapped for a FIFO between the listing and the open: opening it for
// reading would wait for a writer for ever.
TEST(HostileFile, FifoFailsToOpenInsteadOfBlocking)
{
    const TempFolder folder;
    const std::filesystem::path fifo = folder.path() / "pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    std::future<std::string> outcome =
        std::async(std::launch::async, [&fifo] { return messageOf(fifo, "C:\\PICS\\PIPE.BMP"); });
    const bool ended = outcome.wait_for(10s) == std::future_status::ready;
    if (!ended) {
        // Opening the other end lets the blocked open return, so the test can end.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
    }

    EXPECT_TRUE(ended) << "the open blocked";
    EXPECT_EQ(outcome.get(), "Cannot open file C:\\PICS\\PIPE.BMP");
}

// A 2 GiB 1-bit bitmap with a one-entry colour table takes 4 KiB on the disk.
// Only the part a screen shows is checked: a stray index far from it costs no
// scan of the file and does not matter; one in the shown part makes the
// picture not valid.
TEST(HostileFile, HugeSparseBitmapCostsWhatTheScreenShows)
{
    const TempFolder folder;
    BmpLayout layout;
    layout.width = 65536;
    layout.height = 262144;
    layout.bitsPerPixel = 1;
    layout.palette = {0x00FF00};
    const std::uint64_t stride = bmpRowStride(layout.width, 1);
    const std::uint64_t pixelData = bmpPixelDataOffset(layout);
    const std::filesystem::path file = sparseBitmap(folder, "huge.bmp", layout);
    // The first stored row is the bottom one, far below what shows.
    writeAt(file, pixelData, "\xFF");

    EXPECT_EQ(messageWithin(20s, [&] { return messageOf(file, "HUGE.BMP"); }), "loaded");

    // The picture's centre row, stored half-way into the data.
    writeAt(file, pixelData + stride * (layout.height / 2) + stride / 2, "\x80");
    EXPECT_EQ(messageWithin(20s, [&] { return messageOf(file, "HUGE.BMP"); }), "Bitmap image is not valid");
}

// A load nobody waits for any more (the show went on past it) reads no
// more of its file: a stream of 2^30 end-of-line codes, whose check takes
// seconds, fails at its next read instead of loading in the end.
TEST(HostileFile, AnAbandonedLoadStopsAtItsNextRead)
{
    const TempFolder folder;
    BmpLayout layout;
    layout.width = 64;
    layout.height = 1 << 30;
    layout.bitsPerPixel = 8;
    layout.compression = BmpCompression::Rle8;
    layout.palette = {0x000000, 0x0000C0};
    const std::filesystem::path file = folder.write("slow.bmp", encodeBmpAroundPixelData(layout, {}));
    std::filesystem::resize_file(file, bmpPixelDataOffset(layout) + 2 * std::uint64_t{1} * (1 << 30));

    std::atomic<bool> abandoned = false;
    const OpenedPicture opened(file, "SLOW.BMP", &abandoned);
    std::future<std::string> outcome = std::async(std::launch::async, [&]() -> std::string {
        try {
            opened.decode({640, 480}, PictureFit::Unscaled);
        } catch (const Error& error) {
            return error.what();
        }
        return "loaded";
    });
    abandoned = true;
    ASSERT_EQ(outcome.wait_for(120s), std::future_status::ready) << "the abandoned load went on";
    EXPECT_EQ(outcome.get(), "Bitmap image is not valid");
}

} // namespace
