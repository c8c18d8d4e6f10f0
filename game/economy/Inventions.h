#pragma once
// The invention that comes with each discovered solar system, by its position of discovery.

#include <array>
#include <string_view>

class Inventions {
  public:
    // Entry 0 belongs to no discovered solar system.
    static const std::array<std::string_view, 53> List;

    // The entry of a discovery position, "-" outside the table.
    static std::string_view Get(int discoveredSeqIndex);
};
