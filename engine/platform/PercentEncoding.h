#pragma once
// Percent-encoding for URLs and URIs: every byte but ASCII letters, digits and "-._~" (and those a
// caller lists as plain too) is written as %XX with upper-case hex digits.

#include <string>
#include <string_view>

namespace vx {

void AppendPercentEncoded(std::string& out, std::string_view bytes, std::string_view alsoPlain = {});

}  // namespace vx
