#include "engine/storedcheck.h"

#include "engine/freechain.h"
#include "platform/cp437.h"
#include "platform/error_codes.h"
#include "platform/filename.h"

#include <algorithm>
#include <filesystem>

namespace {

std::string Num(long long n) { return std::to_string(n); }
// Keys are code page 437 bytes; the problems are read as UTF-8 text.
std::string Quote(const std::string& key) { return "'" + Cp437_To_Utf8(key) + "'"; }

class TreeWalker {
 public:
  TreeWalker(StoredFile& f, int keyLength, TreeCheck& out) : f_(f), keyLength_(keyLength), out_(out) {}
  void Walk(int32_t page, int depth);
  std::set<int32_t> Seen;

 private:
  void add(const std::string& text) { out_.Problems.push_back(text); }
  void check_shape(int32_t page, const IndexPage& pg, int depth);

  StoredFile& f_;
  int keyLength_;
  TreeCheck& out_;
  bool depthReported_ = false;
};

void TreeWalker::check_shape(int32_t page, const IndexPage& pg, int depth) {
  const std::string where = "pagina " + Num(page);
  const int count = pg.ItemCount;
  if (depth == 1 && count < 1) add("wortel" + where + " is leeg");
  if (depth > 1 && count < MinEntries)
    add(where + " bevat " + Num(count) + " ingangen, minder dan " + Num(MinEntries));
  const bool leaf = pg.LeftChild == 0;
  for (const PageEntry& e : pg.Entries)
    if ((e.ChildPage == 0) != leaf) {
      add(where + " mengt bladingangen en verwijzingen naar pagina's");
      break;
    }
  if (!leaf) return;
  if (out_.Depth == 0) {
    out_.Depth = depth;
  } else if (depth != out_.Depth && !depthReported_) {
    add("bladeren op diepte " + Num(out_.Depth) + " en " + Num(depth) + " (" + where + ")");
    depthReported_ = true;
  }
}

void TreeWalker::Walk(int32_t page, int depth) {
  if (page < 1 || page >= f_.RecordCount()) {
    add("verwijzing naar pagina " + Num(page) + ", geen paginanummer 1.." + Num(f_.RecordCount() - 1));
    return;
  }
  if (!Seen.insert(page).second) {
    add("pagina " + Num(page) + " wordt twee keer bereikt in de boom");
    return;
  }
  if (out_.FreePages.count(page)) add("pagina " + Num(page) + " staat in de boom en in de vrije keten");
  if (depth > MaxDepth) {
    add("boom dieper dan " + Num(MaxDepth) + " niveaus bij pagina " + Num(page));
    return;
  }
  IndexPage pg;
  if (uint16_t code = f_.ReadPage(page, keyLength_, pg); code != 0) {
    add("pagina " + Num(page) + " kan niet worden gelezen (" + Code_Text(code) + ")");
    return;
  }
  if (pg.ItemCount > PageEntries) {
    add("pagina " + Num(page) + " bevat " + Num(pg.ItemCount) + " ingangen, meer dan " + Num(PageEntries));
    return;
  }
  check_shape(page, pg, depth);
  if (pg.LeftChild != 0) Walk(pg.LeftChild, depth + 1);
  for (PageEntry& e : pg.Entries) {
    const int32_t child = e.ChildPage;
    out_.Entries.push_back(std::move(e));
    if (child != 0) Walk(child, depth + 1);
  }
}

bool InOrder(const PageEntry& a, const PageEntry& b, bool allowDuplicates) {
  if (a.Key != b.Key) return a.Key < b.Key;
  return allowDuplicates && a.RecordRef < b.RecordRef;
}

}  // namespace

std::string Code_Text(uint16_t code) {
  const std::string text = Engine_Error_Text(code);
  return "code " + Num(code) + (text.empty() ? "" : " " + text);
}

