// Reading the mediation server's app-data reply into the controller's settings and tables.

#include <algorithm>
#include <cctype>

#include "ads/PubliController.h"
#include "platform/core/Log.h"

namespace {

// Writes the reason and nothing else; the caller still has to return false or an empty optional
// itself.
void fallo(const std::string& motivo) {
  orb::Log::warning("aaa PubliController: Datos de la app no válidos: " + motivo);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of accented letters can be in a plain char.
std::string enMinusculas(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Each search resumes at the cut and not at the start, so a match formed across the cut stays:
// removing "px" from "ppxx" leaves "px". The text to remove must not be empty, since find would
// then succeed forever.
std::string sinTexto(std::string text, const std::string& quitar) {
  for (std::size_t at = text.find(quitar); at != std::string::npos; at = text.find(quitar, at)) {
    text.erase(at, quitar.size());
  }
  return text;
}

// "728x90px", blanks allowed anywhere: the two numbers; none when they are not there.
std::optional<std::pair<int, int>> leerResolucion(const std::string& text) {
  // "728 x 90px" becomes "728 x 90" and then "728x90", so x is 3 and the parts are "728" and "90".
  const std::string limpio = sinTexto(sinTexto(text, "px"), " ");
  const std::size_t x = limpio.find('x');
  if (x == std::string::npos) {
    return std::nullopt;
  }
  // Both views point into limpio, which therefore has to stay a named local for as long as they
  // are read.
  const std::string_view texto(limpio);
  const std::string_view resto = texto.substr(x + 1);
  const std::optional<int> width = ZeUbicacion::leerEntero(texto.substr(0, x));
  // A second 'x' ends the number, so "320x50x2" gives 320 and 50; without one, find returns npos
  // and substr takes the whole rest.
  const std::optional<int> heigth = ZeUbicacion::leerEntero(resto.substr(0, resto.find('x')));
  if (!width || !heigth) {
    return std::nullopt;
  }
  return std::pair{*width, *heigth};
}

// Turns one entry into a placement, or logs the first problem and returns nothing. The number n
// serves the messages and counts from 0.
std::optional<ZeUbicacion> leerUbicacion(const orb::Json& nodo, std::size_t n) {
  const std::string cual = "ubicación " + std::to_string(n) + ": ";
  const std::optional<std::string> tipo = nodo.getOptString("nombre_ubicacion", "");
  if (!tipo) {
    fallo(cual + "nombre_ubicacion es null");
    return std::nullopt;
  }
  const std::optional<std::string> resolucion = nodo.getOptString("resolucion_ubicacion", "0x0px");
  const std::optional<std::pair<int, int>> tamano =
      resolucion ? leerResolucion(*resolucion) : std::nullopt;
  if (!tamano) {
    fallo(cual + "resolucion_ubicacion no da dos números: " + resolucion.value_or("null"));
    return std::nullopt;
  }
  // The key has to be present, but its content may still fail to read as strings. The empty result
  // is then kept in the placement, and waterfallStep later reports "no waterfall" for it.
  if (!nodo.has("orden_redes")) {
    fallo(cual + "falta orden_redes");
    return std::nullopt;
  }
  return ZeUbicacion(nodo.getOptString("id_ubicacion", "").value_or(""), *tipo, tamano->first,
                     tamano->second, PubliController::GetStringArray(nodo["orden_redes"]),
                     nodo.getOptString("descripcion", "").value_or(""),
                     nodo.getBool("ignorarTiempos", false));
}

}  // namespace

// Settings are stored as they are read, so a reply refused for missing categories has already
// replaced both spacing settings. A new required field should be placed with that in mind.
bool PubliController::leerRespuestaApp(std::string_view body) {
  // The object comes wrapped in a one-element array; a body shorter than the two brackets holds
  // nothing to unwrap.
  if (body.size() < 2) {
    fallo("la respuesta tiene " + std::to_string(body.size()) + " caracteres");
    return false;
  }
  // The cut is by position: the 9 characters of [{"a":1}] become the 7 of {"a":1}.
  const orb::Json datos = orb::Json::parse(body.substr(1, body.size() - 2));
  if (datos.isAbsent()) {
    fallo("la respuesta no es JSON");
    return false;
  }
  // Two keys differ by a final s. This one is a single number of seconds with 60 as its default;
  // the next is a required list, which passesSpacing uses up first.
  tiempoEntreInterstitials = datos.getInt("tiempo_entre_inter", 60);
  if (!datos.has("tiempo_entre_inters")) {
    fallo("falta tiempo_entre_inters");
    return false;
  }
  tiempos_entre_inters = GetIntArray(datos["tiempo_entre_inters"]);
  if (!datos.has("categories")) {
    fallo("falta categories");
    return false;
  }
  categories = GetStringArray(datos["categories"]);
  return leerUbicaciones(datos);
}

bool PubliController::leerUbicaciones(const orb::Json& datos) {
  if (!datos.has("ubicaciones")) {
    fallo("falta ubicaciones");
    return false;
  }
  const std::optional<std::vector<ZeUbicacion>> ubicaciones =
      GetUbicacionesFromJson(datos["ubicaciones"]);
  if (!ubicaciones) {
    fallo("no hay ninguna ubicación utilizable");
    return false;
  }
  if (!asignarOrdenRedesEnUbicaciones(*ubicaciones)) {
    return false;
  }
  orb::Log::info("aaa PubliController: Datos de la app leídos: " +
                 std::to_string(ubicaciones->size()) + " ubicaciones");
  return true;
}

// All or nothing: with three entries of which the second is bad, the first is dropped too and the
// caller gets an empty optional, as it does for an empty node.
std::optional<std::vector<ZeUbicacion>> PubliController::GetUbicacionesFromJson(
    const orb::Json& node) {
  if (node.size() == 0) {
    return std::nullopt;
  }
  std::vector<ZeUbicacion> ubicaciones;
  std::size_t n = 0;
  for (const orb::Json elemento : node) {
    std::optional<ZeUbicacion> ubicacion = leerUbicacion(elemento, n++);
    if (!ubicacion) {
      return std::nullopt;
    }
    ubicaciones.push_back(std::move(*ubicacion));
  }
  return ubicaciones;
}

std::optional<std::vector<std::string>> PubliController::GetStringArray(const orb::Json& node) {
  return node.asStringArray();
}

std::optional<std::vector<int>> PubliController::GetIntArray(const orb::Json& node) {
  return node.asIntArray();
}

// Files each placement under its own index in the tables of its type, comparing the type without
// regard to case. An unknown type is skipped, a repeated index overwrites the earlier entry, and
// an index out of range stops the loop with the entries before it already stored.
bool PubliController::asignarOrdenRedesEnUbicaciones(const std::vector<ZeUbicacion>& ubicaciones) {
  for (const ZeUbicacion& p : ubicaciones) {
    const std::string tipo = enMinusculas(p.tipo);
    std::vector<Waterfall>* cascadas = nullptr;
    std::vector<ZeUbicacion>* tabla = nullptr;
    if (tipo == "banner") {
      cascadas = &ordenBanners;
      tabla = &ubicacionesBanners;
    } else if (tipo == "interstitial") {
      cascadas = &ordenInters;
      tabla = &ubicacionesInters;
    } else if (tipo == "incentivado") {
      cascadas = &ordenIncentivados;
      tabla = &ubicacionesIncentivados;
    } else if (tipo == "nativo") {
      cascadas = &ordenNativos;
      tabla = &ubicacionesNativos;
    } else {
      continue;
    }
    const int a = p.getIndiceUbicacion();
    // The tables are not grown here, and a placement is written to both, so the shorter one sets
    // the limit: with sizes 3 and 2, index 2 is refused.
    const std::size_t limite = std::min(cascadas->size(), tabla->size());
    if (a < 0 || static_cast<std::size_t>(a) >= limite) {
      fallo("la ubicación " + p.id + " (" + p.tipo + ") tiene el índice " + std::to_string(a) +
            " y la tabla tiene " + std::to_string(limite));
      return false;
    }
    (*cascadas)[static_cast<std::size_t>(a)] = p.orden;
    (*tabla)[static_cast<std::size_t>(a)] = p;
  }
  return true;
}
