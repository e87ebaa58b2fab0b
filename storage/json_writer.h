#pragma once

#include <string>

#include "storage/json_value.h"

namespace klikzo {

// A number as both JSON writers write it: integral values below 1e15 without a
// fraction, others with 10 significant digits, and null for what is not finite.
void AppendJsonNumber(std::string& out, double number);
// The longest text a number takes.
constexpr size_t kJsonNumberMaxChars = 32;
// The same into `at`, which has room for kJsonNumberMaxChars; gives the end of what it wrote.
char* WriteJsonNumber(char* at, double number);

}  // namespace klikzo
