// The campaign feed: the request to the house-ad server and the reading of its reply.

#include <string>
#include <utility>

#include "ads/ZeAnaliticaController.h"
#include "houseads/ZeNuestraController.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/core/Settings.h"
#include "platform/net/Http.h"

namespace {

std::string servidorCampanyas() {
  const orb::Settings* settings = orb::Service<orb::Settings>::tryGet();
  if (settings == nullptr) {
    return {};
  }
  return settings->getString(ZeNuestraController::kAjusteServidor,
                             settings->getString("mediation.server"));
}

ZeCampanya::Recurso leerRecurso(const orb::Json& nodo) {
  return std::make_shared<const ZeRecurso>(nodo.getString("id", ""), nodo.getString("url", ""),
                                           nodo.getString("tipo", ""),
                                           nodo.getString("plataforma", ""));
}

// A campaign with its resources; none when its "recursos" are missing, null, empty or neither
// an array nor an object.
std::optional<ZeCampanya> leerCampanya(const orb::Json& nodo) {
  if (!nodo.isObject()) {
    return std::nullopt;
  }
  const orb::Json recursosNodo = nodo["recursos"];
  if (!recursosNodo.isArray() && !recursosNodo.isObject()) {
    return std::nullopt;
  }
  std::optional<std::vector<ZeCampanya::Recurso>> recursos =
      ZeNuestraController::GetRecursosFromJson(recursosNodo);
  if (!recursos) {
    return std::nullopt;
  }
  return ZeCampanya(nodo.getString("_id", "0"), nodo.getInt("id_app", -1), std::move(*recursos));
}

}  // namespace

std::string ZeNuestraController::direccionCampanyas() const {
  std::string direccion = servidorCampanyas() +
                          "get_campanas_cliente?pais=" + PubliController::pais +
                          "&idioma=" + PubliController::idioma;
  if (iac && iac->categories) {
    for (const std::string& categoria : *iac->categories) {
      direccion += "&categorias[]=" + categoria;
    }
  }
  return direccion + "&plataforma=" + kPlataforma +
         "&user=admin&id=" + std::to_string(ZeAnaliticaController::IDApp) +
         "&version=" + ZeAnaliticaController::Version;
}

orb::Task ZeNuestraController::solicitarCampanyas() {
  if (!iac || !iac->categories) {
    orb::Log::info("aaa ZeNuestraController: Sin categorías no se piden campañas");
    co_return;
  }
  const std::string direccion = direccionCampanyas();
  orb::Log::info("aaa ZeNuestraController: Pidiendo campañas: " + direccion);
  const orb::HttpResponse respuesta = co_await orb::Service<orb::Http>::get().get(direccion);
  // An error page is no campaign list, whatever it holds.
  if (!respuesta.ok()) {
    orb::Log::warning("aaa ZeNuestraController: No se pudieron pedir las campañas: " +
                      std::to_string(respuesta.status) + " " + respuesta.errorText);
    co_return;
  }
  campanyas = GetCampanyasFromJson(orb::Json::parse(respuesta.body));
  orb::Log::info("aaa ZeNuestraController: Campañas recibidas: " +
                 std::to_string(campanyas ? campanyas->size() : 0));
}

std::optional<ZeNuestraController::Campanyas> ZeNuestraController::GetCampanyasFromJson(
    const orb::Json& node) {
  if (node.size() == 0) {
    return std::nullopt;
  }
  Campanyas resultado(node.size());
  std::size_t ranura = 0;
  for (const orb::Json hijo : node) {
    std::optional<ZeCampanya> campanya = leerCampanya(hijo);
    if (!campanya) {
      // The campaigns read so far stay; this slot and every later one stay empty.
      break;
    }
    resultado[ranura++] = std::move(campanya);
  }
  return resultado;
}

std::optional<std::vector<ZeCampanya::Recurso>> ZeNuestraController::GetRecursosFromJson(
    const orb::Json& node) {
  if (node.size() == 0) {
    return std::nullopt;
  }
  std::vector<ZeCampanya::Recurso> recursos;
  recursos.reserve(node.size());
  for (const orb::Json hijo : node) {
    recursos.push_back(leerRecurso(hijo));
  }
  return recursos;
}
