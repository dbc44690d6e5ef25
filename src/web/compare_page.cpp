/*
 * Builds the page that compares species side by side. ComparePage collects the typed names, checks
 * their number, looks each one up and joins notes, table and form. Every way out includes the form
 * with the typed names, so they can be corrected without typing them again. FindSpecies must run
 * before ReadSpeciesView, which takes no argument and depends on the species just found.
 */
#include "web/compare_page.h"

#include <variant>

#include "cli/compare.h"
#include "cli/resolve.h"
#include "cli/species.h"
#include "web/html.h"

namespace {

std::string compare_form(const std::vector<std::string>& typed) {
  std::string s = "<form action=\"/vergelijk\" method=\"get\"><p>";
  // The number of fields is fixed: unused ones stay blank, and names beyond the maximum are left
  // out of the form.
  for (size_t i = 0; i < MaxComparedSpecies; ++i)
    s += "<input type=\"text\" name=\"soort\" maxlength=\"60\" placeholder=\"nummer of handelsnaam\" value=\"" +
         Html(i < typed.size() ? typed[i] : "") + "\"> ";
  return s + "<button type=\"submit\">Vergelijk</button></p></form>";
}

std::string cell_html(const OutputCell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell)) return Html(*text);
  const auto* list = std::get_if<std::vector<std::string>>(&cell);
  // A cell that is neither text nor list, or an empty list, shows a dash; an empty text stays
  // empty.
  if (!list || list->empty()) return "<span class=\"leeg\">\xE2\x80\x94</span>";
  std::string s;
  for (size_t i = 0; i < list->size(); ++i) s += (i ? "<br>" : "") + Html((*list)[i]);
  return s;
}

// Column 0 marks a difference, column 1 names the row, one column per species follows.
std::string compare_table(const OutputTable& t, const std::vector<SpeciesView>& species) {
  std::string s = "<table id=\"vergelijking\"><thead><tr><th>Kenmerk</th>";
  for (const SpeciesView& v : species) {
    const std::string n = std::to_string(v.Number);
    s += "<th><a href=\"/soort/" + n + "\">" + n + " " + HtmlOfCp437(v.TradeName) + "</a></th>";
  }
  s += "</tr></thead><tbody>\n";
  for (const std::vector<OutputCell>& row : t.Rows) {
    // Throws when the first cell of a row is not a bool.
    const bool differs = std::get<bool>(row[0]);
    s += differs ? "<tr class=\"verschilt\">" : "<tr>";
    s += "<th>" + cell_html(row[1]) + (differs ? " <span title=\"verschilt\">&#9679;</span>" : "") + "</th>";
    for (size_t i = 2; i < row.size(); ++i) s += "<td>" + cell_html(row[i]) + "</td>";
    s += "</tr>\n";
  }
  return s + "</tbody></table>";
}

}  // namespace

WebAnswer ComparePage(const WebParams& params, const HandbookExtras& extras) {
  std::vector<std::string> typed;
  // The form sends its unused fields too, so blank ones must not count as names.
  for (const std::string& s : ParamValues(params, "soort"))
    if (s.find_first_not_of(' ') != std::string::npos) typed.push_back(s);
  std::string body = "<h1>Houtsoorten vergelijken</h1>";
  if (typed.size() > MaxComparedSpecies)
    return PageAnswer(400, "Vergelijken",
                      body + "<p class=\"fout\">Vergelijk ten hoogste " + std::to_string(MaxComparedSpecies) +
                          " soorten tegelijk.</p>" + compare_form(typed));
  // No names at all is the normal first visit, hence status 200 with an explanation.
  if (typed.size() < 2)
    return PageAnswer(200, "Vergelijken",
                      body +
                          "<p>Noem twee tot vijf soorten, elk met haar nummer of handelsnaam. De rijen waarin ze "
                          "verschillen zijn gemarkeerd (&#9679;).</p>" +
                          compare_form(typed));
  std::vector<SpeciesView> species;
  std::string notes;  // a trade name that other species bear as other name
  for (const std::string& s : typed) {
    try {
      if (const std::string note = FindSpecies(s); !note.empty()) notes += "<p>Let op: " + Html(note) + "</p>";
    } catch (const CliFailure& f) {
      // The first name that fails ends the page; later names are not looked up.
      return PageAnswer(f.ExitCode == ExitNothingFound ? 404 : 400, "Vergelijken",
                        body + "<p class=\"fout\">" + Html(f.Message) + "</p>" + compare_form(typed));
    }
    species.push_back(ReadSpeciesView());
  }
  std::string title = "Vergelijken:";
  for (const SpeciesView& v : species) title += " " + Utf8OfCp437(v.TradeName);
  return PageAnswer(200, title,
                    body + notes + compare_table(RunCompare(species, extras), species) + compare_form(typed));
}
