// Any bytes as a profile file: reading must not fail, and a write must land
// where the next read finds it without changing what any other key reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/ProfileText.h"
#include "platform/base/TextCodec.h"
#include "platform/base/Utf8.h"

namespace {

constexpr std::array<std::string_view, 5> Keys = {"BackGround", "Delay", "Path", "Time", "LastUpdate"};

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::optional<std::string> read(std::string_view text, std::string_view key)
{
    const auto value = platform::findProfileValue(text, "Setup", key);
    if (!value)
        return std::nullopt;
    const std::string decoded = platform::utf8FromStoredText(*value);
    require(platform::isValidUtf8(decoded));
    return std::string(platform::firstCharacters(decoded, 255));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::array<std::optional<std::string>, Keys.size()> before;
    for (std::size_t i = 0; i < Keys.size(); ++i)
        before[i] = read(text, Keys[i]);

    const std::string written = platform::withProfileValue(text, "Setup", "Delay", "10");
    require(platform::findProfileValue(written, "Setup", "Delay") == std::optional<std::string_view>("10"));
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i] != "Delay")
            require(read(written, Keys[i]) == before[i]);
    return 0;
}
