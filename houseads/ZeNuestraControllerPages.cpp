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

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, as an empty string matches at every position and the loop would
// not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Touches spaces alone, so percent sequences already in the address are not encoded a second time.
std::string escapeSpaces(const std::string& address) {
  return replaceAll(address, " ", "%20");
}

// A page from the server names a file of its own among the assets, never a path.
bool isPlainFileName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Replaces any earlier copy at `to`. Failures are logged here, so callers need only pass the false
// on.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) {
    orb::Log::warning("aaa ZeNuestraController: Falta la página en los assets: " + from.string());
    return false;
  }
  std::ifstream input(from, std::ios::binary);
  std::ofstream output(to, std::ios::binary | std::ios::trunc);
  output << input.rdbuf();
  // Reading through rdbuf leaves the state of `input` as opening set it, so `input` reports a
  // failed open. `output` reports a failed open or write, and also an insertion of no characters,
  // so an empty source file counts as a failure.
  if (!input || !output) {
    orb::Log::warning("aaa ZeNuestraController: No se pudo copiar " + from.string() + " a " +
                      to.string());
    return false;
  }
  return true;
}

// Takes the page weakly because it may be gone by the time loading is reported; then the address
// is logged and no script runs.
void onPageLoaded(const std::weak_ptr<orb::WebViewPage>& page, const std::string& url) {
  orb::Log::info("aaa ZeNuestraController: Página cargada: " + url);
  if (std::shared_ptr<orb::WebViewPage> live = page.lock()) {
    live->evaluateJavaScript(std::string(orb::WebView::kMessageFunction) +
                             "('ua=' + navigator.userAgent);");
  }
}

}  // namespace

// The callbacks share a holder that is filled once the page has been made. The holder keeps a weak
// pointer, so the callbacks do not keep the page alive; the caller owns it through the returned
// pointer.
std::shared_ptr<orb::WebViewPage> ZeNuestraController::createPage() {
  // The page does not exist yet when its callbacks are made.
  auto page = std::make_shared<std::weak_ptr<orb::WebViewPage>>();
  orb::WebViewCallbacks callbacks;
  callbacks.message = [adapter = orb::Ref<ZeNuestraController>(this),
                       page](const std::string& message) {
    orb::Log::info("aaa ZeNuestraController: Mensaje de la página: " + message);
    std::shared_ptr<orb::WebViewPage> live = page->lock();
    // Either side may have gone before the message arrives, so both are tested at the moment of
    // the call. A message that comes before the holder is filled is likewise logged and not passed
    // on.
    if (adapter && live) {
      adapter->pageSaid(*live, message);
    }
  };
  callbacks.error = [](const std::string& error) {
    orb::Log::warning("aaa ZeNuestraController: Error en la página: " + error);
  };
  callbacks.loaded = [page](const std::string& url) { onPageLoaded(*page, url); };
  std::shared_ptr<orb::WebViewPage> created =
      orb::Service<orb::WebView>::get().createPage(std::move(callbacks));
  *page = created;
  return created;
}

// For "oferta.html" this copies "oferta.jpg", "oferta.js" and "oferta.html". The page must stay
// last in the list, because `copy` keeps the path of the last file copied. On false, files already
// copied stay in the data folder and `copy` must not be used.
bool ZeNuestraController::copyAssetPage(const std::string& name, std::string& copy) {
  // The name is joined to both the assets folder and the data folder below, so it has to be
  // checked before either path is built.
  if (!isPlainFileName(name)) {
    orb::Log::warning("aaa ZeNuestraController: Página rechazada, no es un nombre de fichero: " +
                      name);
    return false;
  }
  orb::Resources& resources = orb::Service<orb::Resources>::get();
  for (const char* extension : {".jpg", ".js", ".html"}) {
    const std::string file = replaceAll(name, ".html", extension);
    const std::filesystem::path target = resources.dataFolder() / file;
    if (!copyFile(resources.assetsFolder() / file, target)) {
      return false;
    }
    copy = target.string();
  }
  return true;
}

// Returns false, with nothing loaded into the page, when the asset page could not be copied.
bool ZeNuestraController::loadAddress(orb::WebViewPage& page, const std::string& address) {
  if (address.starts_with("http")) {
    page.load(escapeSpaces(address));
    return true;
  }
  // The tracking query follows the file name; the copy is loaded with it.
  const std::size_t query = address.find('?');
  std::string copy;
  // For "oferta.html?id=3" the copied name is "oferta.html" and "?id=3" is put back below. Without
  // a query, substr takes the whole address.
  if (!copyAssetPage(address.substr(0, query), copy)) {
    return false;
  }
  const std::string rest = query == std::string::npos ? "" : address.substr(query);
  page.load(escapeSpaces("file://" + copy + rest));
  return true;
}
