/*
 * Turns rows of palette indices into BMP run-length data. encodeRle fetches one row at a time,
 * from the bottom up, and hands it to the 8-bit or 4-bit row encoder, which at each position asks
 * literalAt whether a stretch without long runs starts there and otherwise writes the run that
 * runAt measures. Both encoders share the markers and the padding; they differ in how pixels fill
 * bytes.
 */
#include "tools/writer/BmpRleEncoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// A run's count is stored in one byte.
constexpr int longestRun = 255;
// Shorter literal stretches cost more in absolute mode than as runs.
constexpr int shortestLiteral = 3;

using Row = std::vector<std::uint8_t>;

Row rowOf(int width, int y, const BmpPixelSource& index)
{
    Row row(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(index(x, y));
    return row;
}

// Needs from inside the row; the result is then at least 1, which keeps the encoders' loops
// moving.
int runAt(const Row& row, int from)
{
    const int width = static_cast<int>(row.size());
    int end = from + 1;
    while (end < width && end - from < longestRun &&
           row[static_cast<std::size_t>(end)] == row[static_cast<std::size_t>(from)])
        ++end;
    return end - from;
}

// Counts pixels up to the next run of three or more: in 1 2 3 3 3 the answer is 2, too short for
// absolute mode.
int literalAt(const Row& row, int from)
{
    const int width = static_cast<int>(row.size());
    int end = from;
    while (end < width && end - from < longestRun && runAt(row, end) < shortestLiteral)
        ++end;
    return end - from;
}

void put(std::string& out, int byte) { out.push_back(static_cast<char>(static_cast<std::uint8_t>(byte))); }

void endOfLine(std::string& out)
{
    put(out, 0);
    put(out, 0);
}

void endOfBitmap(std::string& out)
{
    put(out, 0);
    put(out, 1);
}

void padToWord(std::string& out, std::size_t dataBytes)
{
    if (dataBytes % 2 != 0)
        put(out, 0);
}

void encodeRow8(std::string& out, const Row& row)
{
    int x = 0;
    const int width = static_cast<int>(row.size());
    while (x < width) {
        const int literal = literalAt(row, x);
        // After a zero byte, the values 0, 1 and 2 are end-of-line, end-of-bitmap and delta, so an
        // absolute count must be 3 or more.
        if (literal >= shortestLiteral) {
            put(out, 0);
            put(out, literal);
            for (int i = 0; i < literal; ++i)
                put(out, row[static_cast<std::size_t>(x + i)]);
            padToWord(out, static_cast<std::size_t>(literal));
            x += literal;
        } else {
            const int run = runAt(row, x);
            put(out, run);
            put(out, row[static_cast<std::size_t>(x)]);
            x += run;
        }
    }
}

void encodeRow4(std::string& out, const Row& row)
{
    int x = 0;
    const int width = static_cast<int>(row.size());
    const auto at = [&row](int i) { return row[static_cast<std::size_t>(i)] & 0x0F; };
    while (x < width) {
        const int literal = literalAt(row, x);
        if (literal >= shortestLiteral) {
            put(out, 0);
            put(out, literal);
            // Two pixels share a byte, the left one in the high half. Five pixels take three
            // bytes, the last half empty, and then one padding byte.
            for (int i = 0; i < literal; i += 2)
                put(out, at(x + i) << 4 | (i + 1 < literal ? at(x + i + 1) : 0));
            padToWord(out, static_cast<std::size_t>((literal + 1) / 2));
            x += literal;
        } else {
            const int run = runAt(row, x);
            put(out, run);
            // An RLE4 run alternates between the two halves of its byte, so a single colour fills
            // both.
            put(out, at(x) << 4 | at(x));
            x += run;
        }
    }
}

template <typename RowEncoder>
std::string encodeRle(int width, int height, const BmpPixelSource& index, RowEncoder encodeRow)
{
    std::string out;
    for (int y = height - 1; y >= 0; --y) {
        encodeRow(out, rowOf(width, y, index));
        // The row at y = 0 is stored last and is closed by end-of-bitmap alone.
        if (y > 0)
            endOfLine(out);
    }
    endOfBitmap(out);
    return out;
}

} // namespace

std::string encodeRle8(int width, int height, const BmpPixelSource& index)
{
    return encodeRle(width, height, index, encodeRow8);
}

std::string encodeRle4(int width, int height, const BmpPixelSource& index)
{
    return encodeRle(width, height, index, encodeRow4);
}

} // namespace platform
