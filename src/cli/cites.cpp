/*
 * Reads the CITES listings from CSV text and looks up which of them applies to a species. Parse
 * turns the rows into checked listings; FindCitesStatus splits botanical names and listed taxa
 * alike into genus and epithet, drops a match whose regions the growth areas miss, and keeps the
 * strictest one left. The status it returns points into the table's own listings, so the table
 * must outlive it and must not be parsed again while the status is in use.
 */
#include "cli/cites.h"

#include <algorithm>

#include "cli/text.h"
#include "exchange/csv.h"
#include "exchange/side_files.h"

namespace {

const std::vector<std::string> kColumns = {"taxon", "bijlage", "populaties", "regios", "annotatie", "sinds", "bron"};

// The words of a botanical name in folded form: "Tilia x europaea" has genus
// "tilia" and epithet "europaea"; "Shorea spp." has no epithet.
struct Binomial {
  std::string Genus, Epithet;
};

Binomial binomial_of(std::string_view name) {
  std::vector<std::string> words;
  const std::string f = Fold(name);
  size_t start = 0;
  while (start < f.size()) {
    size_t space = f.find(' ', start);
    if (space == std::string::npos) space = f.size();
    words.push_back(f.substr(start, space - start));
    start = space + 1;
  }
  Binomial b;
  if (!words.empty()) b.Genus = words[0];
  for (size_t i = 1; i < words.size() && b.Epithet.empty(); ++i)
    if (words[i] != "x" && words[i] != "spp." && words[i] != "sp.") b.Epithet = words[i];
  // A marker straight after the genus stands for the whole genus, so an epithet the loop took from
  // a later word is dropped: "Shorea spp. laevis" gives "shorea" and no epithet.
  if (words.size() > 1 && (words[1] == "spp." || words[1] == "sp.")) b.Epithet.clear();
  return b;
}

bool grows_in(const CitesListing& l, const RegionMap* regions, const std::vector<std::string>& growth_areas) {
  if (l.Regions.empty() || regions == nullptr || growth_areas.empty()) return true;
  return std::any_of(growth_areas.begin(), growth_areas.end(), [&](const std::string& country) {
    return std::find(l.Regions.begin(), l.Regions.end(), regions->RegionOf(country)) != l.Regions.end();
  });
}

// Ranks I, II and III as 3, 2 and 1; the last case relies on Parse letting no other appendix
// through.
int strictness(const CitesListing& l) { return l.Appendix == "I" ? 3 : l.Appendix == "II" ? 2 : 1; }

// The listing of this one name: its species listing, else its genus listing.
const CitesListing* listing_of(const CitesTable& table, const Binomial& name) {
  // A genus listing is only remembered, because a species listing may still follow it in the
  // table; a species match returns at once. A name without epithet cannot equal a taxon that has
  // one, so it ends with the genus listing or null.
  const CitesListing* genus = nullptr;
  for (const CitesListing& l : table.Listings()) {
    const Binomial taxon = binomial_of(l.Taxon);
    if (taxon.Genus != name.Genus) continue;
    if (taxon.Epithet.empty()) genus = &l;
    else if (taxon.Epithet == name.Epithet) return &l;
  }
  return genus;
}

}  // namespace

bool CitesTable::Parse(std::string_view text, std::string& error) {
  listings_.clear();
  const CsvFile csv = ParseCsv(text);
  if (csv.Error) {
    error = std::to_string(csv.Error->first) + ": " + csv.Error->second;
    return false;
  }
  // The fields are picked by position below, so the names and their order must both match.
  if (csv.Header != kColumns) {
    error = std::to_string(csv.HeaderLine) + ": de kolommen moeten taxon;bijlage;populaties;regios;annotatie;sinds;bron zijn";
    return false;
  }
  for (const CsvRow& row : csv.Rows) {
    const std::string line = std::to_string(row.Line) + ": ";
    if (row.Fields.size() != kColumns.size()) {
      error = line + "verwacht " + std::to_string(kColumns.size()) + " velden";
      return false;
    }
    CitesListing l{row.Fields[0], row.Fields[1], row.Fields[2], SplitValues(row.Fields[3]),
                   row.Fields[4], row.Fields[5], row.Fields[6]};
    if (binomial_of(l.Taxon).Genus.empty()) {
      error = line + "geen taxon";
      return false;
    }
    if (l.Appendix != "I" && l.Appendix != "II" && l.Appendix != "III") {
      error = line + "bijlage moet I, II of III zijn";
      return false;
    }
    for (const std::string& r : l.Regions) {
      const auto& all = WorldRegions();
      if (std::find(all.begin(), all.end(), r) == all.end()) {
        error = line + "onbekende regio \"" + r + "\"";
        return false;
      }
    }
    listings_.push_back(std::move(l));
  }
  return true;
}

CitesStatus FindCitesStatus(const CitesTable& table, const RegionMap* regions,
                            const std::vector<std::string>& botanical_names,
                            const std::vector<std::string>& growth_areas) {
  CitesStatus status;
  for (const std::string& name : botanical_names) {
    const CitesListing* l = listing_of(table, binomial_of(name));
    if (l == nullptr || !grows_in(*l, regions, growth_areas)) continue;
    if (status.Listing == nullptr || strictness(*l) > strictness(*status.Listing)) status = {l, name};
  }
  return status;
}

std::string CitesAppendix(const CitesStatus& status) { return status.Listing ? status.Listing->Appendix : "geen"; }

std::string CitesText(const CitesStatus& status) {
  if (status.Listing == nullptr) return "niet vermeld";
  const CitesListing& l = *status.Listing;
  // A bare genus is shown as covering its species: "Afzelia" becomes "Afzelia spp.", while
  // "Pericopsis elata" stays as it is.
  std::string taxon = l.Taxon + (binomial_of(l.Taxon).Epithet.empty() ? " spp." : "");
  if (!l.Populations.empty()) taxon += ", " + l.Populations;
  std::string text = "bijlage " + l.Appendix + " (" + taxon + ")";
  if (!l.Annotation.empty()) text += ", " + l.Annotation;
  if (!l.Since.empty()) text += ", sinds " + l.Since;
  return text;
}

bool LoadCites(const std::filesystem::path& dir, std::optional<CitesTable>& table, std::string& error) {
  return LoadSideTable(dir, CitesFile, table, error);
}
