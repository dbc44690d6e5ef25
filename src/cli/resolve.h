#pragma once
// What the user names on the command line, found in the database and the
// property catalogue: species by number or by any of their names, properties
// and their values, application items, countries and families. Names are
// compared in their folded forms (text.h: case and accents ignored); a text
// equal to a known one is that one, else a unique beginning is enough. A name
// that is not known, or that fits more than one thing, ends the command with
// a CliFailure naming the nearest known text or the candidates.
#include <cstdint>
#include <string>

#include "db/catalogue.h"

// The exit codes of the handbook commands.
constexpr int ExitFound = 0;
constexpr int ExitNothingFound = 1;
constexpr int ExitUsage = 2;

// Thrown to end a command: its exit code and a message in UTF-8.
struct CliFailure {
  int ExitCode;
  std::string Message;
};

// The species named by its number (digits only) or by a trade name, other
// name or botanical name, in the buffer of houtnaam afterwards. A trade name
// equal to the typed one wins; else the species of the names equal to it;
// else those of the names it begins. Unknown: ExitNothingFound, with the
// nearest of all names; fitting several species: ExitUsage, listing them.
// Returns a note for the user when the trade name taken is also an other name
// of other species ("Red pine"), else nothing.
std::string FindSpecies(const std::string& typed);

// The property called so (its plain name or its label without the colon).
int FindProperty(const std::string& typed);
// The mask of the values listed, separated by commas, of the property.
PropertyMask FindValues(int property, const std::string& list);
// An application item by its text, or as "GROEP:text" where the text stands
// in more than one group ("BUITEN:Diversen").
GroupItem FindApplication(const std::string& typed);
// The number of the country or the family called so.
int16_t FindCountry(const std::string& typed);
int16_t FindFamily(const std::string& typed);

// A code page 437 text of the database for a message: UTF-8 in quotes.
std::string Quoted(const std::string& cp437);
