#pragma once

#include <cstdint>

namespace platform {

// libheif (1.15) decodes the whole image however little shows (a grid's every cell into one image of the
// grid's size, then RGBA), its decoder threads allocating as they go; a failed allocation there ends the
// program, so a decode's memory is capped before libheif starts.

// The most a decode may take: 4 bytes a pixel of RGBA handed over, and twice the decoded planes (the grid's
// image and the cells or conversion steps beside it), each 4:4:4 at its bits (two bytes past 8, or unknown).
// Measured: an 8-bit 4:2:0 grid takes 7 bytes a pixel; this says 10.
std::uint64_t heifDecodeBytes(int width, int height, int lumaBits, int chromaBits, bool alpha);

// Makes sure that the process can map `bytes` more right now, and a thread's stack (a limit on its address space may
// forbid it), so that libheif's threads find the memory they will ask for; throws std::bad_alloc on this thread if
// not.
void reserveHeifDecode(std::uint64_t bytes);

// How many of libheif's grid-decoding threads a process may start beside a decode of `decodeBytes`: as many as the
// address space left under `addressLimit` (none: unlimited) holds at `threadBytes` each, at most `wanted`; 0 decodes
// the cells on the calling thread.
int affordableHeifThreads(std::uint64_t addressLimit, std::uint64_t mapped, std::uint64_t decodeBytes,
                          std::uint64_t threadBytes, int wanted);

// The same for this process now: its RLIMIT_AS and what it has mapped; each thread costs its stack and malloc
// arena, twice (the cell's HEVC decoder starts a worker of its own); at most largestHeifDecodingThreads and the
// machine's cores.
int heifDecodingThreads(std::uint64_t decodeBytes);

} // namespace platform
