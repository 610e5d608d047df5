#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/PubliController.h"
#include "ads/ZeControladorRedParent.h"
#include "houseads/ZeCampanya.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Task.h"
#include "platform/json/Json.h"
#include "platform/sdk/WebViewPage.h"
#include "platform/ui/Text.h"

// The "Nuestra" network: the studio's own house ads. Its campaigns come once per run from the
// house-ad server; each display draws a page from the campaign at a cursor shared by all formats
// and shows it in the embedded web view (Service<orb::WebView>): a banner strip along the bottom,
// a full-screen interstitial with a close button, and a full-screen rewarded page whose close
// button stays locked for 15 seconds and whose closing grants the reward. It also shows any
// address full screen (privacy and ad-policy pages). A full page's own close control, when it has
// one, closes the page as the frame's close button does. A scene load closes every page opened
// before it, as the page's own close would (see `sceneLoaded`).
//
// Its object has three frames as children: the interstitial frame (its first child holds the
// pages, its second is the close button), the banner frame, and the rewarded frame (its second
// child is the close button, whose second child is the countdown). Pages and buttons are laid out
// in the pixels of the screen (Service<orb::Screen>); the buttons in the units of the object's
// orb::Canvas. Without a screen service the canvas's reference height stands in for the screen.
//
// Settings: "houseads.server" (the campaign server's base address, ending in "/"; the mediation
// server's when unset), "houseads.defaultPagesFolder" (where the three default pages are) and
// "ads.policyFolder" (where "plovia_gdpr.html" is).
class ZeNuestraController : public ZeControladorRedParent {
 public:
  static constexpr const char* kNetworkId = "Nuestra";
  static constexpr const char* kServerSetting = "houseads.server";
  static constexpr const char* kDefaultPagesSetting = "houseads.defaultPagesFolder";
  static constexpr const char* kPlatform = "Android";
  // How long a rewarded page stays on screen before it can be closed.
  static constexpr int kRewardedLockSeconds = 15;

  // One slot per entry of the server's reply; an empty slot is where reading the reply stopped.
  using CampaignSlots = std::vector<std::optional<ZeCampanya>>;
  enum class Format { Banner, Interstitial, Rewarded };

  // The feed.
  orb::Ref<PubliController> iac;
  // None until a usable reply has been read.
  std::optional<CampaignSlots> campanyas;
  // The campaign the next display starts its search at, shared by all formats.
  std::int32_t indiceCampanya = 0;

  // The pages on screen; each display makes a fresh one.
  std::shared_ptr<orb::WebViewPage> webViewInter;
  std::shared_ptr<orb::WebViewPage> webViewBanner;
  std::shared_ptr<orb::WebViewPage> webViewIncentivado;
  orb::Ref<orb::GameObject> botonCerrarInterstitial;
  orb::Ref<orb::GameObject> botonCerrarIncentivado;
  orb::Ref<orb::GameObject> contador;
  orb::Ref<orb::Text> contadorIncentivadoTexto;
  // Seconds since 1970 (UTC) until which the rewarded page cannot be closed; 0 or less: unlocked.
  std::int64_t incentivadoBloqueadoHasta = 0;

  static bool inicializado;
  // The shared instance, for the consent popup and the settings panel.
  static orb::Ref<ZeNuestraController> esta;

  // The shared fields as a new process starts with them; run by `orb::resetSharedState()`.
  static void resetSharedState();

  // Starts the campaign feed.
  void inicializar(PubliController* publiController) override;
  // This network always has a rewarded page.
  bool isIncentivadoListo(int indice) override;
  void mostrarBanner(int indice) override;
  void mostrarIncentivado(int indice) override;
  void mostrarInterstitial(int indice) override;
  void ocultarBanner() override;
  // Reports a rewarded page ready at once.
  void cargarIncentivado() override;

  // Asks the house-ad server for this run's campaigns and keeps what its reply holds. Sends
  // nothing when the mediation has no category list.
  orb::Task solicitarCampanyas();
  // The campaign request: the server's base address, then the country, language, categories,
  // platform, app id and version, unescaped.
  std::string campaignRequestAddress() const;
  // The campaigns of a reply: one slot per child, empty from the first unusable campaign on;
  // none when the node has no children.
  static std::optional<CampaignSlots> GetCampanyasFromJson(const orb::Json& node);
  // One resource per child; none when the node has no children.
  static std::optional<std::vector<ZeCampanya::ResourceRef>> GetRecursosFromJson(
      const orb::Json& node);