std::set<int32_t> Check_Free_Chain(StoredFile& f, const StoredHeader& h, std::vector<std::string>& problems) {
  const int32_t count = f.RecordCount();
  const ChainWalk w = Walk_Free_Chain(h.FreeHead, count, count, [&f](int32_t n, int32_t& link) {
    return f.ReadLink(n, link);
  });
  const std::string where = w.From ? " in record " + Num(w.From) : " in de kop";
  switch (w.End) {
    case ChainEnd::Complete:
    case ChainEnd::TooLong:  // cannot happen: a longer chain repeats a record
      break;
    case ChainEnd::LiveRecord:
      problems.push_back("vrije keten: record " + Num(w.From) + " is in gebruik (DeletedLink 0)");
      break;
    case ChainEnd::OutOfRange:
      problems.push_back("vrije keten: verwijzing " + Num(w.Link) + where + " is geen recordnummer 1.." +
                         Num(count - 1));
      break;
    case ChainEnd::Cycle:
      problems.push_back("vrije keten: record " + Num(w.Link) + " wordt twee keer bereikt (kringloop)");
      break;
    case ChainEnd::Unreadable:
      problems.push_back("vrije keten: record " + Num(w.From) + " kan niet worden gelezen (" + Code_Text(w.Code) +
                         ")");
      break;
  }
  if (static_cast<int32_t>(w.Members.size()) != h.FreeCount)
    problems.push_back("vrije keten bevat " + Num(static_cast<long long>(w.Members.size())) + " records, FreeCount is " +
                       Num(h.FreeCount));
  return std::set<int32_t>(w.Members.begin(), w.Members.end());
}

TreeCheck Check_Index_Tree(StoredFile& f, const StoredHeader& h, int keyLength, bool allowDuplicates) {
  TreeCheck out;
  out.FreePages = Check_Free_Chain(f, h, out.Problems);
  TreeWalker walker(f, keyLength, out);
  if (h.RootPage != 0) walker.Walk(h.RootPage, 1);
  for (int32_t n = 1; n < f.RecordCount(); ++n)
    if (!walker.Seen.count(n) && !out.FreePages.count(n))
      out.Problems.push_back("pagina " + Num(n) + " staat niet in de boom en niet in de vrije keten");
  const std::vector<PageEntry>& v = out.Entries;
  for (size_t i = 1; i < v.size(); ++i)
    if (!InOrder(v[i - 1], v[i], allowDuplicates))
      out.Problems.push_back("sleutelvolgorde: " + Quote(v[i - 1].Key) + " (record " + Num(v[i - 1].RecordRef) +
                             ") staat voor " + Quote(v[i].Key) + " (record " + Num(v[i].RecordRef) + ")");
  return out;
}

IndexInspection Inspect_Index(const std::string& name, int keyLength, int32_t liveRecords, int32_t dataRecords) {
  if (!File_Name_Exists(name)) return {IndexAgreement::Missing};
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(Resolve_File_Name(name), ec);
  if (!ec && bytes < HeaderBytes) return {IndexAgreement::Disagrees};  // a build that never wrote its header
  StoredFile f;
  StoredHeader h;
  if (f.Open(name) != 0) return {IndexAgreement::Agrees};  // OpenIndex says why
  if (f.RecordSize() != PageSize(keyLength)) return {IndexAgreement::Agrees};
  if (f.RecordCount() < 1 || f.ReadHeader(h) != 0) return {IndexAgreement::Disagrees};
  const TreeCheck tree = Check_Index_Tree(f, h, keyLength, true);
  if (!tree.Problems.empty()) return {IndexAgreement::Disagrees};
  int32_t highest = 0;
  for (const PageEntry& e : tree.Entries) {
    if (e.RecordRef < 1) return {IndexAgreement::Disagrees};
    highest = std::max(highest, e.RecordRef);
  }
  if (highest >= dataRecords) return {IndexAgreement::DataCutShort, highest};
  if (static_cast<int32_t>(tree.Entries.size()) != liveRecords) return {IndexAgreement::Disagrees};
  return {IndexAgreement::Agrees};
}
