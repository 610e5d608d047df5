#include "app/SettingsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json/Json.h"

namespace {

using nlohmann::json;

// Reads a settings text as events before any tree is built: it finds the first syntax error
// with its position, and refuses nesting deeper than the reader's cap, which keeps the
// flattening's recursion shallow whatever the file holds.
class SyntaxCheck : public nlohmann::json_sax<json> {
 public:
  // Empty when the text is a well-formed document within the depth cap.
  const std::string& error() const { return error_; }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t) override { return enter(); }
  bool end_array() override { return leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // "[json.exception.parse_error.101] parse error at line 2, column 5: ...": the reader
    // needs the part after the tag.
    const std::string what = e.what();
    const std::size_t tagEnd = what.find("] ");
    error_ = "is not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
    return false;
  }

 private:
  bool enter() {
    if (++depth_ > orb::Json::kMaxDepth) {
      error_ = "nests objects and arrays deeper than " + std::to_string(orb::Json::kMaxDepth) +
               " levels";
      return false;
    }
    return true;
  }
  bool leave() {
    --depth_;
    return true;
  }

  int depth_ = 0;
  std::string error_;
};

// The tree's depth is already checked, so the recursion stays shallow.
void flatten(const json& node, const std::string& prefix, orb::Settings& values,
             std::set<std::string>& numbers) {
  for (const auto& [key, value] : node.items()) {
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      flatten(value, name, values, numbers);
    } else if (value.is_string()) {
      values.set(name, value.get<std::string>());
    } else if (!value.is_null()) {
      values.set(name, value.dump());
      if (value.is_number()) {
        numbers.insert(name);
      }
    }
  }
}

}  // namespace

std::optional<SettingsFile> SettingsFile::read(const std::filesystem::path& file,
                                               std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "the settings file " + file.string() + " is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) {
    text << in.rdbuf();
  }
  if (!in || in.bad()) {
    error = "cannot read the settings file " + file.string();
    return std::nullopt;
  }
  return parse(text.str(), file.string(), error);
}

std::optional<SettingsFile> SettingsFile::parse(std::string_view text, const std::string& source,
                                                std::string& error) {
  SyntaxCheck check;
  if (!json::sax_parse(text, &check)) {
    error = "the settings file " + source + " " + check.error();
    return std::nullopt;
  }
  const json root = json::parse(text, nullptr, false);
  if (!root.is_object()) {
    error = "the settings file " + source + " is not a JSON object";
    return std::nullopt;
  }
  SettingsFile file;
  flatten(root, "", file.values_, file.numbers_);
  return file;
}

void SettingsFile::applyTo(orb::Settings& settings) const {
  for (const auto& [key, value] : values_.all()) {
    settings.set(key, value);
  }
}
