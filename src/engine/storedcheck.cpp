#include "engine/storedcheck.h"

#include "engine/freechain.h"
#include "engine/page.h"
#include "platform/cp437.h"
#include "platform/error_codes.h"
#include "platform/filename.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

std::string Num(long long n) { return std::to_string(n); }
// Keys are code page 437 bytes; the problems are read as UTF-8 text.
std::string Quote(std::string_view key) {
  std::string quoted(1, '\'');
  quoted += Cp437_To_Utf8(std::string(key));
  quoted += '\'';
  return quoted;
}
std::string Where(int32_t page) { return "pagina " + Num(page); }

// The pages of one index file during a walk. Read whole, the file is one
// buffer and a page is looked at where it lies; read page by page, each tree
// level has a buffer of its own, so a page stays valid while the walk is
// below it.
class PageSource {
 public:
  PageSource(StoredFile& f, size_t wholeFileBytes);
  // Page n (1..RecordCount - 1) for tree level 1..MaxDepth.
  uint16_t Load(int32_t n, int level, const uint8_t*& bytes);
  uint16_t Link(int32_t n, int32_t& link);

 private:
  bool read_whole();

  StoredFile& f_;
  size_t pageBytes_;
  std::unique_ptr<uint8_t[]> whole_;  // every record, header included; null when read page by page
  std::unique_ptr<uint8_t[]> levels_;
};

PageSource::PageSource(StoredFile& f, size_t wholeFileBytes) : f_(f), pageBytes_(f.RecordSize()) {
  const size_t bytes = static_cast<size_t>(f.RecordCount()) * pageBytes_;
  if (bytes > 0 && bytes <= wholeFileBytes && !read_whole()) whole_.reset();
}

bool PageSource::read_whole() {
  constexpr size_t ReadBytes = size_t{1} << 20;
  const int32_t count = f_.RecordCount();
  const int32_t perRead = static_cast<int32_t>(std::max<size_t>(1, ReadBytes / pageBytes_));
  whole_.reset(new uint8_t[static_cast<size_t>(count) * pageBytes_]);
  for (int32_t n = 0; n < count;) {
    int32_t got = 0;
    uint8_t* at = whole_.get() + static_cast<size_t>(n) * pageBytes_;
    if (f_.ReadRecords(n, at, std::min(perRead, count - n), got) != 0 || got == 0) return false;
    n += got;
  }
  return true;
}

uint16_t PageSource::Load(int32_t n, int level, const uint8_t*& bytes) {
  if (whole_) {
    bytes = whole_.get() + static_cast<size_t>(n) * pageBytes_;
    return 0;
  }
  if (!levels_) levels_.reset(new uint8_t[static_cast<size_t>(MaxDepth + 1) * pageBytes_]);
  uint8_t* buffer = levels_.get() + static_cast<size_t>(level) * pageBytes_;
  int32_t got = 0;
  if (uint16_t code = f_.ReadRecords(n, buffer, 1, got); code != 0) return code;
  if (got != 1) return DosCode::DiskReadError;
  bytes = buffer;
  return 0;
}

uint16_t PageSource::Link(int32_t n, int32_t& link) {
  if (!whole_) return f_.ReadLink(n, link);
  link = Deleted_Link(whole_.get() + static_cast<size_t>(n) * pageBytes_);
  return 0;
}

// One walk of the tree in key order: every page looked at in place, every
// entry once and compared with the one before it; nothing is allocated per
// page or entry unless the entries are kept.
class TreeWalker {
 public:
  TreeWalker(PageSource& pages, int32_t pageCount, int keyLength, bool allowDuplicates, bool keepEntries,
             TreeCheck& out)
      : Seen(static_cast<size_t>(pageCount), false), Free(static_cast<size_t>(pageCount), false), pages_(pages),
        pageCount_(pageCount), keyLength_(keyLength), allowDuplicates_(allowDuplicates), keepEntries_(keepEntries),
        out_(out) {}
  void Walk(int32_t page, int depth);

  std::vector<bool> Seen, Free;
  std::vector<std::string> OrderProblems;  // reported after those of the pages

 private:
  void add(const std::string& text) { out_.Problems.push_back(text); }
  void check_shape(int32_t page, const PageView& pg, int depth);
  void visit(const uint8_t* entry);

  PageSource& pages_;
  int32_t pageCount_;
  int keyLength_;
  bool allowDuplicates_;
  bool keepEntries_;
  TreeCheck& out_;
  bool depthReported_ = false;
  std::string prevKey_;  // of the entry met last (when EntryCount > 0)
  int32_t prevRef_ = 0;
};

void TreeWalker::check_shape(int32_t page, const PageView& pg, int depth) {
  const int count = pg.Count();
  if (depth == 1 && count < 1) add("wortel" + Where(page) + " is leeg");
  if (depth > 1 && count < MinEntries)
    add(Where(page) + " bevat " + Num(count) + " ingangen, minder dan " + Num(MinEntries));
  const bool leaf = pg.Left() == 0;
  for (int i = 1; i <= count; ++i)
    if ((pg.Child(i) == 0) != leaf) {
      add(Where(page) + " mengt bladingangen en verwijzingen naar pagina's");
      break;
    }
  if (!leaf) return;
  if (out_.Depth == 0) {
    out_.Depth = depth;
  } else if (depth != out_.Depth && !depthReported_) {
    add("bladeren op diepte " + Num(out_.Depth) + " en " + Num(depth) + " (" + Where(page) + ")");
    depthReported_ = true;
  }
}

