#pragma once

#include <cstddef>
#include <cstdint>

// Every cap on what one input may cost, with the worst case it allows. Past a cap a picture is "not valid" and a
// walk or link chain is cut short, so a small or hostile file never costs far more than it shows. A decoded picture
// is at most the screen at 4 bytes a pixel (ScreenImageMemory); bitmaps and icons need no cap: only their shown
// part is decoded and their RLE is bounded by the file.
namespace platform {

// Photos. Checked against the header before anything of the picture's size is allocated; the rows stream through
// the scaler, so the side and pixel caps bound time (one pass over 2^28 pixels), not memory.
inline constexpr int largestPhotoSide = 65535;
inline constexpr std::int64_t largestPhotoPixels = std::int64_t{1} << 28;
// A block of rows handed to the scaling thread of a large photo: 256 KiB, or one row where a row is longer; four are
// held, at worst (a row of largestPhotoSide pixels) 1 MiB.
inline constexpr std::size_t largestRelayedBlockBytes = std::size_t{256} << 10;
// A part gathered whole before it is scaled, where rows come out of order (interlaced PNG and GIF, a fitted RLE or
// alpha bitmap): 2^26 pixels, at 4 bytes a pixel 256 MiB (GIF keeps 1 byte a pixel, 64 MiB).
inline constexpr std::int64_t largestGatheredPixels = std::int64_t{1} << 26;
// A picture filled to the screen is only ever decoded as large as the screen, whatever its scale; its overflowing
// side, a number alone, is held to 2^30 so that it stays an int (a 65535x1 picture on a screen 32767 high would be
// 2^31 wide). Worst case: the decoded part is one screen-sized image, and a 1x1 picture blown up costs its pixels.
inline constexpr int largestFilledSide = 1 << 30;
// A compressed photo that its library may hold whole (libwebp keeps what it was fed, libheif copies the image's
// data out of a HEIF or AVIF file): 256 MiB.
inline constexpr std::uint64_t largestPhotoFileBytes = std::uint64_t{1} << 28;
// A HEIF picture's Exif block, copied out of the file to read its date taken: 1 MiB (JPEG's APP1 holds 64 KiB; a
// camera's block with its thumbnail stays well below). A larger block is read as none.
inline constexpr std::size_t largestHeifExifBytes = std::size_t{1} << 20;
// What libheif's decode of one picture takes (HeifMemory's estimate): 512 MiB. An 8-bit photo without alpha (10
// bytes a pixel) may have 53.6 megapixels and decodes in about a second; 10-bit samples with alpha (20 bytes) 26.8.
inline constexpr std::uint64_t largestHeifDecodeBytes = std::uint64_t{512} << 20;
// libheif's threads decoding a grid's cells at once, each with its HEVC decoder's worker: 8, or fewer where the
// process's address-space limit leaves no room for their stacks and arenas (HeifMemory). Worst case: 16 threads,
// 16 stacks and arenas of address space (about 1.2 GiB of it with 8 MiB stacks, little of it resident).
inline constexpr unsigned largestHeifDecodingThreads = 8;
// The most libjpeg may allocate for one picture: a progressive file keeps all
// its coefficients, about 3 bytes a pixel for a colour photo.
inline constexpr long largestJpegMemory = 512L << 20;
// Each progressive scan passes over the whole picture and the format allows any number; encoders write about
// ten (the limit libjpeg-turbo suggests for a progress monitor). Worst case: 100 passes over a 2^28-pixel
// picture's coefficients.
inline constexpr int largestJpegScans = 100;
// PNG's ancillary chunks: 16 MiB for one, 64 MiB for all that are kept.
inline constexpr std::size_t largestPngChunk = std::size_t{1} << 24;
inline constexpr std::size_t largestPngChunkCache = std::size_t{1} << 26;

// Metafiles. The file is read a part at a time; its records are kept, at most
// 2^21 of them (a file of 12 MiB at least, as each takes 6 bytes or more).
inline constexpr std::size_t largestMetafileRecords = std::size_t{1} << 21;
// Coordinates are 16-bit.
inline constexpr int largestMetafileSide = 32767;
// Playing one: saved states, objects kept (indices are 16-bit, so a table beyond that could never be used), the
// pixels of one bitmap (64 MiB at 4 bytes a pixel) and of all its bitmaps (256 MiB).
inline constexpr std::size_t largestMetafileSavedDepth = 1024;
inline constexpr std::size_t largestMetafileObjectTable = 0xFFFF;
inline constexpr std::int64_t largestMetafileBitmapPixels = std::int64_t{1} << 24;
inline constexpr std::int64_t largestMetafileBitmapPixelsInAll = std::int64_t{1} << 26;
// Drawing farther than this from the device is no picture's drawing.
inline constexpr double farthestMetafileCoordinate = 1 << 22;
// A metafile's drawing in pixels of area: its device 256 times over plus 2^26, so a small device still draws a
// normal picture. Each record, point and character costs a few pixels, for Qt's work on it at any size. Worst case:
// painting 256 screens and 64 megapixels.
inline constexpr std::int64_t metafileDeviceCovers = 256;
inline constexpr std::int64_t metafileFixedWork = std::int64_t{1} << 26;
inline constexpr std::int64_t metafileWorkPerRecord = 64;
inline constexpr std::int64_t metafileWorkPerItem = 16;

// The saver's folder walk (Subfolders=1), so a drive's root or a deep tree cannot hold the start for long:
// 16 levels below the top, 10000 folders read in all, 65535 files listed (the slideshow's place is 16-bit).
inline constexpr std::size_t largestFolderDepth = 16;
inline constexpr std::size_t largestFolderCount = 10000;
inline constexpr std::size_t largestListedFiles = 65535;
// The photo window's count of a folder tree looks at every file, not only the pictures: 2^20 names, each folder's
// sorted in memory while it is read (a few tens of MiB for a folder that holds them all).
inline constexpr std::size_t largestCensusFiles = std::size_t{1} << 20;

// A profile file read whole: far beyond any settings file; it keeps a link to
// an endless device or a runaway file from filling memory (64 MiB).
inline constexpr std::size_t largestProfileFileBytes = std::size_t{64} << 20;
// Links followed to a file's final target, as many as the system follows.
inline constexpr int longestLinkChain = 40;

} // namespace platform
