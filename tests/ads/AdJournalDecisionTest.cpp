// What the journal says of single decisions over fake networks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdJournal.h"
#include "tests/ads/MediationFixture.h"

namespace orb::test {
namespace {

using Line = AdJournal::Line;

// Reads the shared journal back for the tests, so that they check the written lines and not the
// fakes' own records.
class AdJournalDecisionTest : public MediationTest {
 protected:
  // Searches from the newest line backwards, since an event can occur several times in a test and
  // the latest decision is the one under test.
  static const Line& last(const char* event) {
    const auto& lines = AdJournal::shared().lines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
      if ((*it)["event"] == event) {
        return *it;
      }
    }
    // Static because the function returns a reference, which has to outlive the call.
    static const Line none;
    return none;
  }
  // "network:answer" for each network the line asked.
  static std::vector<std::string> answers(const Line& line) {
    std::vector<std::string> out;
    // A line without a waterfall gives an empty list, so a request that asked no network compares
    // equal to `{}`.
    for (const Line& entry : line.value("waterfall", Line::array())) {
      out.push_back(entry["network"].get<std::string>() + ':' + entry["answer"].get<std::string>());
    }
    return out;
  }
};

// One request and what the journal should say of it. `name` becomes part of the test's name, so it
// must be unique and hold no spaces or dashes. `request` is a plain function pointer, so its
// lambdas cannot capture anything.
struct OutcomeCase {
  const char* name;
  const char* waterfall;
  bool admobReady;
  void (*request)(PubliController&);
  const char* outcome;
  std::vector<std::string> answers;
};

class AdJournalOutcomeTest : public AdJournalDecisionTest,
                             public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdJournalOutcomeTest, EachWayARequestEndsIsItsOutcome) {
  const OutcomeCase& c = GetParam();
  const std::string waterfall = c.waterfall;
  // Both formats get the same waterfall and, below, the same readiness, because only the case's
  // `request` decides which format is asked for.
  crear({"Admob", "Unity"}, [&](PubliController& p) {
    p.ordenPorDefectoInters = {waterfall};
    p.ordenPorDefectoIncentivados = {waterfall};
  });
  arrancar();
  red(0).interListo = c.admobReady;
  red(0).incentivadoListo = c.admobReady;
  c.request(*controlador);
  const Line& line = last("request");
  EXPECT_EQ(line["outcome"], c.outcome);
  EXPECT_EQ(answers(line), c.answers);
}

