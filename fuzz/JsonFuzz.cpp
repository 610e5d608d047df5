// Parses arbitrary bytes as JSON and reads every node of the result every way the reader offers,
// checking the promises that hold for any document.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace {

void check(bool promise) {
  if (!promise) {
    std::abort();
  }
}

bool isContainer(const orb::Json& node) {
  return node.isArray() || node.isObject();
}

void readScalars(const orb::Json& node) {
  const double number = node.asDouble();
  const int integer = node.asInt();
  const std::string text = node.asString();
  const auto optionalText = node.asOptString();
  // Null and absent nodes are the only ones without optional text; an empty string still has a
  // value.
  check(optionalText.has_value() == !(node.isNull() || node.isAbsent()));
  check(!optionalText || *optionalText == text);
  const bool truth = node.asBool();
  // A number reads as true whatever its value, zero included.
  check(!node.isNumber() || truth);
  // Truth can come only from a number, a boolean or a string; null, absent nodes and containers
  // read as false.
  check(node.isNumber() || node.isBool() || node.isString() || !truth);
  if (node.isNumber()) {
    // A number's text must read back as the same number.
    const orb::Json reread = orb::Json::parse(text);
    check(reread.isNumber() && reread.asDouble() == number && reread.asInt() == integer);
  }
}

void readArrays(const orb::Json& node) {
  const auto texts = node.asStringArray();
  const auto numbers = node.asIntArray();
  // A conversion either refuses the node or yields one element per child, so positions in the
  // result match the child indexes.
  check(!texts || (texts->size() == node.size() && isContainer(node)));
  check(!numbers || (numbers->size() == node.size() && isContainer(node)));
}

// Looks the member up again by its own key, so a key repeated in the text must not appear as two
// children with different values.
void readMember(const orb::Json& object, const orb::Json& member) {
  const std::string key(member.key());
  check(object.has(key));
  check(object[key].asString() == member.asString());
  check(object.getString(key, "fallback") == member.asString());
  check(object.getOptString(key, "fallback") == member.asOptString());
  check(object.getInt(key, -1) == member.asInt());
  // The fallback is the opposite of the expected answer, so a lookup that wrongly fell back would
  // fail here.
  check(object.getBool(key, !member.asBool()) == member.asBool());
}

// `depth` counts the containers around `node`.
void readTree(const orb::Json& node, int depth) {
  // Only containers add a level: in [[1]] the outer array is at 1, the inner at 2, and the number
  // stays at 2.
  depth += isContainer(node) ? 1 : 0;
  check(depth <= orb::Json::kMaxDepth);
  readScalars(node);
  readArrays(node);
  std::size_t children = 0;
  for (const orb::Json child : node) {
    check(!child.isAbsent());
    if (node.isObject()) {
      readMember(node, child);
    }
    readTree(child, depth);
    ++children;
  }
  check(children == node.size());
  // One past the last child must read as absent; for a scalar without children that is index 0.
  check(node[node.size()].isAbsent());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  readTree(orb::Json::parse(text), 0);
  return 0;
}
