/*
 * Checks destinationOf(), which sorts an address into the web, a file inside the data folder, or
 * elsewhere. Web and other schemes are told apart by the address alone, while file addresses are
 * compared with a real folder that the fixture builds on disk.
 */
#include "platform/sdk/webkit/WebViewNavigation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orb {
namespace {

namespace fs = std::filesystem;

// A data folder with a page in it, a sibling folder whose name starts like it, and a link from
// inside to outside.
class WebViewNavigationTest : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test processes that run side by side out of each
  // other's files.
  WebViewNavigationTest()
      : root_(fs::temp_directory_path() / ("orb-webview-nav-" + std::to_string(::getpid()))),
        data_(root_ / "data") {
    fs::create_directories(data_ / "pages");
    fs::create_directories(root_ / "data-other");
    std::ofstream(data_ / "pages" / "ad page.html") << "<p>ad</p>";
    std::ofstream(root_ / "secret.txt") << "secret";
    // The link's target exists, so following the link really does lead out of the data folder.
    fs::create_symlink(root_ / "secret.txt", data_ / "link.html");
  }
  ~WebViewNavigationTest() override { fs::remove_all(root_); }

  std::string fileUrl(const fs::path& path) const { return "file://" + path.string(); }

  // Must stay declared before `data_`, which is built from it: members are initialised in the
  // order of their declaration.
  fs::path root_;
  fs::path data_;
};

TEST_F(WebViewNavigationTest, WebAddressesLoadWhateverTheirCase) {
  for (const char* url : {"http://127.0.0.1:8080/page.html?a=1", "https://example.org/",
                          "HTTPS://EXAMPLE.ORG/x", "Http://host/"}) {
    EXPECT_EQ(destinationOf(url, data_), WebViewDestination::Web) << url;
  }
}

TEST_F(WebViewNavigationTest, OtherSchemesAndBareWordsGoElsewhere) {
  for (const char* url : {"market://details?id=com.plovia.orbwright", "javascript:alert(1)",
                          "intent://scan/#Intent;end", "data:text/html,<p>x</p>", "about:blank",
                          "mailto:someone@example.org", "ftp://example.org/", "page.html", ""}) {
    EXPECT_EQ(destinationOf(url, data_), WebViewDestination::Elsewhere) << url;
  }
}

// Escapes are decoded, and the query and fragment are left out, before the path is looked up.
// "localhost" counts as this machine.
TEST_F(WebViewNavigationTest, FilesInsideTheDataFolderLoadWithEscapesAndQueries) {
  const std::string page = "file://" + (data_ / "pages").string() + "/ad%20page.html";
  for (const std::string& url :
       {page, page + "?enviar_eventos=true&id=3", page + "#top",
        "file://localhost" + (data_ / "pages").string() + "/ad%20page.html"}) {
    EXPECT_EQ(destinationOf(url, data_), WebViewDestination::DataFile) << url;
  }
}

// The path has to be resolved before it is compared. The text of data/../secret.txt begins with
// the data folder, and "data-other" begins with "data", so a plain prefix check would admit both.
TEST_F(WebViewNavigationTest, FilesOutsideTheDataFolderGoElsewhere) {
  const struct {
    std::string url;
    const char* why;
  } cases[] = {
      {"file:///etc/passwd", "another folder"},
      {fileUrl(root_ / "secret.txt"), "the data folder's parent"},
      {fileUrl(data_ / ".." / "secret.txt"), "a parent step out of the folder"},
      {"file://" + data_.string() + "/%2E%2E/secret.txt", "an escaped parent step"},
      {fileUrl(root_ / "data-other" / "x.html"), "a sibling whose name starts alike"},
      {fileUrl(data_ / "link.html"), "a link inside pointing outside"},
      {fileUrl(data_), "the folder itself"},
      {"file://otherhost" + data_.string() + "/pages/ad%20page.html", "another host"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(destinationOf(c.url, data_), WebViewDestination::Elsewhere) << c.why;
  }
}

// With an empty folder no file can be inside it; web addresses do not depend on the folder.
TEST_F(WebViewNavigationTest, NoDataFolderAdmitsNoFile) {
  EXPECT_EQ(destinationOf(fileUrl(data_ / "pages" / "x.html"), {}), WebViewDestination::Elsewhere);
  EXPECT_EQ(destinationOf("http://example.org/", {}), WebViewDestination::Web);
}

}  // namespace
}  // namespace orb
