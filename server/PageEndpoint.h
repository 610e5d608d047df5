#pragma once

#include <string_view>

#include "server/EndpointReply.h"
#include "server/PageFolder.h"

namespace orb::server {

// GET /NAME?QUERY: a static page of the page folder. The query is not read; the request log
// keeps it, which is how a studio counts impressions (the house-ad pages carry their campaign,
// resource and placement there).
//   200 with the page and the content type of its extension;
//   404, empty, for a name without a page and for every name that is not a plain page name;
//   500, empty, for a page too large to serve or unreadable, with the reason as the problem.
class PageEndpoint {
 public:
  explicit PageEndpoint(PageFolder folder);

  EndpointReply answer(std::string_view name) const;

 private:
  PageFolder folder_;
};

}  // namespace orb::server