// The expected answers also show where the walk stops. With "Admob-Nadie-Unity" the first network
// is not ready and "Nadie" has no adapter, which ends the request: Unity is never asked. In the
// missing placement's case Admob is ready, so the outcome can only come from the placement.
INSTANTIATE_TEST_SUITE_P(
    Requests, AdJournalOutcomeTest,
    ::testing::Values(OutcomeCase{"ShownByTheSecondNetwork",
                                  "Admob-Unity",
                                  false,
                                  [](PubliController& c) { c.mostrarInter(0); },
                                  "loaded",
                                  {"Admob:not ready", "Unity:loaded"}},
                      OutcomeCase{"ANameWithoutANetwork",
                                  "Admob-Nadie-Unity",
                                  false,
                                  [](PubliController& c) { c.mostrarInter(0); },
                                  "no adapter",
                                  {"Admob:not ready", "Nadie:no adapter"}},
                      OutcomeCase{"TheListUsedUp",
                                  "Admob",
                                  false,
                                  [](PubliController& c) { c.mostrarInter(0); },
                                  "waterfall ended",
                                  {"Admob:not ready"}},
                      OutcomeCase{"APlacementThatDoesNotExist",
                                  "Admob",
                                  true,
                                  [](PubliController& c) { c.mostrarInter(4); },
                                  "no such placement",
                                  {}},
                      OutcomeCase{"ARewardedAdHandedOn",
                                  "Admob-Unity",
                                  false,
                                  [](PubliController& c) { c.mostrarIncentivado(0); },
                                  "loaded",
                                  {"Admob:not ready", "Unity:loaded"}}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

// The first request starts the clock and the second comes 30 s later under a 60 s rule. The
// journal gives 31 s left, 60 - 30 + 1, one second beyond the plain difference. The refusal comes
// before any network is asked, hence no "waterfall" key.
TEST_F(AdJournalDecisionTest, TheSingleSpacingSaysHowLongARefusedRequestHadLeft) {
  crear({"Admob"});
  arrancar();
  controlador->mostrarInter(0);
  reloj += 30;
  controlador->mostrarInter(0);
  const Line& line = last("request");
  EXPECT_EQ(line["outcome"], "refused by spacing");
  EXPECT_EQ(line["spacing"], Line::parse(R"({"rule":"single","seconds":60,"elapsed":30,
                                            "left":31,"passed":false})"));
  EXPECT_FALSE(line.contains("waterfall"));
}

// An ordinary request leaves the "moreApps" key out altogether; it is not written as false.
TEST_F(AdJournalDecisionTest, AMoreAppsRequestSaysItKeepsTheSpacingClock) {
  crear({"Admob"});
  arrancar();
  controlador->ClickMoreApps(0);
  EXPECT_EQ(last("request")["moreApps"], true);
  controlador->mostrarInter(0);
  EXPECT_FALSE(last("request").contains("moreApps"));
}

TEST_F(AdJournalDecisionTest, ALaterBannerFailureWritesAHandOnWithItsReasonAndTheNextNetwork) {
  crear({"Admob", "Unity"}, [](PubliController& c) {
    c.ordenPorDefectoBanners = {"Admob-Unity"};
    // Without interstitials in this scene, the last request after the load is the banner's, which
    // the assertion on its format confirms.
    c.escenasSinInters = "Main";
  });
  arrancar();
  host.loadScene("Main");
  const Line& request = last("request");
  ASSERT_EQ(request["format"], "banner");
  // The reason goes to the journal before the fake fails the banner, because the failure itself
  // carries no text and the hand-on line is written in response to it.
  AdJournal::shared().loadFailed("Admob", AdFormat::Banner, "Network error");
  red(0).fallarBanner();
  const Line& handOn = last("handOn");
  EXPECT_EQ(handOn["request"], request["seq"]);
  EXPECT_EQ(handOn["scene"], "Main");
  EXPECT_EQ(handOn["waterfall"], Line::parse(R"([{"network":"Admob","answer":"failed",
      "reason":"Network error"},{"network":"Unity","answer":"requested"}])"));
}

TEST_F(AdJournalDecisionTest, RewardsAndClosingsNameTheRequestThatReachedTheNetwork) {
  crear({"Admob"});
  arrancar();
  controlador->mostrarIncentivado(0);
  const Line& request = last("request");
  red(0).terminarIncentivado();
  EXPECT_EQ(last("reward")["request"], request["seq"]);
  EXPECT_EQ(AdJournal::shared().networks().at("Admob").answer, "loaded");
  // The call names only the network. The journal takes the format from the request that network
  // answered, so the line says "rewarded" although the method speaks of interstitials.
  controlador->InterstitialOpened("Admob");
  EXPECT_EQ(last("opened")["format"], "rewarded");
  EXPECT_EQ(AdJournal::shared().networks().at("Admob").shown, 1);
}

// Start-up and 50 idle frames leave the journal empty: even the session line waits for the first
// decision.
TEST_F(AdJournalDecisionTest, NothingIsWrittenUntilTheMediationDecidesSomething) {
  crear({"Admob"});
  arrancar();
  host.step(50);
  EXPECT_TRUE(AdJournal::shared().lines().empty());
  EXPECT_EQ(AdJournal::shared().lineCount(), 0U);
}

}  // namespace
}  // namespace orb::test
