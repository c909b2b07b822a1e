#pragma once
// A string-keyed map that remembers the order keys first arrived in, like the text document's
// objects: overwriting a key keeps its place, new keys go to the end.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vespera {

template <class T>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, T>;

  const T* find(std::string_view key) const {
    for (const Entry& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }

  void set(std::string_view key, T value) {
    for (Entry& entry : entries_)
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    entries_.emplace_back(std::string(key), std::move(value));
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace vespera