  // The page address a display of `format` for placement `indice` would load now. It moves the
  // campaign cursor as a display does.
  std::string pageAddressFor(Format format, int indice);

  // Shows `url_externo` full screen in the interstitial frame, as it is.
  void mostrarURL(const std::string& url_externo);
  // The close buttons, also run by the back key.
  void clickCerrarInter();
  void clickCerrarIncentivado();
  bool isIncentivadoOpen() const;
  // Opens the address in the system browser (web and store addresses only).
  void linkDirectoAURL(const std::string& url_externo);
  static void linkDIrectoAURLEstatico(const std::string& url_externo);
  // Sizes and places the close buttons and the countdown text for the screen's height: a side
  // of 1/16 of it, inset by 1/32, and a font of 1/60.
  void ajustarBotonCerrar();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  // The frames under the adapter's object, in child order.
  static constexpr std::size_t kInterstitialFrame = 0;
  static constexpr std::size_t kBannerFrame = 1;
  static constexpr std::size_t kRewardedFrame = 2;

  // What a display reports in its page address besides the app's own data.
  struct Origin {
    std::int32_t targetApp = -1;
    std::string resourceId;
    std::string campaignId;
  };
  struct Found {
    ZeCampanya::ResourceRef resource;
    Origin origin;
  };
  // The screen the layout is for: its height in pixels and its pixels per canvas unit.
  struct ScreenMetrics {
    int height;
    float pixelsPerUnit;
  };

  // Walks the campaigns from the cursor, at most once round and one more, for a resource of the
  // format; none when there is no list or the cursor is on an empty slot.
  std::optional<Found> findResource(Format format);
  // The tracking query, starting with "&"; empty when the placement cannot be read.
  std::string trackingParameters(Format format, int indice, const Origin& origin) const;
  static std::string pageAddress(const std::string& url, const std::string& parameters);
  std::string defaultPageAddress(Format format, int indice) const;
  std::int32_t targetAppAtCursor() const;

  // A fresh page with this network's callbacks; its messages go to `pageSaid` while this adapter
  // lives.
  std::shared_ptr<orb::WebViewPage> createPage();
  // A full-screen page's close control says "close": it closes the page's frame as its close
  // button does. A rewarded page's control unlocks by its own clock, which starts when the page
  // has loaded, so a close it asks for while this adapter's lock still holds waits for the lock.
  void pageSaid(const orb::WebViewPage& page, const std::string& message);
  // Loads a web address, or copies an asset page into the data folder and loads the copy; false,
  // logged, when the asset page cannot be used.
  static bool loadAddress(orb::WebViewPage& page, const std::string& address);
  static bool copyAssetPage(const std::string& name, std::string& copy);
  // Puts a new page into a full-screen frame and switches the frame on.
  bool showFullScreen(std::shared_ptr<orb::WebViewPage>& page, const std::string& address,
                      std::size_t frameIndex);
  void countDownLock();
  // The pages belong to the scene they were opened in. Subscribed on awake, before the mediation
  // (which subscribes on start), so every page open when this runs was opened before the load and
  // the pages the mediation opens for the new scene come after it. The interstitial or policy
  // page closes as its close button does; the banner hides as `ocultarBanner` does and goes; the
  // rewarded page earns its reward only if its lock had lifted, since leaving it is no finished
  // view.
  void sceneLoaded(orb::Object* sender, const orb::SceneLoaded& loaded);
  // Takes the rewarded page away without its reward.
  void discardRewardedPage();

  // Margins in screen pixels: the banner fills the bottom 7 %, full-screen pages leave the top
  // 1/16 to the close button.
  orb::WebViewMargins bannerMargins() const;
  orb::WebViewMargins fullScreenMargins() const;
  ScreenMetrics screenMetrics() const;

  // The controller that notices go to: the one given at initialisation, else the shared one;
  // null when there is none.
  PubliController* mediation() const;
  orb::GameObject* frame(std::size_t index) const;
  void setFrameActive(std::size_t index, bool active) const;
  orb::GameObject* child(orb::GameObject* parent, std::size_t index) const;

  // The rewarded page's close control was pressed while the lock held.
  bool closeAskedWhileLocked_ = false;
};
