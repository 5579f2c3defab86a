#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The old system's integer conversion of a settings text: a leading "0x" or
// "0X" stands for "$"; leading spaces (not tabs) are skipped; one optional
// sign; then decimal digits whose value fits 32 bits, or "$" and one to eight
// hexadecimal digits taken as a 32-bit pattern ("-" before "$" negates it);
// nothing may follow. Any other text gives no value.
std::optional<std::int32_t> parseInteger(std::string_view text);

// The value of one hexadecimal digit in either case, or -1.
int hexDigitValue(char c);

} // namespace platform
