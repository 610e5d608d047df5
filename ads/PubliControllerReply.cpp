// Reading the mediation server's app-data reply into the controller's settings and tables.

#include <algorithm>
#include <cctype>

#include "ads/PubliController.h"
#include "platform/core/Log.h"

namespace {

void logInvalidReply(const std::string& reason) {
  orb::Log::warning("aaa PubliController: Datos de la app no válidos: " + reason);
}

std::string toLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The search resumes where the piece was cut out. The piece must not be empty, since an empty one
// would be found at the same place for ever.
std::string withoutAll(std::string text, const std::string& piece) {
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at)) {
    text.erase(at, piece.size());
  }
  return text;
}

// "728x90px", blanks allowed anywhere: the two numbers; none when they are not there.
std::optional<std::pair<int, int>> readSize(const std::string& text) {
  // "px" has to go before the search for 'x', because it contains one: "728px x 90px" becomes
  // "728x90", where the first 'x' is the divider.
  const std::string bare = withoutAll(withoutAll(text, "px"), " ");
  const std::size_t x = bare.find('x');
  if (x == std::string::npos) {
    return std::nullopt;
  }
  // The views point into `bare`, so it must outlive both parses.
  const std::string_view whole(bare);
  const std::string_view rest = whole.substr(x + 1);
  const std::optional<int> width = ZeUbicacion::parseInteger(whole.substr(0, x));
  // Stops at a second 'x' if there is one, so "720x1080x2" reads as 720 by 1080.
  const std::optional<int> height = ZeUbicacion::parseInteger(rest.substr(0, rest.find('x')));
  if (!width || !height) {
    return std::nullopt;
  }
  return std::pair{*width, *height};
}

// Turns one entry of the reply into a placement, or logs the reason and gives none. The number n
// serves the log alone and counts from 0.
std::optional<ZeUbicacion> readPlacement(const orb::Json& node, std::size_t n) {
  const std::string which = "ubicación " + std::to_string(n) + ": ";
  const std::optional<std::string> kind = node.getOptString("nombre_ubicacion", "");
  if (!kind) {
    logInvalidReply(which + "nombre_ubicacion es null");
    return std::nullopt;
  }
  // A missing size falls back to "0x0px" and is read as 0 by 0, whereas a null or unreadable one
  // refuses the placement.
  const std::optional<std::string> resolution = node.getOptString("resolucion_ubicacion", "0x0px");
  const std::optional<std::pair<int, int>> size = resolution ? readSize(*resolution) : std::nullopt;
  if (!size) {
    logInvalidReply(which +
                    "resolucion_ubicacion no da dos números: " + resolution.value_or("null"));
    return std::nullopt;
  }
  if (!node.has("orden_redes")) {
    logInvalidReply(which + "falta orden_redes");
    return std::nullopt;
  }
  // The id and the description may be missing or null; both then become empty text.
  return ZeUbicacion(node.getOptString("id_ubicacion", "").value_or(""), *kind, size->first,
                     size->second, PubliController::GetStringArray(node["orden_redes"]),
                     node.getOptString("descripcion", "").value_or(""),
                     node.getBool("ignorarTiempos", false));
}

}  // namespace

bool PubliController::readAppDataReply(std::string_view body) {
  // The object comes wrapped in a one-element array; a body shorter than the two brackets holds
  // nothing to unwrap.
  if (body.size() < 2) {
    logInvalidReply("la respuesta tiene " + std::to_string(body.size()) + " caracteres");
    return false;
  }
  // Drops the first and last characters without looking at them, so the body must end exactly at
  // its bracket; a trailing line break would be cut in its place.
  const orb::Json reply = orb::Json::parse(body.substr(1, body.size() - 2));
  if (reply.isAbsent()) {
    logInvalidReply("la respuesta no es JSON");
    return false;
  }
  // This one may be missing and then counts as 60, unlike the two fields below, whose absence ends
  // the reading.
  tiempoEntreInterstitials = reply.getInt("tiempo_entre_inter", 60);
  if (!reply.has("tiempo_entre_inters")) {
    logInvalidReply("falta tiempo_entre_inters");
    return false;
  }
  // May be none. pasaEspaciado then falls back on tiempoEntreInterstitials, as it does once the
  // list is used up.
  tiempos_entre_inters = GetIntArray(reply["tiempo_entre_inters"]);
  if (!reply.has("categories")) {
    logInvalidReply("falta categories");
    return false;
  }
  categories = GetStringArray(reply["categories"]);
  return readPlacements(reply);
}

