/*
 * Builds page answers and looks up query parameters; FailureAnswer goes through PageAnswer, so
 * failures get the same page frame as other pages.
 */
#include "web/answer.h"

#include "web/html.h"

WebAnswer PageAnswer(int status, const std::string& title, const std::string& body) {
  WebAnswer a;
  a.Status = status;
  a.Body = HtmlPage(title, body);
  return a;
}

WebAnswer FailureAnswer(const CliFailure& failure) {
  const bool missing = failure.ExitCode == ExitNothingFound;
  const std::string title = missing ? "Niet gevonden" : "Deze vraag kan niet worden beantwoord";
  return PageAnswer(missing ? 404 : 400, title,
                    "<h1>" + Html(title) + "</h1><p class=\"fout\">" + Html(failure.Message) +
                        "</p><p><a href=\"/\">Startpagina</a></p>");
}

std::vector<std::string> ParamValues(const WebParams& params, const std::string& name) {
  std::vector<std::string> values;
  // An absent name gives an empty range and so an empty list.
  const auto [first, last] = params.equal_range(name);
  for (auto i = first; i != last; ++i) values.push_back(i->second);
  return values;
}

// An absent parameter and an empty value look the same to the caller.
std::string ParamValue(const WebParams& params, const std::string& name) {
  const auto i = params.find(name);
  return i == params.end() ? std::string() : i->second;
}
