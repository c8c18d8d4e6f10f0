#pragma once
// The captions that go with a shared picture of a flight, one drawn at random per share.

#include <string>

class SharingTexts {
public:
    enum class Type : int { NewHighscore = 0, SuccessButNoLanding = 1, Explosion = 2, SuccessWithLanding = 3 };
    // A caption of that type drawn with the seeded generator; "This should not show!" for a type
    // outside the list.
    static std::string GetText(Type type);
    static int Count(Type type);
    static std::string At(Type type, int index);  // the index-th caption, in list order
};
