/*
 * Builds the HTML of the pages as strings, without any state of its own. Html is the base: titles,
 * table headers and text cells pass through it once, and the code page 437 functions convert first
 * and then escape. HtmlPage puts its body in as it stands, so whoever builds a body must have
 * escaped the texts in it already.
 */
#include "web/html.h"

#include <variant>

#include "platform/cp437.h"
#include "text/textutil.h"

namespace {

// The class names are shared with the code that writes the markup, such as leeg and kolommen on
// the selection page and fout in the error answer; a name changed here must be changed there too.
constexpr std::string_view kStyle =
    R"(body{font-family:sans-serif;margin:0;color:#1b1b1b;background:#fbfaf7;line-height:1.4}
header{background:#5b3a1e;color:#fff;padding:.5em 1em;display:flex;gap:1.5em;align-items:baseline;flex-wrap:wrap}
header a{color:#fff;text-decoration:none}
header .naam{font-weight:bold;font-size:1.2em}
main{padding:1em;max-width:72em}
h1{margin:.2em 0 .5em}
h2{border-bottom:2px solid #c9b79c;margin-top:1.5em}
table{border-collapse:collapse;margin:.5em 0}
th,td{border:1px solid #d8cdbb;padding:.2em .5em;text-align:left;vertical-align:top}
th{background:#efe7da}
tr.verschilt td,tr.verschilt th{background:#fff1c9}
.leeg{color:#888}
.fout{background:#fde3e1;border:1px solid #d9534f;padding:.5em}
.raster{display:flex;flex-wrap:wrap;gap:1em 2.5em;margin-bottom:1em}
.raster h3{margin:.3em 0;font-size:1em}
.raster ul{list-style:none;padding:0;margin:0}
.vak{font-family:monospace}
.vak.aan{font-weight:bold;color:#1a6d1a}
.blok{margin-bottom:.5em}
.blok>h3{margin:.6em 0 .2em}
fieldset{border:1px solid #d8cdbb;margin:.4em 0;padding:.3em .6em}
legend{font-weight:bold}
fieldset label{display:inline-block;margin-right:1em;white-space:nowrap}
.kolommen{columns:18em}
.kolommen label{display:block}
input[type=search],input[type=text]{padding:.3em;font-size:1em}
.zoek input[type=search]{width:24em}
nav.acties a{margin-right:1.5em}
.twee{display:flex;flex-wrap:wrap;gap:0 3em}
.twee>section{flex:1 1 26em;min-width:0}
)";

// The branches follow the types an OutputCell can hold. False gives an empty cell, and only a
// column whose key is exactly "nummer" gets links.
void append_cell(std::string& out, const OutputColumn& column, const OutputCell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell)) {
    out += Html(*text);
  } else if (const auto* number = std::get_if<int64_t>(&cell)) {
    const std::string n = std::to_string(*number);
    out += column.Key == "nummer" ? "<a href=\"/soort/" + n + "\">" + n + "</a>" : n;
  } else if (const auto* yes = std::get_if<bool>(&cell)) {
    out += *yes ? "&#9679;" : "";
  } else {
    // What is left must be a list; std::get throws if the variant holds another type. The items
    // a<b and c become a&lt;b<br>c, and an empty list leaves the cell empty.
    const auto& list = std::get<std::vector<std::string>>(cell);
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "<br>" : "") + Html(list[i]);
  }
}

}  // namespace

std::string Html(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // One pass over the bytes, so the & of a reference just written is not escaped again. Calling
  // Html twice does do that: & becomes &amp; and then &amp;amp;. The bytes of a multi-byte UTF-8
  // character are all above 7F and pass unchanged.
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Utf8OfCp437(const std::string& cp437) { return Cp437_To_Utf8(TrimRight(cp437)); }

std::string HtmlOfCp437(const std::string& cp437) { return Html(Utf8OfCp437(cp437)); }

std::string UrlEncode(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    // Unsigned, because a char above 7F may be negative and b >> 4 would then index before kHex.
    // The two bytes C3 A9 become %C3%A9, and a space becomes %20.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string HtmlPage(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"nl\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         Html(title) +
         " \xE2\x80\x93 Tarvelomindax</title>"
         "<link rel=\"stylesheet\" href=\"/stijl.css\"></head><body>\n"
         "<header><a class=\"naam\" href=\"/\">Tarvelomindax</a><a href=\"/\">Zoeken op naam</a>"
         "<a href=\"/selectie\">Kenmerken</a><a href=\"/vergelijk\">Vergelijken</a></header>\n<main>\n" +
         body + "\n</main></body></html>\n";
}

std::string HtmlTable(const OutputTable& table) {
  std::string out = "<table><thead><tr>";
  for (const OutputColumn& c : table.Columns) out += "<th>" + Html(c.Header) + "</th>";
  out += "</tr></thead><tbody>\n";
  for (const std::vector<OutputCell>& row : table.Rows) {
    out += "<tr>";
    // Stops at the shorter of the two, since each cell needs its column's key; cells beyond the
    // last header are left out.
    for (size_t i = 0; i < row.size() && i < table.Columns.size(); ++i) {
      out += "<td>";
      append_cell(out, table.Columns[i], row[i]);
      out += "</td>";
    }
    out += "</tr>\n";
  }
  return out + "</tbody></table>";
}

// The view points at a constant with static storage, so it stays valid as long as the program
// runs.
std::string_view StyleSheet() { return kStyle; }
