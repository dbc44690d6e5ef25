// The pages in a real browser: headless Chromium loads the start page, a
// species page and a selection, the rendered DOM is checked, and a
// screenshot shows the page with its style sheet applied (not blank).
// Chromium is found on PATH or through TARVELO_CHROMIUM; without it the
// tests are skipped.
#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "web_fixture.h"

namespace {

std::string find_chromium() {
  if (const char* set = std::getenv("TARVELO_CHROMIUM"); set && *set) return set;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    for (const char* name : {"chromium", "chromium-browser"}) {
      const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    start = end + 1;
  }
  return "";
}

std::string run_command(const std::string& command) {
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return "";
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  ::pclose(p);
  return out;
}

class InABrowser : public ServedHandbook {
 protected:
  void SetUp() override {
    chromium_ = find_chromium();
    if (chromium_.empty()) GTEST_SKIP() << "no chromium on PATH and TARVELO_CHROMIUM not set";
    ServedHandbook::SetUp();
  }

  // Chromium on a fresh profile, with nothing fetched but the page.
  std::string Browser(const std::string& what, const std::string& target) {
    const std::filesystem::path profile = temp_->Path() / ("profiel" + std::to_string(++runs_));
    std::filesystem::create_directories(profile);
    std::string command = "timeout 90 '" + chromium_ +
                          "' --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking "
                          "--disable-component-update --disable-sync --user-data-dir='" +
                          profile.string() + "'";
    if (::geteuid() == 0) command += " --no-sandbox";
    return run_command(command + " " + what + " '" + Url(target) + "' 2>/dev/null");
  }
  std::string Dom(const std::string& target) { return Browser("--dump-dom", target); }

  std::string chromium_;
  int runs_ = 0;
};

void expect_shows(const std::string& dom, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) EXPECT_NE(dom.find(t), std::string::npos) << t << "\n" << dom;
}

TEST_F(InABrowser, RendersTheStartPage) {
  const std::string dom = Dom("/");
  expect_shows(dom, {"<title>Zoeken op naam", "<input type=\"search\" id=\"naam\" name=\"naam\"", "href=\"/selectie\""});
}

TEST_F(InABrowser, RendersASpeciesPage) {
  expect_shows(Dom("/soort/1"), {"<span id=\"handelsnaam\">Azobé</span>", "<i>Lophira alata</i>", "Bongossi",
                                "<p id=\"groeigebieden\">Kameroen, Gabon</p>", "[✓]</span> Sluisdeuren"});
  // Stored markup stays text: the browser made no element of it.
  const std::string markup = Dom("/soort/5");
  expect_shows(markup, {"Eik &lt;script&gt;alert(1)&lt;/script&gt;", "&lt;b&gt;Chêne&lt;/b&gt;"});
  EXPECT_EQ(markup.find("<script"), std::string::npos);
  EXPECT_EQ(markup.find("<b>Ch"), std::string::npos);
}

TEST_F(InABrowser, RendersASelection) {
  const std::string dom = Dom("/selectie?f=1&f=2&g=1");
  expect_shows(dom, {"<table id=\"voldoen\">", "<a href=\"/soort/1\">Azobé</a>", "<table id=\"bijna\">",
                    "<a href=\"/soort/4\">Angélique</a></td><td>groeigebied</td>", "name=\"g\" value=\"1\" checked"});
}

TEST_F(InABrowser, ScreenshotOfASpeciesPageIsNotBlank) {
  const std::filesystem::path png = temp_->Path() / "soort.png";
  Browser("--window-size=1000,800 --screenshot='" + png.string() + "'", "/soort/1");
  ASSERT_TRUE(std::filesystem::exists(png));
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
      cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(image.get());
  const int width = cairo_image_surface_get_width(image.get()), height = cairo_image_surface_get_height(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  ASSERT_EQ(width, 1000);
  const auto pixel = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
  };
  // The page's background (the style sheet's, not the browser's white) and its dark header bar, left of
  // the scroll bar.
  EXPECT_EQ(pixel(width - 40, height - 5), 0xFBFAF7u);
  EXPECT_EQ(pixel(width - 40, 5), 0x5B3A1Eu);
  int ink = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ink += pixel(x, y) != 0xFBFAF7u;
  EXPECT_GT(ink, width * height / 50) << "too little on the page";
}

}  // namespace
