/*
 * Turns a page lookup into a reply: an unusable page fails with its problem, a missing or refused
 * name gives the same 404, and a found page is sent with its shared body.
 */
#include "server/PageEndpoint.h"

#include <utility>

namespace orb::server {

PageEndpoint::PageEndpoint(PageFolder folder) : folder_(std::move(folder)) {}

EndpointReply PageEndpoint::answer(std::string_view name) const {
  PageFolder::Page page = folder_.read(name);
  if (page.lookup == PageFolder::Lookup::Unusable) {
    return EndpointReply::failed(std::move(page.problem));
  }
  if (page.lookup != PageFolder::Lookup::Found) {
    return {404, {}};
  }
  return EndpointReply::shared(std::move(page.body), std::move(page.contentType));
}

}  // namespace orb::server
