/*
 * Turns catalogue JSON into one Level per list entry, or into an error text. load reads the whole
 * file and hands it to parse, which builds the JSON tree and walks it downwards: root, level,
 * goals, star times. The helpers check a value's kind before they read it and throw at the first
 * fault, which parse catches, so a half-read catalogue is never returned.
 */
#include "game/LevelConfiguration.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace {

using nlohmann::json;

// Thrown while reading, with the place and the fault; caught once, where the file name is added.
struct CatalogueFault {
  std::string message;
};

// Being noreturn lets goalOf end in a call to it without a return value.
[[noreturn]] void fail(std::string message) {
  throw CatalogueFault{std::move(message)};
}

TypeGame goalOf(const json& value, const std::string& where) {
  if (!value.is_string()) {
    fail(where + " is not a goal name");
  }
  // get_ref throws the library's own type error when the value is not a string, and parse does not
  // catch that one, so the test above must come first.
  const auto& name = value.get_ref<const std::string&>();
  if (name == "TIMEKEEPER") {
    return TypeGame::TIMEKEEPER;
  }
  if (name == "COINS") {
    return TypeGame::COINS;
  }
  if (name == "CARDS") {
    return TypeGame::CARDS;
  }
  fail(where + " is \"" + name + "\", not TIMEKEEPER, COINS or CARDS");
}

std::vector<TypeGame> goalsOf(const json& level, const std::string& where) {
  const auto found = level.find("types");
  if (found == level.end() || !found->is_array()) {
    fail(where + "field \"types\" is missing or not a list");
  }
  std::vector<TypeGame> goals;
  for (std::size_t i = 0; i < found->size(); ++i) {
    // The place grows on the way down: a number as the second level's first goal gives 'level 2
    // (index 1): field "types"[0] is not a goal name'.
    goals.push_back(goalOf((*found)[i], where + "field \"types\"[" + std::to_string(i) + "]"));
  }
  return goals;
}

float starTime(const json& times, const char* name, const std::string& where) {
  const std::string field = where + "field \"timeForStars." + name + "\"";
  const auto found = times.find(name);
  if (found == times.end()) {
    fail(field + " is missing");
  }
  if (!found->is_number()) {
    fail(field + " is not a number");
  }
  const auto seconds = static_cast<float>(found->get<double>());
  // Tested after narrowing, since 1e39 is finite as a double but above a float's range.
  if (!std::isfinite(seconds)) {
    fail(field + " is out of range");
  }
  return seconds;
}

TimeStars starTimesOf(const json& level, const std::string& where) {
  const auto found = level.find("timeForStars");
  if (found == level.end() || !found->is_object()) {
    fail(where + "field \"timeForStars\" is missing or not an object");
  }
  // A braced list is evaluated left to right, so of several bad times the lowest star's is
  // reported.
  return {starTime(*found, "Star1", where), starTime(*found, "Star2", where),
          starTime(*found, "Star3", where)};
}

Level levelOf(const json& value, std::size_t index) {
  const std::string where =
      "level " + std::to_string(index + 1) + " (index " + std::to_string(index) + "): ";
  if (!value.is_object()) {
    fail(where + "is not an object");
  }
  return {goalsOf(value, where), starTimesOf(value, where)};
}

LevelConfiguration configurationOf(const json& root) {
  const auto found = root.is_object() ? root.find("levels") : root.end();
  if (found == root.end() || !found->is_array()) {
    fail("\"levels\" is missing or not a list");
  }
  if (found->empty()) {
    fail("\"levels\" lists no level");
  }
  LevelConfiguration configuration;
  for (std::size_t i = 0; i < found->size(); ++i) {
    configuration.Levels.push_back(levelOf((*found)[i], i));
  }
  return configuration;
}

}  // namespace

LevelConfigurationLoad LevelConfiguration::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return {std::nullopt, file.string() + ": the level catalogue cannot be read"};
  }
  std::ostringstream text;
  // An empty file adds nothing here and goes on as empty text, which parse reports as invalid
  // JSON.
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

LevelConfigurationLoad LevelConfiguration::parse(std::string_view text, const std::string& source) {
  try {
    return {configurationOf(json::parse(text)), {}};
  } catch (const json::parse_error& e) {
    return {std::nullopt, source + ": not valid JSON: " + e.what()};
  } catch (const CatalogueFault& fault) {
    return {std::nullopt, source + ": " + fault.message};
  }
}
