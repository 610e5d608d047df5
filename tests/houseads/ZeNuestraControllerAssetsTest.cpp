// Pages stored among the read-only assets: copied, with their script and picture, into the data
// folder and loaded from there.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "houseads/ZeNuestraController.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Service.h"
#include "tests/houseads/HouseAdsFixture.h"
#include "tests/support/TempFolder.h"

namespace orb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so a copy
// that was never made differs from its non-empty source.
std::string leer(const std::filesystem::path& fichero) {
  std::ifstream entrada(fichero, std::ios::binary);
  return {std::istreambuf_iterator<char>(entrada), {}};
}

// The house ads over an assets folder of the test's own, with a network "Otra" after "Nuestra"
// in every waterfall.
class ZeNuestraControllerAssetsTest : public HouseAdsTest {
 protected:
  ZeNuestraControllerAssetsTest() : resources(assets.path(), datos.path()) {}

  void escribir(const std::string& nombre, const std::string& contenido) {
    std::ofstream(assets.path() / nombre, std::ios::binary) << contenido;
  }
  // A page is three files with the same base name, and each has contents of its own so that a
  // mixed-up copy would show.
  void pagina(const std::string& base) {
    escribir(base + ".html", "<html>" + base + "</html>");
    escribir(base + ".js", "var pagina = '" + base + "';");
    // The length is given because the data holds a zero byte: 3 bytes, the zero and "jpg" make 7.
    // Without it the string would end before the zero and the copy would not be tested on binary
    // data.
    escribir(base + ".jpg", std::string("\xFF\xD8\xFF\x00jpg", 7));
  }
  // Every format of one campaign served by the asset page `url`.
  void arrancarCon(const std::string& url) {
    // "Otra" stands behind "Nuestra" in the three waterfalls, so a display that the house ads give
    // up shows in the fake network's lists.
    create({"Otra"}, [](PubliController& c) {
      c.ordenPorDefectoBanners = {"Nuestra-Otra"};
      c.ordenPorDefectoInters = {"Nuestra-Otra"};
      c.ordenPorDefectoIncentivados = {"Nuestra-Otra"};
    });
    start("[" +
          campaignJson(
              "A", 31,
              {{"b", url, "Banner"}, {"i", url, "Interstitial"}, {"r", url, "Incentivado"}}) +
          "]");
  }

  // The order of these members matters: both folders must exist before resources is built on their
  // paths, and installedResources, declared last, is destroyed before the resources it refers to.
  TempFolder assets;
  TempFolder datos;
  Resources resources;
  ScopedService<Resources> installedResources{resources};
};

TEST_F(ZeNuestraControllerAssetsTest, AnAssetPageIsCopiedWithItsFilesAndLoadedWithItsQuery) {
  // The space in the name is deliberate: the file keeps it on disk, while the address must carry
  // it as %20.
  pagina("mi promo");
  arrancarCon("mi promo.html");
  controller->mostrarInter(0);
  for (const char* extension : {".html", ".js", ".jpg"}) {
    const std::string nombre = std::string("mi promo") + extension;
    EXPECT_EQ(leer(datos.path() / nombre), leer(assets.path() / nombre)) << nombre;
  }
  ASSERT_NE(page(), nullptr);
  std::string copia = (datos.path() / "mi promo.html").string();
  // Encodes the spaces of the folder's path as well as the name's. The loop ends because the text
  // put in contains no space.
  for (std::size_t at = copia.find(' '); at != std::string::npos; at = copia.find(' ')) {
    copia.replace(at, 1, "%20");
  }
  EXPECT_EQ(page()->url(), "file://" + copia +
                               "?enviar_eventos=true&app_origen=12&version_app=3"
                               "&app_destino=31&id_ubicacion=PorDefecto-Interstitial-720x1080px-1"
                               "&id_recurso=i&id_campanya=A&idioma=es&pais=ES&plataforma=Android"
                               "&id_dispositivo=disp-1");
  host.step(2);
  EXPECT_EQ(page()->loadState(), WebViewPageStandIn::LoadState::Loaded);
  // The body comes from the copied file, so this also proves that the encoded address leads back
  // to it.
  EXPECT_EQ(page()->body(), "<html>mi promo</html>");
  EXPECT_THAT(fake().inters, IsEmpty());
}

class ZeNuestraControllerRefusedNameTest : public ZeNuestraControllerAssetsTest,
                                           public ::testing::WithParamInterface<const char*> {};

TEST_P(ZeNuestraControllerRefusedNameTest, AnAddressThatIsNoPlainFileNameIsNeitherReadNorWritten) {
  // A real page is there, so a refusal is due to the name and not to a missing file.
  pagina("promo");
  arrancarCon(GetParam());
  controller->mostrarInter(0);
  EXPECT_EQ(livePages(), 0U);
  EXPECT_TRUE(
      Log::contains("aaa ZeNuestraController: Página rechazada, no es un nombre de fichero"));
  EXPECT_THAT(fake().inters, ElementsAre(0)) << "the next network is asked";
  // Still empty, so the name was refused before anything was copied.
  EXPECT_TRUE(std::filesystem::is_empty(datos.path()));
}

// Written as the reply holds them: a backslash is escaped in JSON.
INSTANTIATE_TEST_SUITE_P(Names, ZeNuestraControllerRefusedNameTest,
                         ::testing::Values("../promo.html", "sub/promo.html", "sub\\\\promo.html",
                                           "/etc/passwd", "..", "promo.html/.."));

TEST_F(ZeNuestraControllerAssetsTest, MissingAssetFilesEndTheDisplayAndHandItOn) {
  pagina("promo");
  // One of the three files is enough to fail: the page itself and its script are still there.
  std::filesystem::remove(assets.path() / "promo.jpg");
  arrancarCon("promo.html");
  controller->mostrarInter(0);
  EXPECT_EQ(livePages(), 0U);
  EXPECT_TRUE(Log::contains("aaa ZeNuestraController: Falta la página en los assets"));
  EXPECT_THAT(events.opened, ElementsAre("Nuestra"));
  EXPECT_THAT(events.closed, ElementsAre("Nuestra")) << "the opened notice is closed";
  EXPECT_THAT(fake().inters, ElementsAre(0));
  EXPECT_FALSE(frame(0).activeSelf());

  controller->mostrarIncentivado(0);
  // A failed rewarded display must leave neither an open state nor a running lock behind.
  EXPECT_FALSE(nuestra->isIncentivadoOpen());
  EXPECT_EQ(nuestra->incentivadoBloqueadoHasta, 0);
  EXPECT_THAT(fake().incentivados, ElementsAre(0));

  // A banner with missing files is handed to the next network in the same way.
  controller->cargarBanner(0);
  EXPECT_EQ(livePages(), 0U);
  EXPECT_THAT(fake().banners, ElementsAre(0));
}

}  // namespace
}  // namespace orb::test
