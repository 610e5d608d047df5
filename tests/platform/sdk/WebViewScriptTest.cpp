/*
 * Checks messageSentBy(), which takes a script and a user agent and gives the message the script
 * would send over the channel, or nothing if it is not one well-formed channel call.
 */
#include "platform/sdk/WebViewScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orb {
namespace {

constexpr const char* kAgent = "Agent/1.0";

struct ScriptCase {
  std::string script;
  // nullopt means that no message is sent, which differs from an empty message: postMessage('')
  // sends one and postMessage() does not.
  std::optional<std::string> message;
};

class WebViewScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(WebViewScriptTest, OnlyACallOfTheChannelWithQuotedTextsAndTheUserAgentSendsAMessage) {
  EXPECT_EQ(messageSentBy(GetParam().script, kAgent), GetParam().message) << GetParam().script;
}

// Quoted parts and the user agent are joined in order, so 'a' + navigator.userAgent + "b" gives
// "aAgent/1.0b". A trailing plus, an unclosed quote or anything after the call gives no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebViewScriptTest,
    ::testing::Values(
        ScriptCase{"orbwright.postMessage('ua=' + navigator.userAgent);", "ua=Agent/1.0"},
        ScriptCase{"  orbwright.postMessage ( \"ua=\"+navigator.userAgent )  ", "ua=Agent/1.0"},
        ScriptCase{"orbwright.postMessage('a' + navigator.userAgent + \"b\")", "aAgent/1.0b"},
        ScriptCase{R"(orbwright.postMessage('it\'s \\ ok'))", R"(it's \ ok)"},
        ScriptCase{"orbwright.postMessage('')", ""},
        ScriptCase{"orbwright.postMessage(navigator.userAgent)", "Agent/1.0"},
        ScriptCase{"document.title", std::nullopt}, ScriptCase{"", std::nullopt},
        ScriptCase{"orbwright.postMessage()", std::nullopt},
        ScriptCase{"orbwright.postMessage('a' +)", std::nullopt},
        ScriptCase{"orbwright.postMessage('unclosed)", std::nullopt},
        ScriptCase{"orbwright.postMessage('a'", std::nullopt},
        ScriptCase{"orbwright.postMessage(window.name)", std::nullopt},
        ScriptCase{"orbwright.postMessage('a'); alert(1)", std::nullopt},
        ScriptCase{"x.orbwright.postMessage('a')", std::nullopt}));

}  // namespace
}  // namespace orb
