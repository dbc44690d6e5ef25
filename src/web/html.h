#pragma once
// The pieces every web page is made of: texts made safe for HTML, query
// strings, the page frame with its menu and the one style sheet. Every text
// of the database goes through HtmlOfCp437 (code page 437 to UTF-8, then
// escaped); every other text through Html.
#include <string>
#include <string_view>

#include "cli/output.h"

// The UTF-8 text with & < > " ' written as character references.
std::string Html(std::string_view utf8);
// A code page 437 text of the database, trailing spaces removed, as UTF-8
// (for a page title, which HtmlPage escapes) and as HTML.
std::string Utf8OfCp437(const std::string& cp437);
std::string HtmlOfCp437(const std::string& cp437);

// The text percent-encoded for a query string (letters, digits and -._~ kept).
std::string UrlEncode(std::string_view utf8);

// A whole page: title (plain UTF-8, escaped here) and body (HTML).
std::string HtmlPage(const std::string& title, const std::string& body);

// An answer of the tool as an HTML table; a "nummer" column links to the
// species page, yes/no cells are shown as a mark.
std::string HtmlTable(const OutputTable& table);

// The style sheet that every page links to (served as /stijl.css).
std::string_view StyleSheet();
