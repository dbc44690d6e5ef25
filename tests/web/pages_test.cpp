// The pages of tarvelomindax-db serve fetched over loopback: what each shows,
// what is refused, the security headers, escaping of stored markup, and a
// change to the database seen on the next request.
#include <string>
#include <vector>

#include "web/routes.h"
#include "web/server.h"
#include "web_fixture.h"

namespace {

// One request and what its answer must hold. An empty content_type skips the header check, and
// each string in shows must occur somewhere in the body, so a row with an empty list is judged by
// its status alone.
struct PageCase {
  std::string target;
  int status;
  std::string content_type;
  std::vector<std::string> shows;
};

// A name that fits one species redirects to its page, one that fits several gives a list, and one
// that fits none gives 404. The rows are matched as raw HTML, so a change in tags or entities
// breaks them as surely as a change in values.
TEST_F(ServedHandbook, PagesShowTheirSpeciesAndValues) {
  const std::vector<PageCase> cases = {
      {"/", 200, "text/html; charset=utf-8", {"<input type=\"search\"", "name=\"naam\""}},
      // A search that fits several species lists them; trade, other and botanical names all count.
      {"/?naam=a", 200, "text/html; charset=utf-8", {"/soort/1\"", "/soort/3\"", "/soort/4\""}},
      {"/?naam=dicorynia", 303, "", {}},
      {"/?naam=geen+zo+een+naam", 404, "text/html; charset=utf-8", {"Geen houtsoort"}},
      {"/soort/1",
       200,
       "text/html; charset=utf-8",
       {"Azobé", "Bongossi</td><td>Frankrijk", "Ekki", "<i>Lophira alata</i></td><td>Ochnaceae", "Kameroen, Gabon",
        "<th>Duurzaamheidsklasse</th><td>2</td>", "Donkerbruin, Donkerrood", "[&#10003;]</span> Sluisdeuren",
        "[&nbsp;]</span> Palen", "/soort/1/blad.pdf", "/soort/1/gelijk", "<p id=\"cites\">niet vermeld</p>"}},
      {"/soort/4",
       200,
       "text/html; charset=utf-8",
       {"Angélique", "Dicorynia guianensis</i></td><td>Fabaceae", "Brazilië",
        "<p id=\"cites\">bijlage II (Dicorynia spp.), #17: stammen, sinds 2020</p>"}},
      {"/vergelijk?soort=1&soort=4",
       200,
       "text/html; charset=utf-8",
       {"<tr class=\"verschilt\"><th>CITES", "<td>niet vermeld</td>"}},
      {"/soort/99", 404, "text/html; charset=utf-8", {"geen houtsoort met nummer 99"}},
      {"/soort/1/gelijk", 200, "text/html; charset=utf-8", {"<a href=\"/soort/2\">2</a></td><td>Okan"}},
      {"/vergelijk?soort=1&soort=okan",
       200,
       "text/html; charset=utf-8",
       {"<tr class=\"verschilt\"><th>WATERBOUW", "<th>Duurzaamheidsklasse</th><td>2</td><td>2</td>", "1 Azobé",
        "2 Okan", "<p>Let op: "}},
      {"/vergelijk?soort=1", 200, "text/html; charset=utf-8", {"twee tot vijf"}},
      {"/vergelijk?soort=1&soort=a", 400, "text/html; charset=utf-8", {"niet eenduidig"}},
      {"/vergelijk?soort=1&soort=2&soort=3&soort=4&soort=5&soort=okan",
       400,
       "text/html; charset=utf-8",
       {"ten hoogste 5"}},
      {"/selectie",
       200,
       "text/html; charset=utf-8",
       {"name=\"e\" value=\"", "name=\"t\" value=\"", "name=\"f\" value=\"2\"",
        "<legend><label><input type=\"checkbox\" name=\"r\" value=\"Afrika\"> Afrika (alle landen)",
        "name=\"nr\" value=\"Europa\"", "name=\"c\" value=\"II\""}},
      {"/selectie?r=Atlantis", 400, "text/html; charset=utf-8", {"regio &quot;Atlantis&quot; is onbekend"}},
      {"/selectie?e=999.1", 400, "text/html; charset=utf-8", {"eigenschap 999.1 is onbekend"}},
      {"/stijl.css", 200, "text/css; charset=utf-8", {"body{"}},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.target);
    const httplib::Result r = Get(c.target);
    // A failed connection gives an empty Result, and reading through it would crash. ASSERT ends
    // the test here instead.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    // The redirect row for dicorynia leaves the type empty, as a 303 has no page whose type
    // matters.
    if (!c.content_type.empty()) {
      EXPECT_EQ(r->get_header_value("Content-Type"), c.content_type);
    }
    for (const std::string& s : c.shows) EXPECT_NE(r->body.find(s), std::string::npos) << s << "\n" << r->body;
  }
  // PageCase has no field for a Location, so the redirect's goal is checked apart. The client does
  // not follow redirects by itself, which is why the 303 and its header can be seen at all.
  EXPECT_EQ(Get("/?naam=dicorynia")->get_header_value("Location"), "/soort/4");
}

