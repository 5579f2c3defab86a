// libheif's grid threads fit in what the address-space limit leaves after the
// process's mappings and the decode itself.
#include "platform/picture/photo/HeifMemory.h"

#include <gtest/gtest.h>

namespace {

using platform::affordableHeifThreads;

constexpr std::uint64_t mb = std::uint64_t{1} << 20;

TEST(HeifThreads, AsManyAsTheAddressSpaceLeavesRoomFor)
{
    const struct {
        std::uint64_t limit, mapped, decode, perThread;
        int wanted, expected;
    } cases[] = {
        {0, 900 * mb, 500 * mb, 144 * mb, 8, 8},               // no limit
        {1200 * mb, 300 * mb, 400 * mb, 144 * mb, 8, 3},       // 500 MB left: three threads
        {1200 * mb, 300 * mb, 400 * mb, 100 * mb, 4, 4},       // room for five, four wanted
        {1200 * mb, 300 * mb, 800 * mb, 144 * mb, 8, 0},       // 100 MB left: none
        {1200 * mb, 900 * mb, 400 * mb, 144 * mb, 8, 0},       // the decode alone is over the limit
        {1200 * mb, 1300 * mb, 0, 144 * mb, 8, 0},             // already past it
        {~std::uint64_t{0}, 1 << 30, 1 << 30, 144 * mb, 8, 8}, // no overflow near the top
    };
    for (const auto& c : cases)
        EXPECT_EQ(affordableHeifThreads(c.limit, c.mapped, c.decode, c.perThread, c.wanted), c.expected)
            << c.limit / mb << " MB limit, " << c.mapped / mb << " mapped, " << c.decode / mb << " decode";
}

} // namespace
