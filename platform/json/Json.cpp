/*
 * Parses text into one shared, constant nlohmann tree and reads it through handles that hold the
 * tree, a node and perhaps the member's name. parse refuses unsuitable text before the parser sees
 * it; after that, operator[] steps to children and the as... methods convert a node's value. Those
 * reads test the kind before touching the node, so an absent handle passes through a chain of
 * lookups unharmed. The get... methods join one lookup and one conversion, with a fallback for a
 * missing member.
 */
#include "platform/json/Json.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/json/JsonNumber.h"

namespace orb {
namespace {

using Tree = nlohmann::ordered_json;

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
  // `word` must be in lower case, as only `text` is lowered. Texts of different lengths compare
  // unequal, and the cast is needed because std::tolower is undefined for negative chars.
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

std::string integerText(const Tree& number) {
  // Values above the signed 64-bit maximum are held as unsigned and would wrap if read as signed.
  if (number.is_number_unsigned()) {
    return std::to_string(number.get<std::uint64_t>());
  }
  return std::to_string(number.get<std::int64_t>());
}

// True when brackets outside strings open deeper than `limit`. Exact for well-formed text; on
// malformed text the answer does not matter, as the parse fails anyway.
// NOTE: nlohmann's parser callback could count depth too, but keeping a callback makes the
// parser rescan the parent container at every object's end: quadratic on long arrays.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // an escaped character never ends the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 1, "[[7]]" is refused at its second bracket, where the depth becomes 2.
      if (++depth > limit) {
        return true;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

template <typename T, typename Read>
std::optional<std::vector<T>> readChildren(const Json& node, Read read, const T& none) {
  if (node.size() == 0) {
    return std::nullopt;
  }
  std::vector<T> values;
  values.reserve(node.size());
  for (const Json child : node) {
    values.push_back(read(child));
  }
  // Only a single child is treated this way: [""] read as strings gives none, while ["", ""] gives
  // two empty strings.
  if (values.size() == 1 && values.front() == none) {
    return std::nullopt;
  }
  return values;
}

}  // namespace

// `node` and `key` point into the tree that `document` owns, so the handle must hold both
// together; `key` is null unless the node was reached through an object.
Json::Json(std::shared_ptr<const Tree> document, const Tree* node, const std::string* key)
    : document_(std::move(document)), node_(node), key_(key) {}

Json Json::parse(std::string_view text) {
  // NOTE: nlohmann's lexer takes a NUL byte for the end of the input and would accept whatever
  // follows it; a NUL is never valid in JSON text, so refuse it outright.
  if (text.find('\0') != std::string_view::npos || nestsDeeperThan(text, kMaxDepth)) {
    return {};
  }
  // The last argument turns exceptions off, so malformed text comes back as a discarded tree,
  // tested next.
  Tree tree = Tree::parse(text.data(), text.data() + text.size(), nullptr, false);
  if (tree.is_discarded()) {
    return {};
  }
  auto document = std::make_shared<const Tree>(std::move(tree));
  // Taken from the tree in its final place on the heap, and before `document` is moved from.
  const Tree* root = document.get();
  return Json(std::move(document), root, nullptr);
}

Json::Kind Json::kind() const {
  // This is the one null check the other reads rely on, through isObject, isNumber and the like.
  if (node_ == nullptr) {
    return Kind::Absent;
  }
  switch (node_->type()) {
    case Tree::value_t::null:
      return Kind::Null;
    case Tree::value_t::boolean:
      return Kind::Bool;
    case Tree::value_t::number_integer:
    case Tree::value_t::number_unsigned:
    case Tree::value_t::number_float:
      return Kind::Number;
    case Tree::value_t::string:
      return Kind::String;
    case Tree::value_t::array:
      return Kind::Array;
    case Tree::value_t::object:
      return Kind::Object;
    case Tree::value_t::binary:
    case Tree::value_t::discarded:
      break;
  }
  return Kind::Absent;
}

Json Json::operator[](std::string_view key) const {
  if (!isObject()) {
    return {};
  }
  const auto found = node_->find(key);
  if (found == node_->end()) {
    return {};
  }
  return Json(document_, &found.value(), &found.key());
}

Json Json::operator[](std::size_t index) const {
  if (isArray()) {
    const auto& elements = node_->get_ref<const Tree::array_t&>();
    // The bound is tested first because the vector's own operator[] does not check it.
    return index < elements.size() ? Json(document_, &elements[index], nullptr) : Json();
  }
  if (isObject()) {
    // The ordered tree stores members as a vector of pairs, so an index reaches one directly and
    // in document order.
    const Tree::object_t::Container& members = node_->get_ref<const Tree::object_t&>();
    return index < members.size() ? Json(document_, &members[index].second, &members[index].first)
                                  : Json();
  }
  return {};
}

bool Json::has(std::string_view key) const {
  return !(*this)[key].isAbsent();
}

std::size_t Json::size() const {
  // nlohmann counts a string, number or bool as one element, so the kind is tested to give 0 for
  // them.
  return isArray() || isObject() ? node_->size() : 0;
}

std::string_view Json::key() const {
  return key_ == nullptr ? std::string_view() : *key_;
}

Json::Iterator Json::begin() const {
  return Iterator(*this, 0);
}

Json::Iterator Json::end() const {
  // A node without children has size 0, which makes begin equal to end, so a loop over it does
  // nothing.
  return Iterator(*this, size());
}

int Json::asInt() const {
  // Strings take the same path: "7.9" becomes 7.9 and then 7.
  return json::truncateToInt(asDouble());
}

double Json::asDouble() const {
  if (isNumber()) {
    // A double holds integers exactly only up to 2^53, so a longer id should be read with
    // asString, which keeps its digits.
    return node_->get<double>();
  }
  if (isString()) {
    return json::parseNumber(node_->get_ref<const std::string&>()).value_or(0.0);
  }
  return 0.0;
}

std::string Json::asString() const {
  switch (kind()) {
    case Kind::String:
      return node_->get<std::string>();
    case Kind::Number:
      // Integers skip the double here, so that large ones are not rounded.
      return node_->is_number_float() ? json::numberText(node_->get<double>())
                                      : integerText(*node_);
    case Kind::Bool:
      return node_->get<bool>() ? "true" : "false";
    default:
      return {};
  }
}

std::optional<std::string> Json::asOptString() const {
  if (isAbsent() || isNull()) {
    return std::nullopt;
  }
  return asString();
}

bool Json::asBool() const {
  switch (kind()) {
    case Kind::Bool:
      return node_->get<bool>();
    case Kind::Number:
      return true;
    case Kind::String: {
      const auto& text = node_->get_ref<const std::string&>();
      // "FALSE" reads false, but "0" and "no" read true, as does "false" with a blank beside it.
      return !text.empty() && !equalsIgnoringCase(text, "false");
    }
    default:
      return false;
  }
}

std::optional<std::vector<std::string>> Json::asStringArray() const {
  return readChildren(
      *this, [](const Json& child) { return child.asString(); }, std::string());
}

std::optional<std::vector<int>> Json::asIntArray() const {
  return readChildren(
      *this, [](const Json& child) { return child.asInt(); }, 0);
}

std::string Json::getString(std::string_view key, std::string_view fallback) const {
  const Json value = (*this)[key];
  // A member holding JSON null is present, so it gives the empty string and not the fallback.
  return value.isAbsent() ? std::string(fallback) : value.asString();
}

std::optional<std::string> Json::getOptString(std::string_view key,
                                              std::string_view fallback) const {
  const Json value = (*this)[key];
  // A missing member gives the fallback, but a null one gives no string, so a caller can tell the
  // two apart.
  return value.isAbsent() ? std::string(fallback) : value.asOptString();
}

int Json::getInt(std::string_view key, int fallback) const {
  const Json value = (*this)[key];
  return value.isAbsent() ? fallback : value.asInt();
}

bool Json::getBool(std::string_view key, bool fallback) const {
  const Json value = (*this)[key];
  return value.isAbsent() ? fallback : value.asBool();
}

}  // namespace orb
