#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The old system's conversion of a settings text: "0x"/"0X" stands for "$"; leading spaces (not tabs)
// skipped; one optional sign; then decimal digits that fit 32 bits, or "$" and one to eight hex digits
// taken as a 32-bit pattern ("-" before "$" negates it); nothing may follow. Anything else gives no value.
std::optional<std::int32_t> parseInteger(std::string_view text);

// The value of one hexadecimal digit in either case, or -1.
int hexDigitValue(char c);

} // namespace platform