TEST_F(ServedHandbook, SheetIsAPdfOfTheSpecies) {
  const httplib::Result r = Get("/soort/2/blad.pdf");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "application/pdf");
  // A PDF starts with these five bytes. The check catches an HTML error page sent under the PDF
  // content type.
  EXPECT_EQ(r->body.compare(0, 5, "%PDF-"), 0);
  EXPECT_NE(r->get_header_value("Content-Disposition").find("gegevensblad-2.pdf"), std::string::npos);
  // The text in a PDF is usually compressed, so searching the body for a name would prove nothing.
  // The sheet goes to a file for pdftotext, whose "-" argument sends the extracted words to the
  // pipe.
  const std::filesystem::path pdf = temp_->Path() / "blad.pdf";
  WriteFileText(pdf, r->body);
  FILE* text = ::popen(("pdftotext " + pdf.string() + " -").c_str(), "r");
  // popen starts a shell, so a missing pdftotext does not give null here. It leaves words empty,
  // and the search for Okan below fails.
  ASSERT_NE(text, nullptr);
  std::string words;
  char buffer[4096];
  // The buffer has no terminating zero, so exactly the n bytes read are appended; a count of 0
  // ends the loop.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, text)) > 0;) words.append(buffer, n);
  ::pclose(text);
  EXPECT_NE(words.find("Okan"), std::string::npos) << words;
  EXPECT_EQ(Get("/soort/77/blad.pdf")->status, 404);
}

