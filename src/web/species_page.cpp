/*
 * Builds the three answers about one species: its full page, the list of species like it, and its
 * data sheet as a PDF. Each entry point first calls FindSpecies with the number; the calls after
 * it take no species argument and work on the one just found, so that order must stay. The helpers
 * each return a finished piece of HTML that the entry points join. Texts held in code page 437 go
 * through HtmlOfCp437, the others through Html, before they are put between tags.
 */
#include "web/species_page.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli/like.h"
#include "cli/resolve.h"
#include "cli/sheet.h"
#include "cli/species.h"
#include "db/catalogue.h"
#include "web/html.h"
#include "web/lookup.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSimilarShown = 20;

// The application groups as the data sheet arranges them, block by block.
struct GridBlock {
  // Group numbers count from 1. A block needs at least one, since applications_section takes its
  // common heading from the first.
  std::vector<int> Groups;
};
const GridBlock kGrid[] = {{{1, 2}}, {{3, 4, 5}}, {{6, 8, 10}}, {{7, 9}}};

// The separator goes in as it is, so it must already be valid HTML. An empty list gives an empty
// string, which or_none then turns into a dash.
std::string joined(const std::vector<std::string>& cp437, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < cp437.size(); ++i) out += (i ? separator : "") + HtmlOfCp437(cp437[i]);
  return out;
}

std::string or_none(const std::string& html) {
  return html.empty() ? "<span class=\"leeg\">\xE2\x80\x94</span>" : html;
}

std::string names_section(const SpeciesView& v, const HandbookExtras& extras) {
  std::string s = "<h2>Namen</h2><table><tr><th>Namenregister</th><th>Landen waar ze gebruikt worden</th></tr>";
  for (const OtherNameEntry& n : v.OtherNames)
    s += "<tr><td>" + HtmlOfCp437(n.Name) + "</td><td>" + or_none(joined(n.Countries, ", ")) + "</td></tr>";
  if (v.OtherNames.empty()) s += "<tr><td colspan=\"2\" class=\"leeg\">geen andere namen</td></tr>";
  s += "</table><table><tr><th>Botanische naam</th><th>Familie</th></tr>";
  // A name without a family keeps its row and shows a dash in the second column.
  for (const BotanicalEntry& b : v.Botanicals)
    s += "<tr><td><i>" + HtmlOfCp437(b.Name) + "</i></td><td>" + or_none(b.HasFamily ? HtmlOfCp437(b.Family) : "") +
         "</td></tr>";
  if (v.Botanicals.empty()) s += "<tr><td colspan=\"2\" class=\"leeg\">geen botanische namen</td></tr>";
  s += "</table><h2>Groeigebieden</h2><p id=\"groeigebieden\">" + or_none(joined(v.GrowthAreas, ", ")) + "</p>";
  // No value is shown to the reader as a database without CITES lists, which is something else
  // than a species that is on no list.
  const std::optional<std::string> cites = CitesLine(v, extras);
  s += "<h2>CITES</h2><p id=\"cites\">" +
       (cites ? Html(*cites) : std::string("<span class=\"leeg\">Deze database heeft geen CITES-lijsten.</span>")) +
       "</p>";
  return s;
}

std::string properties_section(const SpeciesView& v) {
  std::string s = "<h2>Eigenschappen</h2><table id=\"eigenschappen\">";
  // Properties are numbered from 1 but stored from 0, hence i - 1 for the record. A property
  // without values still gets its row, with a dash.
  for (int i = 1; i <= PropertyCount; ++i)
    s += "<tr><th>" + Html(PropertyName(i)) + "</th><td>" +
         or_none(joined(ValueTexts(i, v.Record.Properties[i - 1]), ", ")) + "</td></tr>";
  return s + "</table>";
}

std::string group_column(const SpeciesView& v, int g) {
  const ApplicationGroupDef& group = ApplicationGroup(g);
  std::string s = "<div><h3>" + Html(group.Heading) + "</h3><ul>";
  for (int k = 1; k <= static_cast<int>(group.Items.size()); ++k) {
    // Bit k - 1 of the group's mask stands for item k: a mask of 5 (binary 101) ticks items 1 and
    // 3.
    const bool on = (v.Record.Applications[g - 1] >> (k - 1)) & 1;
    s += std::string("<li><span class=\"vak") + (on ? " aan\">[&#10003;]" : "\">[&nbsp;]") + "</span> " +
         Html(ItemText(g, k)) + "</li>";
  }
  return s + "</ul></div>";
}

