// Level files' JSON text into values: comments allowed, and every way the text can be wrong becomes one message
// with its line and column: bad syntax, a number beyond the range of a double, a key written twice in one
// object, nesting too deep for the loader's walks. Nothing it is given can throw or run out of stack.
#pragma once

#include <string>
#include <string_view>

#include "platform/level/LoadContext.h"

namespace gemshaft {

// Deeper than any level file needs (the shipped level nests about 20 levels), shallow enough for every
// recursive walk over the value (staging children, parsing nested lists, dumping) to stay far from the stack's end.
inline constexpr int kMaxJsonDepth = 100;

// The value of `text`, or a discarded value with `problem` set ("parse error at line 3, column 9: ...").
Json ParseJsonText(std::string_view text, std::string& problem);

// `text` with every byte that is not part of valid UTF-8 written as "\xNN", so messages quoting a file stay text.
std::string ValidUtf8(std::string_view text);

}  // namespace gemshaft
