// The species file read as a stream (as import reads it) against the same
// text read whole: the same records and the same faults in the same order.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/source.h"

namespace {

// The other sources, without soorten.txt, which each reader below supplies in its own way.
const SourceTexts Small = {
    {"landen.csv", "nummer;naam\n1;Kameroen\n2;Nederland\n"},
    {"families.csv", "nummer;naam\n1;Ochnaceae\n"},
    {"botanie.csv", "nummer;naam;familie\n1;Lophira alata;Ochnaceae\n"},
    {"synoniemen.csv", "nummer;naam\n1;Bongossi\n"},
    {"namen.csv", "soort;type;naam;landen\n7;naam;Bongossi;Kameroen\n"},
};

// What a reading produced, in a form that can be compared with ==.
struct Reading {
  std::vector<std::string> faults;  // "line: message"
  std::vector<std::vector<uint8_t>> species;
};

Reading outcome(const std::vector<SourceError>& errors, const SourceDatabase& db) {
  Reading r;
  for (const SourceError& e : errors) r.faults.push_back(e.File + ":" + std::to_string(e.Line) + ": " + e.Message);
  for (const SpeciesRec& s : db.Species) {
    std::vector<uint8_t> bytes(sizeof s);
    // Records are compared as raw bytes, so a difference in any field shows, even one that no case
    // names.
    std::memcpy(bytes.data(), &s, sizeof s);
    r.species.push_back(bytes);
  }
  return r;
}

Reading read_whole(const std::string& species) {
  // Works on a copy, so that Small keeps no species text and read_streamed gets its species from
  // the stream alone.
  SourceTexts files = Small;
  files["soorten.txt"] = species;
  SourceDatabase db;
  const auto errors = ReadSources(files, db);
  return outcome(errors, db);
}

Reading read_streamed(const std::string& species) {
  std::istringstream in(species);
  SourceDatabase db;
  const auto errors = ReadSources(Small, &in, db);
  return outcome(errors, db);
}

// The species text with the faults and the number of records it must give.
struct Case {
  const char* name;
  std::string species;
  std::vector<std::string> faults;
  size_t records;
};

class SpeciesStream : public ::testing::TestWithParam<Case> {};

TEST_P(SpeciesStream, GivesWhatTheWholeTextGives) {
  const Case& c = GetParam();
  const Reading whole = read_whole(c.species), streamed = read_streamed(c.species);
  // Checked against the written list as well, since two readers with the same mistake would agree
  // with each other.
  EXPECT_EQ(streamed.faults, c.faults);
  EXPECT_EQ(streamed.faults, whole.faults);
  EXPECT_EQ(streamed.species.size(), c.records);
  EXPECT_EQ(streamed.species, whole.species);
}

const std::string Azobe = "nummer: 7\nhandelsnaam: Azob\xC3\xA9\ngroeigebieden: Kameroen\nDuurzaamheidsklasse: 2\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeciesStream,
    ::testing::Values(
        Case{"valid", Azobe + "\n", {}, 1},
        Case{"bom_crlf_no_final_lf", "\xEF\xBB\xBFnummer: 7\r\nhandelsnaam: Azob\xC3\xA9\r\n\r\n# note\r\nnummer: 8\r\nhandelsnaam: B", {}, 2},
        Case{"empty", "", {"soorten.txt:0: bestand is leeg"}, 0},
        Case{"white_space_only", " \n\t\n\r\n", {"soorten.txt:0: bestand is leeg"}, 0},
        Case{"no_block",
             "geen veld hier\n",
             {"soorten.txt:0: geen enkele regel \"veld: waarde\"; is dit een soortenbestand?"},
             0},
        // Lines without "name:" come first, then the faults of the blocks.
        Case{"line_faults_before_block_faults",
             Azobe + "onzin\n\nnummer: 8\nhandelsnaam: B\nDuurzaamheidsklasse: 9\nmeer onzin\n\nnummer: 7\nhandelsnaam: C\n",
             {"soorten.txt:5: regel zonder \"veld: waarde\"", "soorten.txt:10: regel zonder \"veld: waarde\"",
              "soorten.txt:9: waarde \"9\" is onbekend bij Duurzaamheidsklasse",
              "soorten.txt:12: soortnummer 7 komt twee keer voor"},
             1},
        Case{"numbers_out_of_order", "nummer: 9\nhandelsnaam: B\n\n" + Azobe, {}, 2}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// No stream at all is reported as missing, whereas a stream without text counts as empty.
TEST(SpeciesStreamMissing, NoStreamIsAMissingFile) {
  SourceDatabase db;
  const Reading r = outcome(ReadSources(Small, nullptr, db), db);
  EXPECT_EQ(r.faults, std::vector<std::string>{"soorten.txt:0: bestand ontbreekt"});
}

}  // namespace
