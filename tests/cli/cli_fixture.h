#pragma once
// A small wood database made from source files, and the handbook commands
// run on it in-process. Four species: Azobé and Okan are heavy, durable
// hydraulic woods from Cameroon (Okan the obvious substitute for Azobé), Abachi a light
// packaging wood, Angélique a durable wood of another family from Brazil.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/exchange.h"
#include "engine/datafile.h"
#include "platform/fatal_error.h"
#include "cli/commands.h"
#include "support/files.h"
#include "support/temp_dir.h"

struct CliResult {
  int code;
  std::string out, err;
};

inline CliResult RunCli(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunHandbookCommand(args, out, err);
  return {code, out.str(), err.str()};
}

// The text against tests/golden/NAME; TARVELO_UPDATE_GOLDEN=1 writes it there instead.
inline void ExpectGoldenText(const std::string& name, const std::string& actual) {
  const std::filesystem::path file = std::filesystem::path(TARVELO_SOURCE_DIR) / "tests" / "golden" / name;
  const char* update = std::getenv("TARVELO_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteFileText(file, actual);
    return;
  }
  EXPECT_EQ(actual, FileText(file)) << "differs from " << file;
}

inline const std::string kFixtureSpecies =
    "nummer: 1\n"
    "handelsnaam: Azobé\n"
    "groeigebieden: Kameroen | Gabon\n"
    "Kleur kernhout: Donkerbruin | Donkerrood\n"
    "Duurzaamheidsklasse: 2\n"
    "Volumieke massa 12% vocht: 1000 - 1100\n"
    "Buigsterkte: 140 - 160\n"
    "WATERBOUW: Sluisdeuren | Bruggen\n"
    "\n"
    "nummer: 2\n"
    "handelsnaam: Okan\n"
    "groeigebieden: Kameroen\n"
    "Kleur kernhout: Donkerbruin\n"
    "Duurzaamheidsklasse: 2\n"
    "Volumieke massa 12% vocht: 1000 - 1100\n"
    "Buigsterkte: 140 - 160\n"
    "WATERBOUW: Sluisdeuren | Bruggen | Palen\n"
    "\n"
    "nummer: 3\n"
    "handelsnaam: Abachi\n"
    "groeigebieden: Kameroen | Gabon\n"
    "Kleur kernhout: Lichtgeel\n"
    "Duurzaamheidsklasse: 5\n"
    "Volumieke massa 12% vocht: 300 - 400\n"
    "Buigsterkte: 60 - 80\n"
    "VERPAKKINGSMATERIAAL: Kisten\n"
    "\n"
    "nummer: 4\n"
    "handelsnaam: Angélique\n"
    "groeigebieden: Brazilië\n"
    "Kleur kernhout: Bruin\n"
    "Duurzaamheidsklasse: 2\n"
    "Volumieke massa 12% vocht: 700 - 800\n"
    "Buigsterkte: 100 - 120\n"
    "WATERBOUW: Sluisdeuren\n";

// The source files of the small handbook of these tests in src; the web
// tests add names and species of their own.
inline void WriteFixtureSources(const std::filesystem::path& src, const std::string& more_synonyms = "",
                                const std::string& more_links = "", const std::string& more_species = "") {
  WriteFileText(src / "landen.csv", "nummer;naam\n1;Kameroen\n2;Gabon\n3;Frankrijk\n4;Brazilië\n");
  WriteFileText(src / "families.csv", "nummer;naam\n1;Fabaceae\n2;Ochnaceae\n");
  WriteFileText(src / "botanie.csv",
                "nummer;naam;familie\n1;Lophira alata;Ochnaceae\n2;Dicorynia guianensis;Fabaceae\n");
  WriteFileText(src / "synoniemen.csv", "nummer;naam\n1;Bongossi\n2;Ekki\n" + more_synonyms);
  WriteFileText(src / "namen.csv",
                "soort;type;naam;landen\n1;naam;Bongossi;Frankrijk\n1;naam;Ekki;\n1;botanisch;Lophira alata;\n"
                "4;botanisch;Dicorynia guianensis;\n" +
                    more_links);
  WriteFileText(src / "soorten.txt", kFixtureSpecies + more_species);
}

// The database in db made from the sources in src by the tool's import; false
// when the import fails. The lock file it leaves is removed, so that the
// commands under test find the database as a finished run leaves it.
inline bool ImportFixture(const std::filesystem::path& db, const std::filesystem::path& src) {
  std::filesystem::create_directories(db);
  if (ImportDatabase(db.string(), src.string()) != 0) return false;
  std::filesystem::remove(db / "tarvelomindax.lck");
  return true;
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_.emplace("cli_test");
    InitEngine();
    Reset_Errors();
    db_ = (temp_->Path() / "db").string();
    const std::filesystem::path src = temp_->Path() / "src";
    std::filesystem::create_directories(src);
    WriteFixtureSources(src);
    ASSERT_TRUE(ImportFixture(db_, src));
  }
  void TearDown() override { temp_.reset(); }

  std::optional<TempDir> temp_;
  std::string db_;
};
