/*
 * Answers an app-data request by checking the query's id, asking the folder for that app's reply
 * and turning the lookup result into an HTTP status.
 */
#include "server/AppDataEndpoint.h"

#include <optional>
#include <utility>

#include "server/AppId.h"

namespace orb::server {

AppDataEndpoint::AppDataEndpoint(AppDataFolder folder) : folder_(std::move(folder)) {}

EndpointReply AppDataEndpoint::answer(const QueryParams& query) const {
  // Two ids would leave it open which app is meant.
  if (query.count("id") != 1) {
    return {400, {}};
  }
  const std::optional<std::int32_t> id = parseAppId(query.find("id")->second);
  if (!id) {
    return {400, {}};
  }
  AppDataFolder::Reply reply = folder_.reply(*id);
  switch (reply.lookup) {
    case AppDataFolder::Lookup::Found:
      return {200, std::move(reply.body)};
    case AppDataFolder::Lookup::Unknown:
      return {404, {}};
    case AppDataFolder::Lookup::Unusable:
      break;
  }
  // Only Unusable leaves the switch without returning, so there is a problem text to pass on.
  return EndpointReply::failed(std::move(reply.problem));
}

}  // namespace orb::server
