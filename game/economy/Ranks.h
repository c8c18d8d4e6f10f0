#pragma once
// The player's rank (1 to 50), which follows the total population of every colony.

#include <string>

#include "engine/core/Component.h"

struct Status {
    std::string Name;
    int Index = 1;
};

class Ranks : public vx::Component {
public:
    static const char* const Names[50];
    static inline Status CurrentRank{"", 1};

    static void UpdateRank();
    static Status GetRank();

    void Awake() override;
};
