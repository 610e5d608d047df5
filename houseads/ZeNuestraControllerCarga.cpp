// Making pages and loading addresses into them; asset pages are copied into the data folder
// first, with their script and picture, so the page finds them beside itself.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "platform/sdk/WebView.h"

namespace {

// Creates web view pages and brings an address into them. `cargarDireccion` hands web addresses
// straight to the page; for an asset page it cuts off the query, has `copiarPaginaDeAssets` copy
// the files into the data folder, and loads the copy with the query put back. A failed check or
// copy is logged and nothing is loaded.
std::string reemplazar(std::string texto, const std::string& buscado, const std::string& nuevo) {
  // The search resumes behind the inserted text, so a replacement that contains `buscado` is not
  // replaced again. `buscado` must not be empty: it would match at every position and the loop
  // would not end.
  for (std::size_t at = texto.find(buscado); at != std::string::npos;
       at = texto.find(buscado, at + nuevo.size())) {
    texto.replace(at, buscado.size(), nuevo);
  }
  return texto;
}

std::string sinEspacios(const std::string& direccion) {
  return reemplazar(direccion, " ", "%20");
}

// A page from the server names a file of its own among the assets, never a path.
bool esNombreDeFichero(const std::string& nombre) {
  return nombre.find_first_of("/\\") == std::string::npos && nombre.find("..") == std::string::npos;
}

bool copiarFichero(const std::filesystem::path& origen, const std::filesystem::path& destino) {
  std::error_code ec;
  // With the error code, a failed lookup counts as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(origen, ec)) {
    orb::Log::warning("aaa ZeNuestraController: Falta la página en los assets: " + origen.string());
    return false;
  }
  std::ifstream entrada(origen, std::ios::binary);
  std::ofstream salida(destino, std::ios::binary | std::ios::trunc);
  salida << entrada.rdbuf();
  // An empty source counts as a failure too, because the stream insertion sets the fail bit when
  // it copies no characters.
  if (!entrada || !salida) {
    orb::Log::warning("aaa ZeNuestraController: No se pudo copiar " + origen.string() + " a " +
                      destino.string());
    return false;
  }
  return true;
}

void registrarCarga(const std::weak_ptr<orb::WebViewPage>& pagina, const std::string& url) {
  orb::Log::info("aaa ZeNuestraController: Página cargada: " + url);
  // The page may be gone by the time its load is reported; then only the log line above is
  // written.
  if (std::shared_ptr<orb::WebViewPage> viva = pagina.lock()) {
    viva->evaluateJavaScript(std::string(orb::WebView::kMessageFunction) +
                             "('ua=' + navigator.userAgent);");
  }
}

}  // namespace

std::shared_ptr<orb::WebViewPage> ZeNuestraController::crearPagina() {
  // The page does not exist yet when its callbacks are made.
  auto pagina = std::make_shared<std::weak_ptr<orb::WebViewPage>>();
  orb::WebViewCallbacks callbacks;
  callbacks.message = [](const std::string& mensaje) {
    orb::Log::info("aaa ZeNuestraController: Mensaje de la página: " + mensaje);
  };
  callbacks.error = [](const std::string& error) {
    orb::Log::warning("aaa ZeNuestraController: Error en la página: " + error);
  };
  // The callback shares a box that holds a weak reference, filled once the page exists. A strong
  // one would let the page's own callback keep it alive.
  callbacks.loaded = [pagina](const std::string& url) { registrarCarga(*pagina, url); };
  std::shared_ptr<orb::WebViewPage> creada =
      orb::Service<orb::WebView>::get().createPage(std::move(callbacks));
  *pagina = creada;
  return creada;
}

// `copia` is meaningful only when this returns true; after a failure it may name a companion file
// that was already copied.
bool ZeNuestraController::copiarPaginaDeAssets(const std::string& nombre, std::string& copia) {
  if (!esNombreDeFichero(nombre)) {
    orb::Log::warning("aaa ZeNuestraController: Página rechazada, no es un nombre de fichero: " +
                      nombre);
    return false;
  }
  orb::Resources& recursos = orb::Service<orb::Resources>::get();
  // For "promo.html" this copies promo.jpg, promo.js and promo.html, and all three must exist. The
  // page goes last so that `copia` ends up with its path.
  for (const char* extension : {".jpg", ".js", ".html"}) {
    const std::string fichero = reemplazar(nombre, ".html", extension);
    const std::filesystem::path destino = recursos.dataFolder() / fichero;
    if (!copiarFichero(recursos.assetsFolder() / fichero, destino)) {
      return false;
    }
    copia = destino.string();
  }
  return true;
}

bool ZeNuestraController::cargarDireccion(orb::WebViewPage& pagina, const std::string& direccion) {
  // The prefix also covers "https"; whatever else comes in is taken as the name of an asset page.
  if (direccion.starts_with("http")) {
    pagina.load(sinEspacios(direccion));
    return true;
  }
  // The tracking query follows the file name; the copy is loaded with it.
  const std::size_t consulta = direccion.find('?');
  std::string copia;
  if (!copiarPaginaDeAssets(direccion.substr(0, consulta), copia)) {
    return false;
  }
  // The test is needed because `substr` throws when it starts at `npos`; `substr(0, npos)` above
  // simply takes the whole address.
  const std::string resto = consulta == std::string::npos ? "" : direccion.substr(consulta);
  pagina.load(sinEspacios("file://" + copia + resto));
  return true;
}
