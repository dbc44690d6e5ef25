/*
 * Maps an address to the page that answers it. The size check comes first, then the fixed
 * addresses, then those of a species; whatever is left gets a 404. The database pages run as work
 * inside Handbook::Answer, which holds the lock and keeps the tables current.
 */
#include "web/routes.h"

#include <optional>

#include "web/compare_page.h"
#include "web/html.h"
#include "web/selection_page.h"
#include "web/species_page.h"
#include "web/start_page.h"

namespace {

WebAnswer not_found() {
  return PageAnswer(404, "Niet gevonden",
                    "<h1>Deze pagina bestaat niet</h1><p>Begin op de <a href=\"/\">startpagina</a>.</p>");
}

bool within_bounds(const WebParams& params) {
  if (params.size() > MaxQueryParameters) return false;
  // Sizes are in bytes, and a parameter given several times counts each time. A value of exactly
  // MaxParameterLength still passes.
  for (const auto& [name, value] : params)
    if (name.size() > MaxParameterLength || value.size() > MaxParameterLength) return false;
  return true;
}

// "/soort/N" followed by rest: N when it is a species number (1..99999).
std::optional<int32_t> species_number(const std::string& path, std::string& rest) {
  static const std::string k_prefix = "/soort/";
  if (path.compare(0, k_prefix.size(), k_prefix) != 0) return std::nullopt;
  size_t end = k_prefix.size();
  while (end < path.size() && path[end] >= '0' && path[end] <= '9') ++end;
  const size_t digits = end - k_prefix.size();
  // At most five digits, so std::stoi below cannot overflow. Without leading zeros a species has
  // one address: /soort/12 but not /soort/012.
  if (digits == 0 || digits > 5 || path[k_prefix.size()] == '0') return std::nullopt;
  // /soort/123/gelijk gives 123 with rest "/gelijk". /soort/12a gives 12 with rest "a", which
  // species_route answers with 404.
  rest = path.substr(end);
  return std::stoi(path.substr(k_prefix.size(), digits));
}

WebAnswer species_route(Handbook& handbook, int32_t number, const std::string& rest) {
  // Extras and WorkDirectory are called inside the work, thus after Answer has reopened a changed
  // database; called outside, they could still give what belonged to the previous opening.
  if (rest.empty()) return handbook.Answer([&] { return SpeciesPage(number, handbook.Extras()); });
  if (rest == "/gelijk") return handbook.Answer([&] { return SimilarPage(number); });
  if (rest == "/blad.pdf") return handbook.Answer([&] { return SheetPage(number, handbook.WorkDirectory()); });
  return not_found();
}

}  // namespace

WebAnswer AnswerRequest(Handbook& handbook, const std::string& path, const WebParams& params) {
  if (!within_bounds(params))
    return PageAnswer(414, "Vraag te lang",
                      "<h1>Deze vraag is te lang</h1><p>Een adres mag ten hoogste " +
                          std::to_string(MaxQueryParameters) + " gegevens van elk ten hoogste " +
                          std::to_string(MaxParameterLength) + " tekens bevatten.</p>");
  // Answered without the handbook: it needs no lock, and the error page for an unreadable database
  // keeps its style.
  if (path == "/stijl.css") {
    WebAnswer a;
    a.ContentType = "text/css; charset=utf-8";
    a.Body = std::string(StyleSheet());
    return a;
  }
  if (path == "/") return handbook.Answer([&] { return StartPage(params); });
  if (path == "/selectie") return handbook.Answer([&] { return SelectionPage(params, handbook.Extras()); });
  if (path == "/vergelijk") return handbook.Answer([&] { return ComparePage(params, handbook.Extras()); });
  std::string rest;
  if (const std::optional<int32_t> n = species_number(path, rest)) return species_route(handbook, *n, rest);
  return not_found();
}
