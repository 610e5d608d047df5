/*
 * Reads the campaign file into Campaign values and keeps the result in a cache. The build step
 * reads and parses the text, then converts it from campaign to resource to single field. A field
 * that breaks the format throws BadEntry, which the build step catches and turns into an Unusable
 * reply, so callers of read see a lookup result and not that exception.
 */
#include "server/CampaignFolder.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "server/DataFile.h"
#include "server/PageFolder.h"

namespace orb::server {
namespace {

using nlohmann::json;

// Thrown for an entry that breaks the file's format; the whole file is then unusable.
struct BadEntry : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string idText(const json& value) {
  if (value.is_string()) {
    return value.get<std::string>();
  }
  if (value.is_number_integer()) {
    // The number 42 becomes the text "42", the same id as a quoted "42"; 4.2 is no integer and is
    // refused below.
    return value.dump();
  }
  throw BadEntry("an id must be a text or a whole number");
}

std::int32_t appId(const json& value) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
  // An unsigned value is compared as unsigned, since 18446744073709551615 read as a signed 64-bit
  // number would turn into -1 and seem to fit.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighest)
                        : value.is_number_integer() && value.get<std::int64_t>() >= kLowest &&
                              value.get<std::int64_t>() <= kHighest;
  if (!fits) {
    throw BadEntry("id_app must be a whole number fitting 32 bits");
  }
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

std::string optionalText(const json& object, const char* key) {
  if (!object.contains(key)) {
    return {};
  }
  // A key that is present with null is an error, unlike a key that is missing.
  if (!object[key].is_string()) {
    throw BadEntry(std::string(key) + " must be a text");
  }
  return object[key].get<std::string>();
}

std::vector<std::string> optionalTexts(const json& object, const char* key) {
  std::vector<std::string> texts;
  if (!object.contains(key)) {
    return texts;
  }
  if (!object[key].is_array()) {
    throw BadEntry(std::string(key) + " must be a list of texts");
  }
  for (const json& value : object[key]) {
    if (!value.is_string()) {
      throw BadEntry(std::string(key) + " must be a list of texts");
    }
    texts.push_back(value.get<std::string>());
  }
  return texts;
}

CampaignResource resource(const json& object) {
  if (!object.is_object() || !object.contains("id") || !object.contains("tipo")) {
    throw BadEntry("a resource needs an id and a tipo");
  }
  CampaignResource r;
  r.id = idText(object["id"]);
  r.type = optionalText(object, "tipo");
  r.platform = optionalText(object, "plataforma");
  r.url = optionalText(object, "url");
  r.page = optionalText(object, "pagina");
  // Equal means both empty or both filled, and either is refused; an empty text counts the same as
  // a missing key.
  if (r.url.empty() == r.page.empty()) {
    throw BadEntry("a resource needs either a url or a pagina");
  }
  // Only the part before the "?" is checked as a page name: for "full.html?formato=vertical" that
  // is "full.html". Without a "?", find returns npos and substr yields the whole text.
  if (!r.page.empty() && !PageFolder::isPageName(r.page.substr(0, r.page.find('?')))) {
    throw BadEntry("pagina must name a page of the page folder");
  }
  return r;
}

Campaign campaign(const json& object) {
  if (!object.is_object() || !object.contains("_id") || !object.contains("id_app") ||
      !object.contains("recursos") || !object["recursos"].is_array()) {
    throw BadEntry("a campaign needs an _id, an id_app and a list of recursos");
  }
  Campaign c;
  c.id = idText(object["_id"]);
  c.appId = appId(object["id_app"]);
  c.countries = optionalTexts(object, "paises");
  c.languages = optionalTexts(object, "idiomas");
  c.categories = optionalTexts(object, "categorias");
  for (const json& entry : object["recursos"]) {
    c.resources.push_back(resource(entry));
  }
  return c;
}

constexpr const char* kFileName = "campaigns.json";

CampaignFolder::Reply build(const PlainFile& file) {
  const std::string label = kFileName;
  const DataFile::Text data = DataFile::read(file, label);
  if (!data.problem.empty()) {
    return {CampaignFolder::Lookup::Unusable, {}, data.problem};
  }
  // With false as its third argument, parse reports bad JSON as a discarded value instead of
  // throwing, so it is the test below that notices it, not the catch.
  const json list = json::parse(data.text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) {
    return {CampaignFolder::Lookup::Unusable, {}, label + ": not a JSON array"};
  }
  CampaignFolder::Reply reply{CampaignFolder::Lookup::Found, {}, {}};
  try {
    for (const json& entry : list) {
      reply.campaigns.push_back(campaign(entry));
    }
  } catch (const BadEntry& bad) {
    // Campaigns converted before the bad entry are dropped with the local reply.
    return {CampaignFolder::Lookup::Unusable, {}, label + ": " + bad.what()};
  }
  return reply;
}

}  // namespace

CampaignFolder::CampaignFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path CampaignFolder::file() const {
  return root_ / kFileName;
}

CampaignFolder::Reply CampaignFolder::read() const {
  if (const auto kept = cache_->find(kFileName, PlainFile::look(root_, {}, kFileName))) {
    return *kept;
  }
  const PlainFile plain(root_, {}, kFileName);
  if (plain.status() != PlainFile::Status::Open) {
    // A missing file counts as an empty list, so CampaignEndpoint answers 200 with "[]"; any other
    // status but Open leads to 404.
    return {plain.status() == PlainFile::Status::Missing ? Lookup::Found : Lookup::Refused, {}, {}};
  }
  return *cache_->get(kFileName, plain, build);
}

}  // namespace orb::server
