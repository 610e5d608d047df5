#pragma once

#include "server/AppDataFolder.h"
#include "server/EndpointReply.h"

namespace orb::server {

// GET get_app_cliente?id=ID&version=VERSION&user=admin: the ad configuration of one app.
//   200 with the reply of AppDataFolder for a known id;
//   404, empty, for an id without a reply;
//   400, empty, when "id" is missing, repeated or not an app id (see parseAppId);
//   500, empty, when the id's file is unusable, with the reason as the reply's problem.
// The version and the user are accepted as they come; every version of an app gets one reply.
class AppDataEndpoint {
 public:
  static constexpr const char* kPath = "/get_app_cliente";

  explicit AppDataEndpoint(AppDataFolder folder);

  EndpointReply answer(const QueryParams& query) const;

 private:
  AppDataFolder folder_;
};

}  // namespace orb::server
