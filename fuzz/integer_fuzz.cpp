// Any text through the integer conversion: defined results, and the
// conversion agrees with itself where the rules say it must.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/IntegerText.h"

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool startsWithHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = platform::parseInteger(text);
    if (value)
        require(platform::parseInteger(std::to_string(*value)) == value);
    // A leading space changes nothing, except that it hides a "0x".
    if (!startsWithHexPrefix(text))
        require(platform::parseInteger(" " + std::string(text)) == value);
    // Nothing may follow the number.
    require(!platform::parseInteger(std::string(text) + "g"));
    return 0;
}
