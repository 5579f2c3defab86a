#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of picture the photos window offers as ticks, each the Mask patterns it stands for.
enum class PhotoKind { OldKinds, Jpeg, Png, WebP, Gif, Heif, Avif };
inline constexpr std::size_t photoKindCount = 7;
using KindTicks = std::array<bool, photoKindCount>;

// The patterns of a kind, as a Mask holds them: the old kinds are "*.bmp", "*.ico", "*.wmf".
std::vector<std::string> kindPatterns(PhotoKind kind);

// The kinds a Mask names at least one pattern of, compared without regard to case: the ticks shown for it.
KindTicks kindsNamed(const std::vector<std::string>& patterns);
// Whether the ticks say the Mask exactly: its patterns are those of the kinds it names, no more and no fewer (the
// default "*.BMP" is not: bitmaps without icons and metafiles).
bool ticksSay(const std::vector<std::string>& patterns);
// The patterns of the ticked kinds in the order of the kinds.
std::vector<std::string> patternsOfTicks(const KindTicks& ticks);
