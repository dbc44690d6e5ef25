/*
 * Answers the search box on the start page, in one of four ways. A blank text gets an explanation,
 * hits that all belong to one species a redirect to its page, no hits a 404, and anything else a
 * table of the names found. The form is repeated with the typed text on every page made here, so
 * the search can be corrected.
 */
#include "web/start_page.h"

#include "web/html.h"
#include "web/lookup.h"

namespace {

// The most names asked of FindByName. A result of exactly this size may have been cut off, so the
// page then says "of meer".
constexpr size_t kHitsShown = 200;

std::string search_form(const std::string& typed) {
  return "<form class=\"zoek\" action=\"/\" method=\"get\" role=\"search\"><label for=\"naam\">Houtsoort</label> "
         "<input type=\"search\" id=\"naam\" name=\"naam\" maxlength=\"60\" autofocus value=\"" +
         Html(typed) +
         "\" placeholder=\"handelsnaam, andere naam of botanische naam\"> <button type=\"submit\">Zoeken</button>"
         "</form>";
}

std::string hit_list(const std::vector<NameHit>& hits) {
  std::string s =
      "<table id=\"gevonden\"><thead><tr><th>Nummer</th><th>Handelsnaam</th><th>Gevonden als</th></tr>"
      "</thead><tbody>\n";
  // A hit on the trade name shows only its kind, as the name is already in the column before it;
  // other hits add the name that matched.
  for (const NameHit& h : hits) {
    const std::string n = std::to_string(h.Number);
    s += "<tr><td><a href=\"/soort/" + n + "\">" + n + "</a></td><td><a href=\"/soort/" + n + "\">" +
         Html(h.TradeName) + "</a></td><td>" + Html(h.Kind) + (h.Kind == "handelsnaam" ? "" : ": " + Html(h.Name)) +
         "</td></tr>\n";
  }
  return s + "</tbody></table>";
}

}  // namespace

WebAnswer StartPage(const WebParams& params) {
  const std::string typed = ParamValue(params, "naam");
  std::string body = "<h1>Houtsoorten opzoeken</h1>" + search_form(typed);
  // True for an empty text and for one of spaces only.
  if (typed.find_first_not_of(' ') == std::string::npos)
    return PageAnswer(200, "Zoeken op naam",
                      body +
                          "<p>Zoek een houtsoort op een deel van haar handelsnaam, een andere naam of haar "
                          "botanische naam; hoofdletters en accenten doen er niet toe. Op <a href=\"/selectie\">"
                          "Kenmerken</a> kiest u soorten naar eigenschappen, toepassingen, groeigebieden en "
                          "families.</p>");
  const std::vector<NameHit> hits = FindByName(typed, kHitsShown);
  // One species can be found under several names, so the numbers are compared, not the hits
  // counted: hits for 1 and 1 redirect, hits for 1 and 2 give the list.
  bool one = !hits.empty();
  for (const NameHit& h : hits) one = one && h.Number == hits.front().Number;
  if (one) {
    WebAnswer a;
    a.Status = 303;
    a.Location = "/soort/" + std::to_string(hits.front().Number);
    return a;
  }
  if (hits.empty())
    return PageAnswer(
        404, "Niet gevonden",
        body + "<p class=\"fout\">Geen houtsoort heeft een naam met &#8220;" + Html(typed) + "&#8221;.</p>");
  body += "<p>" + std::to_string(hits.size()) + (hits.size() == kHitsShown ? " of meer" : "") +
          " namen gevonden met &#8220;" + Html(typed) + "&#8221;.</p>" + hit_list(hits);
  return PageAnswer(200, "Gevonden: " + typed, body);
}
