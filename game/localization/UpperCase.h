#pragma once
// Upper case as the names and inventions are shown (ICU, any script; Chinese stays as it is).

#include <string>
#include <string_view>

std::string ToUpperCase(std::string_view utf8);