// The whole list is parsed before any table is touched, so a malformed placement leaves the
// default tables as they were. An index out of range is found later, while rows are already being
// replaced.
bool PubliController::readPlacements(const orb::Json& reply) {
  if (!reply.has("ubicaciones")) {
    logInvalidReply("falta ubicaciones");
    return false;
  }
  const std::optional<std::vector<ZeUbicacion>> placements =
      GetUbicacionesFromJson(reply["ubicaciones"]);
  if (!placements) {
    logInvalidReply("no hay ninguna ubicación utilizable");
    return false;
  }
  if (!asignarOrdenRedesEnUbicaciones(*placements)) {
    return false;
  }
  orb::Log::info("aaa PubliController: Datos de la app leídos: " +
                 std::to_string(placements->size()) + " ubicaciones");
  return true;
}

std::optional<std::vector<ZeUbicacion>> PubliController::GetUbicacionesFromJson(
    const orb::Json& node) {
  // An empty list gives none, so readPlacements reports it just like a list that could not be
  // read.
  if (node.size() == 0) {
    return std::nullopt;
  }
  std::vector<ZeUbicacion> placements;
  std::size_t n = 0;
  for (const orb::Json element : node) {
    std::optional<ZeUbicacion> placement = readPlacement(element, n++);
    // One unusable placement discards the whole list.
    if (!placement) {
      return std::nullopt;
    }
    placements.push_back(std::move(*placement));
  }
  return placements;
}

std::optional<std::vector<std::string>> PubliController::GetStringArray(const orb::Json& node) {
  return node.asStringArray();
}

std::optional<std::vector<int>> PubliController::GetIntArray(const orb::Json& node) {
  return node.asIntArray();
}

// Overwrites rows of the existing tables and does not grow them; when two placements share a kind
// and an index, the later one wins. The waterfall positions are left alone, since a new request
// zeroes its own.
bool PubliController::asignarOrdenRedesEnUbicaciones(const std::vector<ZeUbicacion>& ubicaciones) {
  for (const ZeUbicacion& p : ubicaciones) {
    // Lowered so that "Banner" and "banner" reach the same table.
    const std::string kind = toLower(p.tipo);
    std::vector<Waterfall>* waterfalls = nullptr;
    std::vector<ZeUbicacion>* table = nullptr;
    if (kind == "banner") {
      waterfalls = &ordenBanners;
      table = &ubicacionesBanners;
    } else if (kind == "interstitial") {
      waterfalls = &ordenInters;
      table = &ubicacionesInters;
    } else if (kind == "incentivado") {
      waterfalls = &ordenIncentivados;
      table = &ubicacionesIncentivados;
    } else if (kind == "nativo") {
      waterfalls = &ordenNativos;
      table = &ubicacionesNativos;
    } else {
      // A placement of another kind is passed over without a log line and does not make the call
      // fail.
      continue;
    }
    const int a = p.getIndiceUbicacion();
    // The same index is written in both tables, so the shorter one sets the limit. With one
    // default order the limit is 1: index 0 is accepted and index 1 ends the set-up.
    const std::size_t limit = std::min(waterfalls->size(), table->size());
    if (a < 0 || static_cast<std::size_t>(a) >= limit) {
      logInvalidReply("la ubicación " + p.id + " (" + p.tipo + ") tiene el índice " +
                      std::to_string(a) + " y la tabla tiene " + std::to_string(limit));
      return false;
    }
    (*waterfalls)[static_cast<std::size_t>(a)] = p.orden;
    (*table)[static_cast<std::size_t>(a)] = p;
  }
  return true;
}
