/*
 * Stores a new string and raises the revision only when it differs.
 */
#include "platform/ui/Text.h"

namespace gemshaft {

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++revision_;
}

}  // namespace gemshaft
