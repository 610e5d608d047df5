#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orb {

// A read-only handle on one node of a parsed JSON document. Copies are cheap and share the
// parsed tree, which lives as long as any handle on it. Reading never fails: a missing key, an
// index past the end, or a failed parse gives an absent node, and every typed read of a node of
// the wrong kind gives the documented conversion instead of an error. Handles may be read from
// any thread; the tree is never modified after parsing.
class Json {
 public:
  enum class Kind { Absent, Null, Bool, Number, String, Array, Object };

  // Containers nested deeper than this are refused by `parse`. The depth of a value is the
  // number of arrays and objects around and including it: "[]" has depth 1, "[[7]]" depth 2, a
  // scalar root depth 0.
  static constexpr int kMaxDepth = 64;

  class Iterator;

  // An absent node.
  Json() = default;

  // Parses a whole document (no comments, nothing but blanks after the value). Empty text,
  // malformed text, a NUL byte anywhere, text that is not valid UTF-8 inside strings, numbers too
  // large for a double, and nesting deeper than `kMaxDepth` all give an absent node. The depth is
  // checked before parsing and the parser keeps its own stack, so input of any depth is safe.
  // Never throws for any text; only running out of memory raises std::bad_alloc. No size limit:
  // callers that take text from the network cap it there.
  static Json parse(std::string_view text);

  Kind kind() const;
  bool isAbsent() const { return kind() == Kind::Absent; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // The member value under `key` of an object; absent when this is not an object or has no
  // such member. A key repeated in the text holds its last value.
  Json operator[](std::string_view key) const;
  // The child at `index` in document order: an array's element or an object's member value;
  // absent past the end and for every other kind.
  Json operator[](std::size_t index) const;
  // True when this is an object with a member `key`, whatever its value (JSON null included).
  bool has(std::string_view key) const;
  // The number of children: elements of an array, members of an object, 0 for any other kind.
  std::size_t size() const;
  // The member name of this node when it was reached from an object (by key, by index or by
  // iteration); empty otherwise.
  std::string_view key() const;

  // Children in document order, as `operator[](index)` gives them; none for non-containers.
  Iterator begin() const;
  Iterator end() const;

  // Number: read as a double and truncated toward zero. A string holding a number in invariant
  // notation (optional blanks around it, optional sign, digits with an optional point and
  // exponent; no "inf", "nan" or hexadecimal) reads as that number, truncated. Values beyond the
  // int range clamp to INT_MIN or INT_MAX. Null, bool, any other string, array, object and
  // absent read 0.
  int asInt() const;
  // As `asInt`, without the truncation; a string beyond the double range reads 0.
  double asDouble() const;
  // String: itself. Number: its decimal text; an integer that fits in 64 bits, written without
  // point or exponent, keeps every digit ("7", "-12345678901234567"), any other number gets the
  // fewest digits that read back as the same double, in plain notation from 1e-6 up to 1e21 ("7"
  // for 7.0, "7.5", "0.000001") and in exponent notation outside ("1e+21", "1e-07"). Bool: "true"
  // or "false". Null, array, object and absent: "".
  std::string asString() const;
  // As `asString`, but JSON null and absent read as no string.
  std::optional<std::string> asOptString() const;
  // Bool: itself. String: "true" and "false" in any letter case read as such; any other
  // non-empty string reads true, the empty string false. Every number reads true, 0 included.
  // Null, array, object and absent read false.
  bool asBool() const;

  // The children of an array (or the member values of an object), each read by `asString`.
  // None when there are no children (null, empty array or object, string, number, bool,
  // absent), and when the only child reads as the empty text.
  std::optional<std::vector<std::string>> asStringArray() const;
  // The same by `asInt`; none when the only child reads as 0.
  std::optional<std::vector<int>> asIntArray() const;

  // Member reads of an object: `fallback` only when the member `key` is missing (or this is not
  // an object); otherwise the conversion of its value, JSON null included.
  std::string getString(std::string_view key, std::string_view fallback) const;
  std::optional<std::string> getOptString(std::string_view key, std::string_view fallback) const;
  int getInt(std::string_view key, int fallback) const;
  bool getBool(std::string_view key, bool fallback) const;

 private:
  using Tree = nlohmann::ordered_json;

  Json(std::shared_ptr<const Tree> document, const Tree* node, const std::string* key);

  std::shared_ptr<const Tree> document_;
  const Tree* node_ = nullptr;
  const std::string* key_ = nullptr;
};

// Walks the children of a node by index; it keeps its own handle, so it stays valid after the
// node it came from is gone.
class Json::Iterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Json;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Json;

  Iterator() = default;
  Iterator(Json parent, std::size_t index) : parent_(std::move(parent)), index_(index) {}

  Json operator*() const { return parent_[index_]; }
  Iterator& operator++() {
    ++index_;
    return *this;
  }
  Iterator operator++(int) {
    Iterator before = *this;
    ++index_;
    return before;
  }
  bool operator==(const Iterator& other) const {
    return parent_.node_ == other.parent_.node_ && index_ == other.index_;
  }

 private:
  Json parent_;
  std::size_t index_ = 0;
};

}  // namespace orb
