// Source files written by a hostile hand: references that would wrap onto
// another number, and texts that would drive the terminal when the tool
// prints them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cli/check.h"
#include "cli/dump.h"
#include "exchange/exchange.h"
#include "engine/datafile.h"
#include "platform/fatal_error.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

const Files Base = {
    {"landen.csv", "nummer;naam\n1;Kameroen\n"},
    {"families.csv", "nummer;naam\n1;Ochnaceae\n"},
    {"botanie.csv", "nummer;naam;familie\n1;Lophira alata;Ochnaceae\n"},
    {"synoniemen.csv", "nummer;naam\n1;Bongossi\n"},
    {"soorten.txt", "nummer: 7\nhandelsnaam: Azobé\ngroeigebieden: Kameroen\n\n"},
    {"namen.csv", "soort;type;naam;landen\n7;naam;Bongossi;Kameroen\n"},
};

class HostileSources : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Errors();
    InitEngine();
    temp_.emplace("hostile_sources");
    root_ = temp_->Path();
  }
  void TearDown() override { temp_.reset(); }

  // Imports the set with one text replaced; the exit code and what stderr said.
  // A second replacement, when given, is made in namen.csv.
  std::pair<int, std::string> Import(const std::string& file, const std::string& from, const std::string& to,
                                     const std::string& link_from = "", const std::string& link_to = "") {
    Files files = Base;
    files[file].replace(files[file].find(from), from.size(), to);
    if (!link_from.empty()) files["namen.csv"].replace(files["namen.csv"].find(link_from), link_from.size(), link_to);
    const fs::path src = root_ / "src", db = root_ / "db";
    fs::remove_all(src);
    fs::create_directories(db);
    WriteFiles(src, files);
    ::testing::internal::CaptureStderr();
    const int rc = ImportDatabase(db.string(), src.string());
    return {rc, ::testing::internal::GetCapturedStderr()};
  }

  std::optional<TempDir> temp_;
  fs::path root_;
};

TEST_F(HostileSources, NumberReferencesDoNotWrap) {
  for (const char* ref : {"#4294967297", "#65537", "#-1", "#99999999999999999999"}) {
    SCOPED_TRACE(ref);
    const auto [rc, said] = Import("botanie.csv", ";Ochnaceae", std::string(";") + ref);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(said.find("botanie.csv:2: familie " + std::string(ref) + " is onbekend"), std::string::npos) << said;
  }
  EXPECT_EQ(Import("botanie.csv", ";Ochnaceae", ";#1").first, 0);
}

bool has_control(const std::string& s) {
  for (unsigned char c : s)
    if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
  return s.find("\xC2\x9B") != std::string::npos;
}

TEST_F(HostileSources, ControlCharactersOfTheSourcesAreShownNotSent) {
  const auto [rc, said] = Import("landen.csv", "Kameroen\n", "Kameroen\x1B[2J\x07\xC2\x9B" "2J\n");
  EXPECT_EQ(rc, 1);
  EXPECT_FALSE(has_control(said)) << said;
  EXPECT_NE(said.find("\\x1B[2J\\x07\\u009B2J"), std::string::npos) << said;
}

TEST_F(HostileSources, StoredGlyphsThatAreControlBytesAreDumpedAsGlyphs) {
  // "←" and "•" are the code page's glyphs for the bytes 0x1B and 0x07.
  const auto [rc, said] = Import("synoniemen.csv", "1;Bongossi", "1;Bongossi\xE2\x86\x90 [2J\xE2\x80\xA2",
                                 "7;naam;Bongossi", "7;naam;#1");
  ASSERT_EQ(rc, 0) << said;
  std::ostringstream out, err;
  ASSERT_EQ(DumpFile((root_ / "db" / "Synoniem.dta").string(), out, err), 0) << err.str();
  EXPECT_FALSE(has_control(out.str())) << out.str();
  EXPECT_NE(out.str().find("Bongossi\xE2\x86\x90 [2J\xE2\x80\xA2"), std::string::npos) << out.str();
  std::ostringstream check_out, check_err;
  CheckDatabase((root_ / "db").string(), check_out, check_err);
  EXPECT_FALSE(has_control(check_out.str() + check_err.str()));
}

}  // namespace

namespace {

// A field of a megabyte, wherever a message quotes it, is quoted by its
// first 60 characters; a character of several bytes is never split.
TEST_F(HostileSources, AHugeFieldIsQuotedShort) {
  const std::string huge = std::string(1 << 20, 'x');
  const std::string wide = "é" + std::string(58, 'y') + "éééé";  // 63 characters
  struct Case {
    const char* what;
    const char* file;
    std::string from, to, quoted;
  };
  const Case cases[] = {
      {"a name too long", "landen.csv", "Kameroen", huge, "\"" + std::string(60, 'x') + "...\" is "},
      {"an unknown reference", "botanie.csv", ";Ochnaceae", ";" + huge, "familie \"" + std::string(60, 'x') + "...\" is onbekend"},
      {"a number reference", "botanie.csv", ";Ochnaceae", ";#" + huge, "familie #" + std::string(59, 'x') + "... is onbekend"},
      {"an unknown field", "soorten.txt", "handelsnaam", huge, "veld \"" + std::string(60, 'x') + "...\" is onbekend"},
      {"characters of two bytes", "botanie.csv", ";Ochnaceae", ";" + wide, "familie \"" + wide.substr(0, 62) + "...\" is onbekend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [rc, said] = Import(c.file, c.from, c.to);
    EXPECT_EQ(rc, 1);
    EXPECT_NE(said.find(c.quoted), std::string::npos) << said.substr(0, 400);
    EXPECT_LT(said.size(), 1000u);
  }
}

// A source larger than any handbook, however little of it is on the disk,
// and one that is no file (a FIFO would block the import for good), are
// refused before a byte of them is read; the database is left alone.
TEST_F(HostileSources, SourcesOfUnboundedSizeAreRefusedUnread) {
  const fs::path src = root_ / "src", db = root_ / "db";
  // The region and CITES files beside the tables are sources too.
  const struct {
    const char* file;
    const char* kind;
  } cases[] = {{"soorten.txt", "sparse"}, {"soorten.txt", "fifo"}, {"regios.csv", "sparse"}, {"cites.csv", "fifo"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + c.kind);
    fs::remove_all(src);
    fs::create_directories(db);
    WriteFiles(src, Base);
    const fs::path source = src / c.file;
    fs::remove(source);
    if (std::string(c.kind) == "sparse") {
      { std::ofstream(source) << "nummer: 7\n"; }
      fs::resize_file(source, MaxSourceBytes + 1);
    } else {
      ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ImportDatabase(db.string(), src.string()), 1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(source.string() + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("er is niets geschreven"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_empty(db));
  }
}

}  // namespace
