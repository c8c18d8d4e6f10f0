#pragma once
// The texts of the flight's result notice.

#include <string>
#include <vector>

class FlightResultTexts {
  public:
    enum class Type { NewHighscore = 0 };
    static inline const std::vector<std::string> NewHighscore = {"再创新高!"};

    // A text of that type drawn with the shared generator (a draw is made even with one text).
    static std::string GetText(Type type);
};
