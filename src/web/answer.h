#pragma once
// What a page handler gives back, independent of the HTTP library: status,
// content type and body (or a redirect), and the request's query parameters
// as the library hands them over (repeated names kept, in order).
#include <map>
#include <string>
#include <vector>

#include "cli/resolve.h"

using WebParams = std::multimap<std::string, std::string>;

struct WebAnswer {
  int Status = 200;
  std::string ContentType = "text/html; charset=utf-8";
  std::string Body;
  std::string Location;  // a redirect (303) to this address when not empty
  std::string FileName;  // offered name of a download (the PDF)
};

// An HTML page with this status, title and body.
WebAnswer PageAnswer(int status, const std::string& title, const std::string& body);
// The page for a command that ended with a CliFailure: 404 for a species
// that is not there, 400 for a text or number that is unknown or ambiguous.
WebAnswer FailureAnswer(const CliFailure& failure);

// Every value of the parameter, in the order given.
std::vector<std::string> ParamValues(const WebParams& params, const std::string& name);
// The first value of the parameter, or empty.
std::string ParamValue(const WebParams& params, const std::string& name);
