#pragma once

#include <chrono>
#include <string>

#include "server/RequestLog.h"

namespace orb::server::test {

// The log line, with its line end, of a house-ad page opened on `day` of May 2024 with the
// tracking parameters the game sends.
inline std::string impressionLine(int day, const std::string& campaign, const std::string& resource,
                                  const std::string& placement, const std::string& country,
                                  const std::string& language, int status = 200,
                                  const std::string& method = "GET") {
  using namespace std::chrono;
  const RequestRecord record{method,
                             "/tumbleway_banner.html",
                             {{"enviar_eventos", "true"},
                              {"app_origen", "41"},
                              {"id_ubicacion", placement},
                              {"id_recurso", resource},
                              {"id_campanya", campaign},
                              {"idioma", language},
                              {"pais", country},
                              {"id_dispositivo", "d-1"}},
                             status,
                             {}};
  const system_clock::time_point time =
      sys_days{year{2024} / 5 / static_cast<unsigned>(day)} + hours{10};
  return formatRequestLine(record, time) + "\n";
}

}  // namespace orb::server::test
