#pragma once
// JSON text written straight into one string, without building a document first: the page asks
// for a whole chart on every keystroke, and a document of thousands of small nodes cost far more
// to build and free than the chart took to compute.
//
// Objects and arrays are written by a callable that writes their members:
//   w.object([&] { w.field("year", 1990); w.field("time", nullptr); });
// `field` and `value` take scalars, strings, optionals (absent → null), ranges (→ arrays) and any
// record that has a `writeJson(JsonWriter&, const Record&)`. Text that is not UTF-8 is written
// with U+FFFD in place of each bad byte, so the result is always valid JSON.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

namespace vespera {

class JsonWriter {
 public:
  template <class Body>
  void object(Body&& members) {
    open('{');
    members();
    close('}');
  }
  template <class Body>
  void array(Body&& items) {
    open('[');
    items();
    close(']');
  }

  void key(std::string_view name);
  template <class T>
  void field(std::string_view name, const T& item) {
    key(name);
    value(item);
  }
  template <class Body>
  void objectField(std::string_view name, Body&& members) {
    key(name);
    object(std::forward<Body>(members));
  }

  void value(std::nullptr_t);
  void value(bool flag);
  void value(double number);  // not finite → null
  void value(std::string_view text);
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(const char* text) { value(std::string_view(text)); }
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  void value(T number) {
    integer(static_cast<std::int64_t>(number));
  }
  template <class T>
  void value(const std::optional<T>& item) {
    if (item) value(*item);
    else value(nullptr);
  }
  template <std::ranges::input_range R>
    requires(!std::convertible_to<const R&, std::string_view>)
  void value(const R& items) {
    array([&] {
      for (const auto& item : items) value(item);
    });
  }
  template <class Record>
    requires requires(JsonWriter& w, const Record& r) { writeJson(w, r); }
  void value(const Record& record) {
    writeJson(*this, record);
  }

  // Splices in text that is already one JSON value.
  void raw(std::string_view json);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void beforeValue();
  void open(char bracket);
  void close(char bracket);
  void integer(std::int64_t number);
  void quoted(std::string_view text);

  std::string out_;
  bool needsComma_ = false;
  bool afterKey_ = false;
};

}  // namespace vespera
