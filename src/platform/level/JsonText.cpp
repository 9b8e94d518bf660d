/*
 * Parses JSON text into a value or a message saying what is wrong, and makes arbitrary bytes
 * printable as UTF-8. ParseJsonText runs the library's SAX parser on a Builder, which checks
 * values, keys and nesting against a stack of open containers before handing them to the library's
 * DOM builder. The first event that returns false ends the parse, with the reason left in the
 * caller's problem string. Events for opening a container carry no text position, so a nesting
 * error is located by scanning the text again. ValidUtf8 works on its own.
 */
#include "platform/level/JsonText.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace gemshaft {
namespace {

// "line L, column C" of a byte offset, both from 1.
std::string Position(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The byte offset where nesting first goes deeper than `depth`, skipping strings and comments.
size_t TooDeepAt(std::string_view text, int depth) {
  int level = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // Skips the escaped character, so that \" does not end the string and expose brackets
        // inside it.
        if (text[i] == '\\') ++i;
      }
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      // Stops on the closing slash, which the loop's own step then passes; an unclosed comment
      // runs to the end of the text.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++level > depth) return i;
    } else if (c == ']' || c == '}') {
      --level;
    }
  }
  return text.size();
}

// Builds the value as the library's own builder does, and also refuses what that one lets through.
class Builder {
 public:
  Builder(Json& result, std::string_view text, std::string& problem)
      : dom_(result, false), text_(text), problem_(problem) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool value) { return Value() && dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return Value() && dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value() && dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return Value() && dom_.number_float(value, text);
  }
  bool string(Json::string_t& value) { return Value() && dom_.string(value); }
  bool binary(Json::binary_t& value) { return Value() && dom_.binary(value); }
  // The order matters: Value counts this container in its parent before Open pushes a new frame,
  // and the depth check runs before the DOM builder sees it.
  bool start_object(size_t size) { return Value() && Open(true) && dom_.start_object(size); }
  bool key(Json::string_t& name) {
    Frame& frame = frames_.back();
    // Names are remembered per object, so the same key may appear in different objects. The path
    // covers only the enclosing frames: the second "b" in {"a":[{"b":1,"b":2}]} is reported at
    // /a/0.
    if (!frame.keys.insert(name).second) {
      problem_ = "the key \"" + name + "\" is written twice in the object at " + Path(frames_.size() - 1);
      return false;
    }
    frame.key = name;
    return dom_.key(name);
  }
  bool end_object() {
    frames_.pop_back();
    return dom_.end_object();
  }
  bool start_array(size_t size) { return Value() && Open(false) && dom_.start_array(size); }
  bool end_array() {
    frames_.pop_back();
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(size_t position, const std::string& token, const Exception& error) {
    std::string what = error.what();
    // Drops the library's bracketed exception id and the space after it, leaving the plain
    // message.
    what = what.substr(what.find(']') + 2);
    if (what.rfind("parse error", 0) == 0) {
      problem_ = what;  // the library's message already says where
    } else {
      constexpr size_t kLongest = 24;
      std::string shown = token.size() > kLongest ? token.substr(0, kLongest) + "..." : token;
      // The position is just past the token, so stepping back by its length points at the number's
      // first character.
      problem_ = "parse error at " + Position(text_, position - std::min(position, token.size())) + ": the number " +
                 shown + " is beyond the range of numbers";
    }
    return false;
  }

 private:
  // An open object or array, for the duplicate check and the path in messages.
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;   // of the member being read
    size_t index = 0;  // of the next element
  };

  // Runs before each value is built. In an array it moves the index on; in an object the key
  // already names the place. It returns true so that it can lead an && chain.
  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return true;
  }
  bool Open(bool object) {
    // With kMaxJsonDepth containers already open, one more is refused; exactly that many is
    // allowed.
    if (frames_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      problem_ = "parse error at " + Position(text_, TooDeepAt(text_, kMaxJsonDepth)) + ": nested deeper than " +
                 std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    frames_.push_back({object, {}, {}, 0});
    return true;
  }
  // The JSON path of the value open at `depth` (0: the top).
  std::string Path(size_t depth) const {
    std::string path;
    for (size_t i = 0; i < depth; ++i) {
      const Frame& f = frames_[i];
      // Value has already moved the index past the element being read, hence the minus one.
      path += "/" + (f.object ? EscapePointer(f.key) : std::to_string(f.index - 1));
    }
    return path.empty() ? "/" : path;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::string_view text_;
  std::string& problem_;
  std::vector<Frame> frames_;
};

}  // namespace

Json ParseJsonText(std::string_view text, std::string& problem) {
  problem.clear();
  Json result;
  Builder builder(result, text, problem);
  // The last two arguments refuse anything after the value and let comments through.
  const bool ok = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, true);
  if (ok && problem.empty()) return result;
  if (problem.empty()) problem = "parse error";
  // Failure is a discarded value rather than null, because the text "null" is a valid document.
  return Json(Json::value_t::discarded);
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xe ? 3 : (byte >> 3) == 0x1e ? 4 : 0;
    bool valid = length != 0 && i + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    if (valid && length > 1) {
      // Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
      const auto second = static_cast<unsigned char>(text[i + 1]);
      // For example, ed a0 80 has the right bit pattern but would decode to the surrogate U+D800.
      valid = !(byte == 0xc0 || byte == 0xc1 || (byte == 0xe0 && second < 0xa0) || (byte == 0xed && second >= 0xa0) ||
                (byte == 0xf0 && second < 0x90) || byte > 0xf4 || (byte == 0xf4 && second >= 0x90));
    }
    if (valid) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
      // Moves on by one byte only, so whatever follows a broken lead byte is examined afresh: e9
      // followed by "a" becomes \xE9a.
      ++i;
    }
  }
  return out;
}

}  // namespace gemshaft