// Species 5 carries a script tag in its trade name and a bold tag in another name. The loop checks
// only that the raw tags are absent; the species page is then required to hold the escaped text,
// so leaving the names out would not pass.
TEST_F(ServedHandbook, StoredMarkupIsEscaped) {
  for (const std::string target :
       {"/soort/5", "/?naam=eik", "/?naam=chene", "/vergelijk?soort=5&soort=1", "/selectie?g=3"}) {
    SCOPED_TRACE(target);
    const httplib::Result r = Get(target);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body.find("<script>"), std::string::npos);
    // The search is for "<b>Ch" and not "<b>", so bold text in the page's own layout would not
    // trip it.
    EXPECT_EQ(r->body.find("<b>Ch"), std::string::npos);
  }
  const std::string page = Get("/soort/5")->body;
  EXPECT_NE(page.find("Eik &lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos) << page;
  EXPECT_NE(page.find("&lt;b&gt;Chêne&lt;/b&gt;</td><td>Frankrijk"), std::string::npos) << page;
  // What was typed comes back escaped as well.
  const std::string typed = Get("/?naam=%3Cscript%3Ex")->body;
  // The query decodes to "<script>x". The trailing x ties the escaped match to the typed text.
  EXPECT_EQ(typed.find("<script>"), std::string::npos);
  EXPECT_NE(typed.find("&lt;script&gt;x"), std::string::npos);
}

// The targets are a database file asked for by name, paths that climb out with plain or encoded
// dots (%2e is a dot), and near misses of real addresses: a leading zero, six digits, a closing
// slash, another extension. Routes must therefore match the whole path, not its beginning.
TEST_F(ServedHandbook, OnlyThePagesAreServed) {
  for (const std::string target :
       {"/houtnaam.dta", "/../houtnaam.dta", "/soort/1/../../houtnaam.dta", "/%2e%2e/etc/passwd", "/soort/01",
        "/soort/123456", "/soort/1/", "/soort/1/blad.prn", "/stijl.css/x", "/selectie/", "/index.html"}) {
    SCOPED_TRACE(target);
    const httplib::Result r = Get(target);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(r->body.find("nummer;"), std::string::npos);
  }
  // The fixture's Get sends only GET requests, so the POST needs a client of its own.
  httplib::Client client("127.0.0.1", port_);
  const httplib::Result post = client.Post("/selectie", "e=1.1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(post);
  // Whichever client error the server picks will do, 404 as well as 405; what counts is that the
  // form is neither answered nor ends in a server error.
  EXPECT_GE(post->status, 400);
  EXPECT_LT(post->status, 500);
}

TEST_F(ServedHandbook, OverLongQueriesAreRefused) {
  const std::vector<std::string> targets = {
      "/?naam=" + std::string(MaxParameterLength + 1, 'a'),  // one value too long
      "/?naam=" + std::string(20000, 'a'),                   // beyond the request line the library reads
      [] {                                                   // too many values
        // One e value plus MaxQueryParameters values of g makes one parameter more than the bound,
        // while each value by itself stays short.
        std::string t = "/selectie?e=1.1";
        for (size_t i = 0; i < MaxQueryParameters; ++i) t += "&g=" + std::to_string(i);
        return t;
      }(),
  };
  for (const std::string& target : targets) {
    // The trace is cut to 40 characters, as a failure would otherwise print a target of 20000.
    SCOPED_TRACE(target.substr(0, 40));
    const httplib::Result r = Get(target);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 414);
  }
  // The 404 means the name was looked up and fits no species. With one more character the same
  // request gets 414.
  EXPECT_EQ(Get("/?naam=" + std::string(MaxParameterLength, 'a'))->status, 404);  // at the bound: asked and answered
}

TEST_F(ServedHandbook, EveryAnswerCarriesTheSecurityHeaders) {
  // Besides two ordinary pages the list has an unknown address and an over-long request, because
  // refusals can be answered on another path than the pages and must carry the headers too.
  for (const std::string& target :
       std::vector<std::string>{"/", "/soort/1", "/nergens", "/?naam=" + std::string(20000, 'a')}) {
    SCOPED_TRACE(target.substr(0, 40));
    const httplib::Result r = Get(target);
    ASSERT_TRUE(r);
    const std::string policy = r->get_header_value("Content-Security-Policy");
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
    // This rules out 'unsafe-inline' and 'unsafe-eval', so styles have to come from the style
    // sheet and not from the page itself.
    EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
    EXPECT_EQ(r->get_header_value("X-Frame-Options"), "DENY");
    EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff");
  }
  const httplib::Result pdf = Get("/soort/1/blad.pdf");
  ASSERT_TRUE(pdf);
  // The comparison is exact: the PDF's policy has the frame rule alone, without the default-src of
  // the pages.
  EXPECT_EQ(pdf->get_header_value("Content-Security-Policy"), "frame-ancestors 'none'");
}

TEST_F(ServedHandbook, AChangedDatabaseIsReadAgain) {
  // The first request makes the running server read the old data, so the later one shows that it
  // notices a change.
  EXPECT_NE(Get("/soort/2")->body.find("Okan"), std::string::npos);
  std::string species = FileText(src_ / "soorten.txt");
  // "handelsnaam: Okan" is 17 characters: 13 up to and including the space, and 4 for the name. If
  // the fixture's text changes, find returns npos and replace throws.
  species.replace(species.find("handelsnaam: Okan"), 17, "handelsnaam: Okoumé");
  WriteFileText(src_ / "soorten.txt", species);
  Import(src_);
  const std::string page = Get("/soort/2")->body;
  EXPECT_NE(page.find("Okoumé"), std::string::npos);
  EXPECT_EQ(page.find("Okan"), std::string::npos);
  // The new name is also found without its accent, and as the only match it redirects.
  EXPECT_EQ(Get("/?naam=okoume")->get_header_value("Location"), "/soort/2");
}

TEST_F(ServedHandbook, AnUnreadableDatabaseIsAnsweredUntilItIsBack) {
  const std::filesystem::path species = db_ / "houtnaam.dta";
  // The bytes are kept so that the same file can be put back. The server is not restarted in
  // between, so it has to recover by itself.
  const std::string bytes = FileText(species);
  std::filesystem::remove(species);
  const httplib::Result gone = Get("/soort/1");
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->status, 503);
  EXPECT_NE(gone->body.find("houtnaam.dta ontbreekt"), std::string::npos) << gone->body;
  EXPECT_EQ(Get("/stijl.css")->status, 200);  // needs no database
  WriteFileText(species, bytes);
  EXPECT_EQ(Get("/soort/1")->status, 200);
}

