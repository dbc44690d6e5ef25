// Folding typed and stored names for comparison, and the nearest known text.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "cli/text.h"

namespace {

// Compares Fold, Nearest and EditDistance with fixed answers. Fold must give one form for
// differently typed names, and Nearest returns an index into the list it is given, not the text.
TEST(CliText, FoldIgnoresCaseAccentsAndExtraSpaces) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Azobé", "azobe"},
      {"AZOBÉ", "azobe"},
      {"  Eiken,   Europees ", "eiken, europees"},
      {"Kroatië", "kroatie"},
      {"Weiß-Eiche", "weiss-eiche"},
      {"Æble Ørsted", "aeble orsted"},
      {"Niov\xe9", "niove"},  // a Latin-1 byte, not UTF-8
      {"", ""},
  };
  for (const auto& [typed, folded] : cases) EXPECT_EQ(Fold(typed), folded) << typed;
  // The a is written as \x61 because a plain a after \x80 would be read as another hexadecimal
  // digit.
  EXPECT_EQ(Fold(Cp437_To_Utf8("Azob\x82 \x80\x61 \x9a")), "azobe ca u");  // as the database holds them
}

TEST(CliText, NearestPrefersATextContainingTheTypedOne) {
  const std::vector<std::string> countries = {"Kameroen", "Kenia", "Canada", "Congo-Brazzaville", "Congo-Kinshasa"};
  EXPECT_EQ(countries[Nearest("Kamerun", countries)], "Kameroen");
  // By plain edit distance kongo is nearer to Kenia (3) than to Congo-Brazzaville (at least 12,
  // the difference in length), so the expected answer needs more than whole-name distance.
  EXPECT_EQ(countries[Nearest("kongo", countries)], "Congo-Brazzaville");
  EXPECT_EQ(countries[Nearest("kinshasa", countries)], "Congo-Kinshasa");
  EXPECT_EQ(countries[Nearest("Kanada", countries)], "Canada");
  EXPECT_EQ(Nearest("x", {}), -1);
  EXPECT_EQ(EditDistance("kitten", "sitting"), 3);
  EXPECT_EQ(EditDistance("", "abc"), 3);
}

}  // namespace