std::string applications_section(const SpeciesView& v) {
  std::string s = "<h2>Toepassingen</h2><div id=\"toepassingen\">";
  for (const GridBlock& block : kGrid) {
    const std::string_view common = ApplicationGroup(block.Groups.front()).CommonHeading;
    s += "<div class=\"blok\">";
    if (!common.empty()) s += "<h3>" + Html(common) + "</h3>";
    s += "<div class=\"raster\">";
    for (const int g : block.Groups) s += group_column(v, g);
    s += "</div></div>";
  }
  return s + "</div>";
}

// The form sends two fields named soort, this species first and the typed one second, as in
// /vergelijk?soort=1&soort=okan.
std::string actions(int32_t number) {
  const std::string n = std::to_string(number);
  return "<nav class=\"acties\"><a href=\"/soort/" + n + "/blad.pdf\">Gegevensblad (PDF)</a><a href=\"/soort/" + n +
         "/gelijk\">Vergelijkbare soorten</a></nav>"
         "<form class=\"zoek\" action=\"/vergelijk\" method=\"get\"><input type=\"hidden\" name=\"soort\" value=\"" +
         n +
         "\"><label>Vergelijken met <input type=\"text\" name=\"soort\" maxlength=\"60\" "
         "placeholder=\"nummer of handelsnaam\"></label> <button type=\"submit\">Vergelijk</button></form>";
}

std::string heading(const SpeciesView& v) {
  return "<h1><span class=\"nummer\">" + std::to_string(v.Number) + "</span> <span id=\"handelsnaam\">" +
         HtmlOfCp437(v.TradeName) + "</span></h1>";
}

}  // namespace

WebAnswer SpeciesPage(int32_t number, const HandbookExtras& extras) {
  FindSpecies(std::to_string(number));
  const SpeciesView v = ReadSpeciesView();
  // The title is passed as plain UTF-8 text, the body as ready HTML.
  return PageAnswer(200, Utf8OfCp437(v.TradeName),
                    heading(v) + actions(number) + "<div class=\"twee\"><section>" + names_section(v, extras) +
                        "</section><section>" + properties_section(v) + "</section></div>" + applications_section(v));
}

WebAnswer SimilarPage(int32_t number) {
  FindSpecies(std::to_string(number));
  const SpeciesView v = ReadSpeciesView();
  const OutputTable similar = RunLike(kSimilarShown);
  std::string body =
      heading(v) + "<p>De soorten die het meest op <a href=\"/soort/" + std::to_string(number) + "\">" +
      HtmlOfCp437(v.TradeName) +
      "</a> lijken: per eigenschap en toepassingsgroep die deze soort heeft het aandeel gemeenschappelijke "
      "waarden, gemiddeld in procenten.</p>";
  body += similar.Rows.empty() ? "<p class=\"leeg\">Deze soort heeft geen eigenschappen of toepassingen om mee te "
                                 "vergelijken.</p>"
                               : HtmlTable(similar);
  return PageAnswer(200, "Vergelijkbaar met " + Utf8OfCp437(v.TradeName), body);
}

WebAnswer SheetPage(int32_t number, const fs::path& work_dir) {
  FindSpecies(std::to_string(number));
  // The system temp dir is shared with other servers: the name must be ours.
  const fs::path pdf = work_dir / ("gegevensblad-web-" + std::to_string(getpid()) + ".pdf");
  std::ostringstream err;
  // The PDF is read into memory as a whole, so the answer no longer needs the file when it is
  // removed below.
  const int code = SheetPdf(pdf.string(), err);
  WebAnswer a;
  if (code == ExitFound) {
    std::ifstream in(pdf, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    a.Body = bytes.str();
  }
  // Removal also follows a failed run, so no half-made file stays behind. With the error_code form
  // a file that was never made does not throw.
  std::error_code ec;
  fs::remove(pdf, ec);
  // A file that is empty or could not be read counts as a failure too, even when SheetPdf reported
  // success.
  if (code != ExitFound || a.Body.empty())
    return PageAnswer(500, "Gegevensblad",
                      "<h1>Het gegevensblad kan niet worden gemaakt</h1><p class=\"fout\">" + Html(err.str()) + "</p>");
  a.ContentType = "application/pdf";
  // A file name also makes the server send the Content-Disposition header and the PDF's own
  // content policy.
  a.FileName = "gegevensblad-" + std::to_string(number) + ".pdf";
  return a;
}