TEST_F(ServedHandbook, WithoutRegionsAndListingsThePagesGoWithout) {
  // The files are removed from the database directory, not from the sources, so the server meets a
  // database without them.
  std::filesystem::remove(db_ / "regios.csv");
  std::filesystem::remove(db_ / "cites.csv");
  EXPECT_NE(Get("/soort/4")->body.find("Deze database heeft geen CITES-lijsten"), std::string::npos);
  const std::string form = Get("/selectie")->body;
  EXPECT_EQ(form.find("name=\"r\""), std::string::npos);
  EXPECT_EQ(form.find("name=\"c\""), std::string::npos);
  EXPECT_NE(form.find("<legend>Landen</legend>"), std::string::npos);
  // With the listings present c=II is a valid criterion; without them it is refused rather than
  // answered with an empty selection.
  EXPECT_EQ(Get("/selectie?c=II")->status, 400);
}

TEST_F(ServedHandbook, TheDatabaseIsNotWritten) {
  const std::map<std::string, std::string> before = DirContents(db_);
  for (const std::string target :
       {"/soort/1", "/soort/1/blad.pdf", "/selectie?f=2&n=3&toon=1", "/soort/1/gelijk", "/vergelijk?soort=1&soort=2"})
    ASSERT_EQ(Get(target)->status, 200) << target;
  EXPECT_EQ(DirContents(db_), before);
}

TEST_F(ServedHandbook, CtrlCEndsItAtOnceAndItStartsAgain) {
  EXPECT_EQ(Stop(), 0);  // SIGINT as soon as the address is announced
  // Nothing listens on the old port any more, so the Result is empty.
  EXPECT_FALSE(Get("/"));
  // Stop cleared child_, and without a new child the Stop in TearDown would return -1 and fail the
  // test. Start also renews port_, since port 0 lets the system choose one.
  Start();
  EXPECT_EQ(Get("/soort/1")->status, 200);
}

// The arguments, with the command's own name first, and a piece of the message expected on the
// error stream.
struct UsageCase {
  std::vector<std::string> args;
  std::string says;
};

TEST(ServeCommand, RefusesWrongArguments) {
  TempDir temp("web_usage");
  // This directory is not created. The rows with a wrong option still expect the message about
  // that option, so the arguments have to be checked before the directory.
  const std::string missing = (temp.Path() / "nergens").string();
  const std::vector<UsageCase> cases = {
      {{"serve"}, "geen map"},
      {{"serve", missing, "--port", "zes"}, "--port"},
      {{"serve", missing, "--port=70000"}, "--port"},
      {{"serve", missing, "--port"}, "zonder waarde"},
      {{"serve", missing, "--kleur", "rood"}, "onbekende optie --kleur"},
      {{"serve", missing, missing}, "één map"},
      {{"serve", missing}, "geen map"},
  };
  for (const UsageCase& c : cases) {
    std::ostringstream out, err;
    // ServeCommand runs inside the test process, so each row must be refused before serving
    // begins, or the call would not return.
    EXPECT_EQ(ServeCommand(c.args, out, err), 2) << c.says;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
