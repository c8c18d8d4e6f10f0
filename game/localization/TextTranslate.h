#pragma once
// Put on a fixed label whose text is an English key: when the label starts, its text becomes the
// Chinese translation (or the translation of `str` when the label is empty).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace vx {
class Text;
}

class TextTranslate : public vx::Component {
public:
    std::string str;  // the key used when the label itself has no text

    void Start() override;

private:
    vx::Text* text = nullptr;
    std::string m_key;
    vx::Subscription m_changed;
};
