// A UI text: its string, size, colour, alignment and weight. The host lays out and rasterises it again only when
// its revision changes, so setting the same string every frame costs nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace gemshaft {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight);

class Text : public Graphic {
 public:
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  uint32_t revision() const { return revision_; }  // grows whenever the string changes

  static void Fields(auto& f) {
    Graphic::Fields(f);
    FIELD(text_);
    FIELD(fontSize, Between(1, 1000));
    FIELD(alignment);
    FIELD(bold);
  }

 private:
  std::string text_;
  uint32_t revision_ = 0;
};

}  // namespace gemshaft