void TreeWalker::visit(const uint8_t* entry) {
  const int32_t ref = Get_I32(entry + EntryRecordRef);
  const std::string_view key = Entry_Key_View(entry, keyLength_);
  if (out_.EntryCount > 0) {
    const int order = std::string_view(prevKey_).compare(key);
    const bool inOrder = order != 0 ? order < 0 : allowDuplicates_ && prevRef_ < ref;
    if (!inOrder)
      OrderProblems.push_back("sleutelvolgorde: " + Quote(prevKey_) + " (record " + Num(prevRef_) + ") staat voor " +
                              Quote(key) + " (record " + Num(ref) + ")");
    out_.LowestRecord = std::min(out_.LowestRecord, ref);
    out_.HighestRecord = std::max(out_.HighestRecord, ref);
  } else {
    out_.LowestRecord = out_.HighestRecord = ref;
  }
  ++out_.EntryCount;
  prevKey_.assign(key);
  prevRef_ = ref;
  if (keepEntries_) out_.Entries.push_back({ref, Get_I32(entry + EntryChildPage), std::string(key)});
}

void TreeWalker::Walk(int32_t page, int depth) {
  if (page < 1 || page >= pageCount_) {
    add("verwijzing naar pagina " + Num(page) + ", geen paginanummer 1.." + Num(pageCount_ - 1));
    return;
  }
  if (Seen[static_cast<size_t>(page)]) {
    add(Where(page) + " wordt twee keer bereikt in de boom");
    return;
  }
  Seen[static_cast<size_t>(page)] = true;
  if (Free[static_cast<size_t>(page)]) add(Where(page) + " staat in de boom en in de vrije keten");
  if (depth > MaxDepth) {
    add("boom dieper dan " + Num(MaxDepth) + " niveaus bij pagina " + Num(page));
    return;
  }
  const uint8_t* bytes = nullptr;
  if (uint16_t code = pages_.Load(page, depth, bytes); code != 0) {
    add(Where(page) + " kan niet worden gelezen (" + Code_Text(code) + ")");
    return;
  }
  const PageView pg(const_cast<uint8_t*>(bytes), keyLength_);
  if (pg.Count() > PageEntries) {
    add(Where(page) + " bevat " + Num(pg.Count()) + " ingangen, meer dan " + Num(PageEntries));
    return;
  }
  check_shape(page, pg, depth);
  if (pg.Left() != 0) Walk(pg.Left(), depth + 1);
  for (int i = 1; i <= pg.Count(); ++i) {
    visit(pg.Entry(i));
    if (pg.Child(i) != 0) Walk(pg.Child(i), depth + 1);
  }
}

std::set<int32_t> Free_Chain_Of(int32_t count, const StoredHeader& h, const LinkReader& read,
                                std::vector<std::string>& problems) {
  const ChainWalk w = Walk_Free_Chain(h.FreeHead, count, count, read);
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

}  // namespace

std::string Code_Text(uint16_t code) {
  const std::string text = Engine_Error_Text(code);
  return "code " + Num(code) + (text.empty() ? "" : " " + text);
}

std::set<int32_t> Check_Free_Chain(StoredFile& f, const StoredHeader& h, std::vector<std::string>& problems) {
  return Free_Chain_Of(f.RecordCount(), h, [&f](int32_t n, int32_t& link) { return f.ReadLink(n, link); }, problems);
}

TreeCheck Check_Index_Tree(StoredFile& f, const StoredHeader& h, int keyLength, bool allowDuplicates,
                           const TreeWalkOptions& how) {
  TreeCheck out;
  if (how.KeepEntries) out.Entries.reserve(how.ExpectedEntries);
  PageSource pages(f, how.WholeFileBytes);
  const int32_t count = f.RecordCount();
  out.FreePages = Free_Chain_Of(
      count, h, [&pages](int32_t n, int32_t& link) { return pages.Link(n, link); }, out.Problems);
  TreeWalker walker(pages, count, keyLength, allowDuplicates, how.KeepEntries, out);
  for (int32_t n : out.FreePages) walker.Free[static_cast<size_t>(n)] = true;
  if (h.RootPage != 0) walker.Walk(h.RootPage, 1);
  for (int32_t n = 1; n < count; ++n)
    if (!walker.Seen[static_cast<size_t>(n)] && !walker.Free[static_cast<size_t>(n)])
      out.Problems.push_back(Where(n) + " staat niet in de boom en niet in de vrije keten");
  out.Problems.insert(out.Problems.end(), walker.OrderProblems.begin(), walker.OrderProblems.end());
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
  TreeWalkOptions how;
  how.KeepEntries = false;
  const TreeCheck tree = Check_Index_Tree(f, h, keyLength, true, how);
  if (!tree.Problems.empty()) return {IndexAgreement::Disagrees};
  if (tree.EntryCount > 0 && tree.LowestRecord < 1) return {IndexAgreement::Disagrees};
  if (tree.HighestRecord >= dataRecords) return {IndexAgreement::DataCutShort, tree.HighestRecord};
  if (tree.EntryCount != liveRecords) return {IndexAgreement::Disagrees};
  return {IndexAgreement::Agrees};
}
