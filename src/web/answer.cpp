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
  return PageAnswer(missing ? 404 : 400, missing ? "Niet gevonden" : "Niet eenduidig",
                    "<h1>" + std::string(missing ? "Niet gevonden" : "Niet eenduidig") + "</h1><p class=\"fout\">" +
                        Html(failure.Message) + "</p>");
}

std::vector<std::string> ParamValues(const WebParams& params, const std::string& name) {
  std::vector<std::string> values;
  const auto [first, last] = params.equal_range(name);
  for (auto i = first; i != last; ++i) values.push_back(i->second);
  return values;
}

std::string ParamValue(const WebParams& params, const std::string& name) {
  const auto i = params.find(name);
  return i == params.end() ? std::string() : i->second;
}
