/*
 * Checks the JSON emitter against nlohmann::json: string escaping and UTF-8 repair, numbers that
 * parse back to the same value, and comma placement when values, fields, raw fragments and nested
 * containers are mixed. Each test drives a fresh JsonWriter through value, field, key, object and
 * array calls, then reads its text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vespera/json_writer.hpp"

namespace vespera {
namespace {

// Writes one string value into a fresh writer and returns the resulting text.
std::string quotedText(std::string_view text) {
  JsonWriter w;
  w.value(text);
  return w.take();
}

TEST(JsonWriter, EscapesTextAndReplacesBytesThatAreNotUtf8) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  // Invalid UTF-8 becomes one U+FFFD (EF BF BD) per offending byte: the truncated three-byte tail
  // gives two, the encoded surrogate three, and the four-byte value past U+10FFFF four.
  const Case cases[] = {
      {"plain", "abc", R"("abc")"},
      {"quote and backslash", R"(a"b\c)", R"("a\"b\\c")"},
      {"named controls", "a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
      {"other controls", std::string("a\x01z\x1f", 4), R"("a\u0001z\u001f")"},
      {"Japanese and four-byte text pass through", "庚午年生まれ 𠮷", "\"庚午年生まれ 𠮷\""},
      {"lone continuation byte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
      {"truncated sequence at the end", "あ\xE3\x81", "\"あ\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"overlong slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"encoded surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    const std::string text = quotedText(c.in);
    EXPECT_EQ(text, c.out) << c.name;
    EXPECT_TRUE(nlohmann::json::accept(text)) << c.name;
  }
}

TEST(JsonWriter, NumbersReadBackExactly) {
  // Each value must compare equal after parsing, and the integers below include the int64 minimum.
  for (const double number : {0.1, -2.5e-7, 1.0 / 3.0, 123456.789, 100.0, -0.0, 1e300}) {
    JsonWriter w;
    w.value(number);
    const nlohmann::json back = nlohmann::json::parse(w.text());
    EXPECT_TRUE(back.is_number_float()) << w.text();  // 100.0 stays a float, as before
    EXPECT_EQ(back.get<double>(), number) << w.text();
  }
  for (const std::int64_t number : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{1'700'000'000'123},
                                    std::numeric_limits<std::int64_t>::min()}) {
    JsonWriter w;
    w.value(number);
    EXPECT_EQ(nlohmann::json::parse(w.text()).get<std::int64_t>(), number) << w.text();
  }
  JsonWriter w;
  w.array([&] {
    w.value(std::nan(""));
    w.value(std::numeric_limits<double>::infinity());
  });
  EXPECT_EQ(w.text(), "[null,null]");  // JSON has no NaN or infinity
}

TEST(JsonWriter, NestsWithCommasOnlyBetweenMembers) {
  JsonWriter w;
  w.object([&] {
    w.field("empty", std::vector<int>{});
    // An object with no members and an absent optional still produce {} and null rather than an
    // empty slot.
    w.objectField("none", [] {});
    w.field("absent", std::optional<int>{});
    w.field("present", std::optional<std::string>{"x"});
    w.key("mixed");
    w.array([&] {
      w.value(1);
      w.object([&] { w.field("flag", true); });
      // Raw text is spliced in verbatim, yet it still counts as one array element for comma
      // placement.
      w.raw(R"({"spliced":[false]})");
      w.value(nullptr);
    });
    w.field("last", std::vector<std::vector<int>>{{1, 2}, {}});
  });
  EXPECT_EQ(w.text(),
            R"({"empty":[],"none":{},"absent":null,"present":"x","mixed":[1,{"flag":true},{"spliced":[false]},null],)"
            R"("last":[[1,2],[]]})");
}

}  // namespace
}  // namespace vespera
