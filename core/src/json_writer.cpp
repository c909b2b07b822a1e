#include "vespera/json_writer.hpp"

#include <charconv>
#include <cstdio>

namespace vespera {
namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  std::uint32_t codePoint;
  if (lead >= 0xC2 && lead <= 0xDF) { length = 2; codePoint = lead & 0x1F; }
  else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; codePoint = lead & 0x0F; }
  else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; codePoint = lead & 0x07; }
  else return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000) || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

void JsonWriter::beforeValue() {
  if (afterKey_) afterKey_ = false;
  else if (needsComma_) out_ += ',';
}

void JsonWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  needsComma_ = false;
}

void JsonWriter::close(char bracket) {
  out_ += bracket;
  needsComma_ = true;
}

void JsonWriter::key(std::string_view name) {
  if (needsComma_) out_ += ',';
  quoted(name);
  out_ += ':';
  afterKey_ = true;
}

void JsonWriter::value(std::nullptr_t) {
  beforeValue();
  out_ += "null";
  needsComma_ = true;
}

void JsonWriter::value(bool flag) {
  beforeValue();
  out_ += flag ? "true" : "false";
  needsComma_ = true;
}

void JsonWriter::integer(std::int64_t number) {
  beforeValue();
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out_.append(digits, end);
  needsComma_ = true;
}

void JsonWriter::value(double number) {
  if (!std::isfinite(number)) return value(nullptr);
  beforeValue();
  // Seventeen significant digits read back as the same double on every parser.
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%.17g", number);
  const std::string_view written(digits, static_cast<std::size_t>(length));
  out_ += written;
  // A whole number stays a floating-point number for every reader ("100.0", not "100").
  if (written.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  needsComma_ = true;
}

void JsonWriter::value(std::string_view text) {
  beforeValue();
  quoted(text);
  needsComma_ = true;
}

void JsonWriter::raw(std::string_view json) {
  beforeValue();
  out_ += json;
  needsComma_ = true;
}

void JsonWriter::quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Plain runs are copied whole; most reading text is one long run of valid UTF-8.
    std::size_t run = i;
    while (run < text.size()) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c >= 0x80) {
        const std::size_t length = utf8SequenceLength(text.substr(run));
        if (length == 0) break;
        run += length;
      } else if (c < 0x20 || c == '"' || c == '\\') {
        break;
      } else {
        ++run;
      }
    }
    out_.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i++]);
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\b': out_ += "\\b"; break;
      case '\f': out_ += "\\f"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (c < 0x20) {
          out_ += "\\u00";
          out_ += kHex[c >> 4];
          out_ += kHex[c & 0xF];
        } else {
          out_ += "\xEF\xBF\xBD";  // a byte that starts no valid sequence
        }
    }
  }
  out_ += '"';
}

}  // namespace vespera
