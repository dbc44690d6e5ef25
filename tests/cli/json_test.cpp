// The JSON answers of the tool read back by a parser that refuses a member
// named twice in one object: every list an array, every number a number, a
// species named twice in compare shown once.
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

#include "cli_fixture.h"

namespace {

using nlohmann::json;

// Parses the text, throwing on a repeated member name.
json strict_parse(const std::string& text) {
  std::vector<std::set<std::string>> keys;  // one set per open object
  return json::parse(text, [&keys](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) keys.emplace_back();
    if (event == json::parse_event_t::object_end) keys.pop_back();
    if (event == json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second)
      throw std::runtime_error("member named twice: " + parsed.get<std::string>());
    return true;
  });
}

TEST(StrictJson, RefusesAMemberNamedTwice) {
  EXPECT_THROW(strict_parse("[{\"a\": 1, \"b\": {\"a\": 2}, \"a\": 3}]"), std::runtime_error);
  EXPECT_NO_THROW(strict_parse("[{\"a\": 1, \"b\": {\"a\": 2}}, {\"a\": 3}]"));
}

TEST_F(CliTest, CompareOfASpeciesNamedTwiceNamesItOnce) {
  const CliResult r = RunCli({"compare", db_, "azobe", "1", "Ekki", "okan", "--json"});
  EXPECT_EQ(r.code, 0) << r.err;
  const json rows = strict_parse(r.out);
  ASSERT_TRUE(rows.is_array());
  ASSERT_FALSE(rows.empty());
  for (const json& row : rows) {
    EXPECT_EQ(row.size(), 4u) << row.dump();  // verschilt, kenmerk, 1, 2
    EXPECT_TRUE(row["verschilt"].is_boolean());
    EXPECT_TRUE(row["1"].is_array() && row["2"].is_array()) << row.dump();
  }
  const CliResult csv = RunCli({"compare", db_, "azobe", "1", "--csv"});
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\r')), ",Kenmerk,1 Azobé");
}

TEST_F(CliTest, ListsAreArraysAndNumbersNumbers) {
  const CliResult query = RunCli({"query", db_, "--groeigebied", "kamer", "--eigenschap", "Duurzaam=2", "--near", "1",
                                  "--velden", "Kleur kernhout,Buigsterkte", "--json"});
  EXPECT_EQ(query.code, 0) << query.err;
  const json rows = strict_parse(query.out);
  ASSERT_EQ(rows.size(), 4u) << query.out;  // Azobé and Okan meet both kinds, Abachi and Angélique one
  for (const json& row : rows) {
    EXPECT_TRUE(row["nummer"].is_number_integer());
    EXPECT_TRUE(row["handelsnaam"].is_string());
    EXPECT_TRUE(row["kleur_kernhout"].is_array());
    EXPECT_TRUE(row["buigsterkte"].is_array());
    EXPECT_TRUE(row["mist"].is_number_integer());
    EXPECT_TRUE(row["niet_voldaan"].is_array());
  }
  EXPECT_EQ(rows[0]["handelsnaam"], "Azobé");
  EXPECT_EQ(rows[0]["kleur_kernhout"], json({"Donkerbruin", "Donkerrood"}));
  EXPECT_EQ(rows[2]["niet_voldaan"], json({"Duurzaamheidsklasse"}));
  EXPECT_EQ(rows[3]["niet_voldaan"], json({"groeigebied"}));

  const json like = strict_parse(RunCli({"like", db_, "Bongossi", "--json"}).out);
  ASSERT_FALSE(like.empty());
  EXPECT_TRUE(like[0]["score"].is_number_integer() && like[0]["aspecten"].is_number_integer());
  EXPECT_TRUE(like[0]["verschilt"].is_array());
}

// A database imported without the region and CITES files has neither: the
// criteria that need them are refused, the sheet and compare say nothing of CITES.
TEST_F(CliTest, ADatabaseWithoutRegionsOrListingsHasNone) {
  const CliResult regio = RunCli({"query", db_, "--regio", "Afrika"});
  EXPECT_EQ(regio.code, 2);
  EXPECT_NE(regio.err.find("geen regio's (regios.csv)"), std::string::npos) << regio.err;
  const CliResult cites = RunCli({"query", db_, "--cites", "II"});
  EXPECT_EQ(cites.code, 2);
  EXPECT_NE(cites.err.find("geen CITES-lijsten (cites.csv)"), std::string::npos) << cites.err;
  EXPECT_EQ(RunCli({"sheet", db_, "Okan"}).out.find("CITES"), std::string::npos);
  EXPECT_EQ(RunCli({"compare", db_, "1", "2"}).out.find("CITES"), std::string::npos);
}

// The files beside the tables are read from the database directory; a
// broken one is named with its line.
TEST_F(CliTest, RegionsAndListingsAreReadFromTheDatabaseDirectory) {
  WriteFileText(std::filesystem::path(db_) / "regios.csv", "land;regio\nKameroen;Afrika\nGabon;Afrika\nBrazilië;Zuid-Amerika\n");
  WriteFileText(std::filesystem::path(db_) / "cites.csv",
                  "taxon;bijlage;populaties;regios;annotatie;sinds;bron\nLophira;III;;;;;x\n");
  const CliResult r = RunCli({"query", db_, "--regio", "afrika", "--cites", "iii", "--csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Nummer,Handelsnaam\r\n1,Azobé\r\n");
  EXPECT_EQ(RunCli({"query", db_, "--regio", "Europa"}).code, 1);  // none of the table's countries lies there
  WriteFileText(std::filesystem::path(db_) / "cites.csv", "taxon;bijlage;populaties;regios;annotatie;sinds;bron\nLophira;IV;;;;;x\n");
  const CliResult broken = RunCli({"query", db_});
  EXPECT_EQ(broken.code, 2);
  EXPECT_NE(broken.err.find("cites.csv:2: bijlage moet I, II of III zijn"), std::string::npos) << broken.err;
}

}  // namespace
