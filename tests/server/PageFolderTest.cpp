#include "server/PageFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CampaignFiles.h"
#include "tests/support/TempFolder.h"

namespace orb::server::test {
namespace {

class PageNameTest : public ::testing::TestWithParam<std::pair<std::string, bool>> {};

TEST_P(PageNameTest, OnlyPlainFileNamesOfTheServedKindsArePageNames) {
  EXPECT_EQ(PageFolder::isPageName(GetParam().first), GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageNameTest,
    ::testing::Values(
        std::pair{"defaultBannerAndroid.html", true}, std::pair{"tumbleway_full_es.html", true},
        std::pair{"a-b.1.js", true}, std::pair{"p.jpg", true}, std::pair{"p.png", true},
        std::pair{"s.css", true}, std::pair{std::string(124, 'a') + ".css", true},
        std::pair{std::string(125, 'a') + ".css", false}, std::pair{"", false},
        std::pair{".html", false}, std::pair{".hidden.html", false}, std::pair{"-a.html", false},
        std::pair{"_a.html", false}, std::pair{"a..html", false}, std::pair{"../a.html", false},
        std::pair{"..", false}, std::pair{"a/b.html", false}, std::pair{"/etc/passwd", false},
        std::pair{"a\\b.html", false}, std::pair{"a%2Fb.html", false}, std::pair{"a b.html", false},
        std::pair{"a.html ", false}, std::pair{std::string("a\0.html", 7), false},
        std::pair{"a.htm", false}, std::pair{"a.HTML", false}, std::pair{"a.json", false},
        std::pair{"html", false}, std::pair{"a.html?x=1", false}));

class PageFolderTest : public ::testing::Test {
 protected:
  PageFolderTest() {
    writePage(data.path(), "a.html", "<p>a</p>");
    writePage(data.path(), "b.jpg", std::string("\xff\xd8\x00\xff", 4));
    std::filesystem::create_directories(data.path() / "pages" / "d.html");
    std::ofstream(data.path() / "secret.html") << "SECRET";
  }

  orb::test::TempFolder data;
  PageFolder folder{data.path()};
};

TEST_F(PageFolderTest, ReadsAPageWithTheContentTypeOfItsExtension) {
  const PageFolder::Page html = folder.read("a.html");
  EXPECT_EQ(html.lookup, PageFolder::Lookup::Found);
  ASSERT_NE(html.body, nullptr);
  EXPECT_EQ(*html.body, "<p>a</p>");
  EXPECT_EQ(html.contentType, "text/html; charset=utf-8");
  const PageFolder::Page picture = folder.read("b.jpg");
  ASSERT_NE(picture.body, nullptr);
  EXPECT_EQ(*picture.body, std::string("\xff\xd8\x00\xff", 4));
  EXPECT_EQ(picture.contentType, "image/jpeg");
}

TEST_F(PageFolderTest, TellsAMissingPageFromARefusedName) {
  EXPECT_EQ(folder.read("missing.html").lookup, PageFolder::Lookup::Missing);
  EXPECT_EQ(folder.read("d.html").lookup, PageFolder::Lookup::Missing) << "a folder is no page";
  EXPECT_EQ(folder.read("../secret.html").lookup, PageFolder::Lookup::Refused);
  EXPECT_EQ(folder.read((data.path() / "secret.html").string()).lookup,
            PageFolder::Lookup::Refused);
  EXPECT_EQ(folder.read("").body, nullptr);
}

}  // namespace
}  // namespace orb::server::test
