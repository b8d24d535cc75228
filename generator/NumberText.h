#pragma once
#include <cstdint>
#include <string>

// A number in decimal with one leading position for its sign: a space for
// zero and positive numbers, "-" for negative ones (" 12", "-3").
std::string SignedDecimal(std::int64_t number);
