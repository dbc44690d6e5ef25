// The CSV and the JSON of the handbook commands, read back by Python's own
// csv and json modules, with texts that need quoting and escaping.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cli/output.h"
#include "support/temp_dir.h"

namespace {

// Renders small tables with WriteOutput and compares the result as text: the filled CSV and JSON
// by way of python3, the empty JSON and the aligned table directly. awkward() supplies the rows
// for the first two, and read_back() puts the rendered bytes in a temporary file, runs a script on
// it and returns what the script prints.
OutputTable awkward() {
  OutputTable t;
  t.Columns = {{"Nummer", "nummer"}, {"Naam, lang", "naam"}, {"Lijst", "lijst"}, {"Klopt", "klopt", 0, true}};
  t.Rows.push_back({int64_t{32}, std::string("Azobé \"rood\", hard"), std::vector<std::string>{"a;b", "c\\d"}, true});
  t.Rows.push_back({int64_t{-1}, std::string("tab\there\nnewline"), std::vector<std::string>{}, false});
  return t;
}

// What Python reads from the file, printed by the script as one line of repr().
std::string read_back(const std::string& text, const std::string& script) {
  TempDir dir("cli_output");
  const std::string file = (dir.Path() / "out").string();
  std::ofstream(file, std::ios::binary) << text;
  // The shell gets the script between single quotes, so a script may hold double quotes but no
  // single one.
  const std::string command = "python3 -c '" + script + "' " + file;
  FILE* p = popen(command.c_str(), "r");
  EXPECT_NE(p, nullptr);
  std::string out;
  char buffer[512];
  while (p && fgets(buffer, sizeof buffer, p)) out += buffer;
  EXPECT_EQ(p ? pclose(p) : -1, 0) << "python3 must be installed (scripts/common.sh)\n" << out;
  return out;
}

TEST(CliOutput, CsvReadsBackWithAStandardReader) {
  std::ostringstream csv;
  WriteOutput(awkward(), OutputFormat::Csv, csv);
  // A list becomes one field joined with "; ", true becomes * and false an empty field. The
  // doubled backslash comes from repr(): the field itself holds c\d.
  EXPECT_EQ(read_back(csv.str(),
                     "import csv,sys; print(list(csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\"))))"),
            "[['Nummer', 'Naam, lang', 'Lijst', 'Klopt'], "
            "['32', 'Azobé \"rood\", hard', 'a;b; c\\\\d', '*'], "
            "['-1', 'tab\\there\\nnewline', '', '']]\n");
}

TEST(CliOutput, JsonReadsBackWithAStandardParser) {
  std::ostringstream json;
  WriteOutput(awkward(), OutputFormat::Json, json);
  EXPECT_EQ(read_back(json.str(), "import json,sys; print(json.load(open(sys.argv[1], encoding=\"utf-8\")))"),
            "[{'nummer': 32, 'naam': 'Azobé \"rood\", hard', 'lijst': ['a;b', 'c\\\\d'], 'klopt': True}, "
            "{'nummer': -1, 'naam': 'tab\\there\\nnewline', 'lijst': [], 'klopt': False}]\n");
  std::ostringstream empty;
  WriteOutput(OutputTable{awkward().Columns, {}}, OutputFormat::Json, empty);
  EXPECT_EQ(empty.str(), "[]\n");
}

TEST(CliOutput, TableAlignsByCharactersAndWrapsLongCells) {
  OutputTable t;
  // The 12 limits the width of Landen. "Kameroen, Gabon," would take 16 characters, so it breaks
  // after each country, and the dashes follow the longest piece, "Kameroen," with 9.
  t.Columns = {{"", "m", 0, true}, {"Naam", "naam"}, {"Landen", "landen", 12}};
  t.Rows.push_back({true, std::string("Azobé"), std::vector<std::string>{"Kameroen", "Gabon", "Nigeria"}});
  t.Rows.push_back({false, std::string("Iroko"), std::vector<std::string>{"Ghana"}});
  std::ostringstream out;
  WriteOutput(t, OutputFormat::Table, out);
  EXPECT_EQ(out.str(),
            "   Naam   Landen\n"
            "-  -----  ---------\n"
            "*  Azobé  Kameroen,\n"
            "          Gabon,\n"
            "          Nigeria\n"
            "   Iroko  Ghana\n");
}

}  // namespace
