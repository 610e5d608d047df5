/*
 * Checks that the adapter's editor test methods switch the right child object on and off. The
 * fixture hangs three inactive children under the adapter, and shown() reads their active flags in
 * creation order, so each expected array reads banner, interstitial, rewarded.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/ads/AdaptersFixture.h"

namespace orb::test {
namespace {

// The SDK adapters' stand-in children: banner, interstitial, rewarded.
class ZeSdkAdapterTest : public AdaptersTest {
 protected:
  ZeSdkAdapterTest() {
    create({"Admob"});
    // Creation order is what ties a child to its format, so reordering these would make the
    // expectations below fail.
    for (std::size_t i = 0; i < children.size(); ++i) {
      children[i] =
          GameObject::create("Hijo" + std::to_string(i), Activation::Inactive, &admob->transform());
    }
  }

  std::array<bool, 3> shown() const {
    return {children[0]->activeSelf(), children[1]->activeSelf(), children[2]->activeSelf()};
  }

  std::array<GameObject*, 3> children{};
};

TEST_F(ZeSdkAdapterTest, EachFormatShowsItsOwnChildAndClosingHidesTheFullScreenOnes) {
  admob->mostrarBannerEditorTests();
  EXPECT_EQ(shown(), (std::array{true, false, false}));
  admob->mostrarInterstitialEditorTests();
  admob->mostrarIncentivadoEditorTests();
  EXPECT_EQ(shown(), (std::array{true, true, true}));

  // One call closes the interstitial and the rewarded child together, while the banner needs its
  // own call.
  admob->cerrarInterEditorTests();
  EXPECT_EQ(shown(), (std::array{true, false, false})) << "the banner stays";
  admob->ocultarBannerEditorTests();
  EXPECT_EQ(shown(), (std::array{false, false, false}));
}

}  // namespace
}  // namespace orb::test
