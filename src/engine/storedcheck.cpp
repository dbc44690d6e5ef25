/*
 * Checks a stored index file and collects Dutch problem lines instead of stopping at the first
 * fault. CheckIndexTree has PageSource supply the page bytes, marks the pages of the free chain,
 * lets TreeWalker go through the tree in key order and then reports the pages that neither of them
 * reached. TreeWalker writes counts and problems straight into the TreeCheck it was given. The
 * free chain has to be marked before the walk, and lost pages can only be sought after it.
 * InspectIndex reduces the same check to one verdict.
 */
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

std::string num(long long n) { return std::to_string(n); }
// Keys are code page 437 bytes; the problems are read as UTF-8 text.
std::string quote(std::string_view key) {
  std::string quoted(1, '\'');
  quoted += Cp437_To_Utf8(std::string(key));
  quoted += '\'';
  return quoted;
}
std::string where(int32_t page) { return "pagina " + num(page); }

// The pages of one index file during a walk. Read whole, the file is one
// buffer and a page is looked at where it lies; read page by page, each tree
// level has a buffer of its own, so a page stays valid while the walk is
// below it.
class PageSource {
 public:
  PageSource(StoredFile& f, size_t whole_file_bytes);
  // Page n (1..RecordCount - 1) for tree level 1..MaxDepth.
  uint16_t Load(int32_t n, int level, const uint8_t*& bytes);
  uint16_t Link(int32_t n, int32_t& link);

 private:
  bool ReadWhole();

  StoredFile& f_;
  size_t page_bytes_;
  std::unique_ptr<uint8_t[]> whole_;  // every record, header included; null when read page by page
  // MaxDepth + 1 page buffers, made at the first page-by-page Load. Levels count from 1, so the
  // first buffer stays unused.
  std::unique_ptr<uint8_t[]> levels_;
};

// The size counts every record, header included. When ReadWhole fails its buffer is dropped,
// because a set whole_ is what tells Load and Link to take pages from memory.
PageSource::PageSource(StoredFile& f, size_t whole_file_bytes) : f_(f), page_bytes_(f.RecordSize()) {
  const size_t bytes = static_cast<size_t>(f.RecordCount()) * page_bytes_;
  if (bytes > 0 && bytes <= whole_file_bytes && !ReadWhole()) whole_.reset();
}

bool PageSource::ReadWhole() {
  constexpr size_t ReadBytes = size_t{1} << 20;
  const int32_t count = f_.RecordCount();
  // Pages per read, at least one even when a page is larger than 1 MiB; pages of 1024 bytes give
  // 1024 per read. The constructor calls this only for a total size above zero, so page_bytes_
  // cannot be zero here.
  const int32_t per_read = static_cast<int32_t>(std::max<size_t>(1, ReadBytes / page_bytes_));
  whole_.reset(new uint8_t[static_cast<size_t>(count) * page_bytes_]);
  for (int32_t n = 0; n < count;) {
    int32_t got = 0;
    uint8_t* at = whole_.get() + static_cast<size_t>(n) * page_bytes_;
    // A read may bring fewer records than asked, so the loop goes on from what came. Zero records
    // counts as a failure, since n would otherwise stand still for ever.
    if (f_.ReadRecords(n, at, std::min(per_read, count - n), got) != 0 || got == 0) return false;
    n += got;
  }
  return true;
}

uint16_t PageSource::Load(int32_t n, int level, const uint8_t*& bytes) {
  if (whole_) {
    bytes = whole_.get() + static_cast<size_t>(n) * page_bytes_;
    return 0;
  }
  if (!levels_) levels_.reset(new uint8_t[static_cast<size_t>(MaxDepth + 1) * page_bytes_]);
  // A page loaded at the same level overwrites this buffer, while the buffers of the levels above
  // keep the pages the walk still has to return to.
  uint8_t* buffer = levels_.get() + static_cast<size_t>(level) * page_bytes_;
  int32_t got = 0;
  if (uint16_t code = f_.ReadRecords(n, buffer, 1, got); code != 0) return code;
  if (got != 1) return DosCode::DiskReadError;
  bytes = buffer;
  return 0;
}

uint16_t PageSource::Link(int32_t n, int32_t& link) {
  if (!whole_) return f_.ReadLink(n, link);
  link = DeletedLink(whole_.get() + static_cast<size_t>(n) * page_bytes_);
  return 0;
}

// One walk of the tree in key order: every page looked at in place, every
// entry once and compared with the one before it; nothing is allocated per
// page or entry unless the entries are kept.
class TreeWalker {
 public:
  TreeWalker(PageSource& pages, int32_t page_count, int key_length, bool allow_duplicates, bool keep_entries,
             TreeCheck& out)
      : Seen(static_cast<size_t>(page_count), false), Free(static_cast<size_t>(page_count), false), pages_(pages),
        page_count_(page_count), key_length_(key_length), allow_duplicates_(allow_duplicates), keep_entries_(keep_entries),
        out_(out) {}
  void Walk(int32_t page, int depth);

  // Indexed by page number. Free must be filled before Walk, which tests against it; Seen is read
  // afterwards to find the lost pages.
  std::vector<bool> Seen, Free;
  std::vector<std::string> OrderProblems;  // reported after those of the pages

 private:
  void Add(const std::string& text) { out_.Problems.push_back(text); }
  void CheckShape(int32_t page, const PageView& pg, int depth);
  void Visit(const uint8_t* entry);

  PageSource& pages_;
  int32_t page_count_;
  int key_length_;
  bool allow_duplicates_;
  bool keep_entries_;
  TreeCheck& out_;
  // Set at the first leaf of a differing depth, so a misplaced subtree does not give a line for
  // each of its leaves.
  bool depth_reported_ = false;
  std::string prev_key_;  // of the entry met last (when EntryCount > 0)
  int32_t prev_ref_ = 0;
};

// Needs a count already tested against PageEntries, as it goes through all the entries. The root
// may hold fewer than MinEntries, but not none.
void TreeWalker::CheckShape(int32_t page, const PageView& pg, int depth) {
  const int count = pg.Count();
  if (depth == 1 && count < 1) Add("wortel" + where(page) + " is leeg");
  if (depth > 1 && count < MinEntries)
    Add(where(page) + " bevat " + num(count) + " ingangen, minder dan " + num(MinEntries));
  // Left decides whether the page is a leaf: each Child must then be 0, or else each must be
  // nonzero. One line per page is enough, hence the break.
  const bool leaf = pg.Left() == 0;
  for (int i = 1; i <= count; ++i)
    if ((pg.Child(i) == 0) != leaf) {
      Add(where(page) + " mengt bladingangen en verwijzingen naar pagina's");
      break;
    }
  if (!leaf) return;
  // The first leaf met sets the depth and later ones are measured against it. With the first at 3
  // and a later one at 4, the line names both depths and the later page.
  if (out_.Depth == 0) {
    out_.Depth = depth;
  } else if (depth != out_.Depth && !depth_reported_) {
    Add("bladeren op diepte " + num(out_.Depth) + " en " + num(depth) + " (" + where(page) + ")");
    depth_reported_ = true;
  }
}

void TreeWalker::Visit(const uint8_t* entry) {
  const int32_t ref = GetI32(entry + EntryRecordRef);
  const std::string_view key = EntryKeyView(entry, key_length_);
  if (out_.EntryCount > 0) {
    // Bytes compare as unsigned values, so those from 0x80 up sort after ASCII. Equal keys need
    // duplicates allowed and a rising record number: EIK with records 5 and 7 passes, while 7 and
    // 5, or 5 twice, is reported.
    const int order = std::string_view(prev_key_).compare(key);
    const bool in_order = order != 0 ? order < 0 : allow_duplicates_ && prev_ref_ < ref;
    if (!in_order)
      OrderProblems.push_back("sleutelvolgorde: " + quote(prev_key_) + " (record " + num(prev_ref_) + ") staat voor " +
                              quote(key) + " (record " + num(ref) + ")");
    out_.LowestRecord = std::min(out_.LowestRecord, ref);
    out_.HighestRecord = std::max(out_.HighestRecord, ref);
  } else {
    // The first entry sets both ends. Starting from the default 0 would leave LowestRecord at 0
    // for an index of records 12 to 40.
    out_.LowestRecord = out_.HighestRecord = ref;
  }
  ++out_.EntryCount;
  // A copy, not a view: when pages are read one at a time, the buffer holding this entry may be
  // overwritten before the next entry is visited.
  prev_key_.assign(key);
  prev_ref_ = ref;
  if (keep_entries_) out_.Entries.push_back({ref, GetI32(entry + EntryChildPage), std::string(key)});
}

// Takes the Left subtree first, then each entry followed by its Child subtree, which gives key
// order. Where the walk returns early the subtree stays unvisited, so the pages below can also
// turn up as lost in CheckIndexTree.
void TreeWalker::Walk(int32_t page, int depth) {
  if (page < 1 || page >= page_count_) {
    Add("verwijzing naar pagina " + num(page) + ", geen paginanummer 1.." + num(page_count_ - 1));
    return;
  }
  if (Seen[static_cast<size_t>(page)]) {
    Add(where(page) + " wordt twee keer bereikt in de boom");
    return;
  }
  // Marked before the depth test and the read, so a page that fails there is not reported as lost
  // as well. The mark also ends a walk that runs in a circle.
  Seen[static_cast<size_t>(page)] = true;
  if (Free[static_cast<size_t>(page)]) Add(where(page) + " staat in de boom en in de vrije keten");
  // Must come before Load, whose buffers stop at level MaxDepth.
  if (depth > MaxDepth) {
    Add("boom dieper dan " + num(MaxDepth) + " niveaus bij pagina " + num(page));
    return;
  }
  const uint8_t* bytes = nullptr;
  if (uint16_t code = pages_.Load(page, depth, bytes); code != 0) {
    Add(where(page) + " kan niet worden gelezen (" + CodeText(code) + ")");
    return;
  }
  const PageView pg(const_cast<uint8_t*>(bytes), key_length_);
  // A higher count would take the loops past the entries a page can hold, so nothing more of this
  // page is looked at.
  if (pg.Count() > PageEntries) {
    Add(where(page) + " bevat " + num(pg.Count()) + " ingangen, meer dan " + num(PageEntries));
    return;
  }
  CheckShape(page, pg, depth);
  if (pg.Left() != 0) Walk(pg.Left(), depth + 1);
  for (int i = 1; i <= pg.Count(); ++i) {
    Visit(pg.Entry(i));
    if (pg.Child(i) != 0) Walk(pg.Child(i), depth + 1);
  }
}

// Turns the end of the chain walk into at most one problem line, then compares the length with
// FreeCount, so a broken chain can give two lines. The members gathered are returned even then,
// and CheckIndexTree treats those pages as free.
std::set<int32_t> free_chain_of(int32_t count, const StoredHeader& h, const LinkReader& read,
                                std::vector<std::string>& problems) {
  const ChainWalk w = WalkFreeChain(h.FreeHead, count, count, read);
  // From is 0 when the faulty link came from the header itself.
  const std::string where = w.From ? " in record " + num(w.From) : " in de kop";
  switch (w.End) {
    case ChainEnd::Complete:
    case ChainEnd::TooLong:  // cannot happen: a longer chain repeats a record
      break;
    case ChainEnd::LiveRecord:
      problems.push_back("vrije keten: record " + num(w.From) + " is in gebruik (DeletedLink 0)");
      break;
    case ChainEnd::OutOfRange:
      problems.push_back("vrije keten: verwijzing " + num(w.Link) + where + " is geen recordnummer 1.." +
                         num(count - 1));
      break;
    case ChainEnd::Cycle:
      problems.push_back("vrije keten: record " + num(w.Link) + " wordt twee keer bereikt (kringloop)");
      break;
    case ChainEnd::Unreadable:
      problems.push_back("vrije keten: record " + num(w.From) + " kan niet worden gelezen (" + CodeText(w.Code) +
                         ")");
      break;
  }
  if (static_cast<int32_t>(w.Members.size()) != h.FreeCount)
    problems.push_back("vrije keten bevat " + num(static_cast<long long>(w.Members.size())) + " records, FreeCount is " +
                       num(h.FreeCount));
  return std::set<int32_t>(w.Members.begin(), w.Members.end());
}

}  // namespace

// A code without a text gives the number alone, with no space after it.
std::string CodeText(uint16_t code) {
  const std::string text = Engine_Error_Text(code);
  return "code " + num(code) + (text.empty() ? "" : " " + text);
}

// Reads each link from the file. CheckIndexTree passes PageSource::Link instead, which takes the
// links from memory when the file was read whole.
std::set<int32_t> CheckFreeChain(StoredFile& f, const StoredHeader& h, std::vector<std::string>& problems) {
  return free_chain_of(f.RecordCount(), h, [&f](int32_t n, int32_t& link) { return f.ReadLink(n, link); }, problems);
}

TreeCheck CheckIndexTree(StoredFile& f, const StoredHeader& h, int key_length, bool allow_duplicates,
                           const TreeWalkOptions& how) {
  TreeCheck out;
  if (how.KeepEntries) out.Entries.reserve(how.ExpectedEntries);
  PageSource pages(f, how.WholeFileBytes);
  const int32_t count = f.RecordCount();
  out.FreePages = free_chain_of(
      count, h, [&pages](int32_t n, int32_t& link) { return pages.Link(n, link); }, out.Problems);
  TreeWalker walker(pages, count, key_length, allow_duplicates, how.KeepEntries, out);
  // Each member is used as an index here, so it must lie below count.
  for (int32_t n : out.FreePages) walker.Free[static_cast<size_t>(n)] = true;
  // Root 0 means an empty tree: Depth and EntryCount stay 0, and every page outside the free chain
  // is then reported as lost.
  if (h.RootPage != 0) walker.Walk(h.RootPage, 1);
  for (int32_t n = 1; n < count; ++n)
    if (!walker.Seen[static_cast<size_t>(n)] && !walker.Free[static_cast<size_t>(n)])
      out.Problems.push_back(where(n) + " staat niet in de boom en niet in de vrije keten");
  out.Problems.insert(out.Problems.end(), walker.OrderProblems.begin(), walker.OrderProblems.end());
  return out;
}

// Goes from the cheap tests to the full walk and returns at the first one that settles the
// verdict. Agrees also covers files left for OpenIndex to refuse, so it does not prove that the
// tree was walked.
IndexInspection InspectIndex(const std::string& name, int key_length, int32_t live_records, int32_t data_records) {
  if (!File_Name_Exists(name)) return {IndexAgreement::Missing};
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(Resolve_File_Name(name), ec);
  if (!ec && bytes < HeaderBytes) return {IndexAgreement::Disagrees};  // a build that never wrote its header
  StoredFile f;
  StoredHeader h;
  if (f.Open(name) != 0) return {IndexAgreement::Agrees};  // OpenIndex says why
  if (f.RecordSize() != PageSize(key_length)) return {IndexAgreement::Agrees};
  if (f.RecordCount() < 1 || f.ReadHeader(h) != 0) return {IndexAgreement::Disagrees};
  TreeWalkOptions how;
  how.KeepEntries = false;
  // No key rule comes in from the caller, so duplicates are allowed: equal keys pass as long as
  // their record numbers rise.
  const TreeCheck tree = CheckIndexTree(f, h, key_length, true, how);
  if (!tree.Problems.empty()) return {IndexAgreement::Disagrees};
  if (tree.EntryCount > 0 && tree.LowestRecord < 1) return {IndexAgreement::Disagrees};
  // Tested before the count, because a shortened data file can also have fewer live records, and a
  // plain Disagrees would hide the cause. With data_records 100 the last record is 99, so an entry
  // naming 100 gives DataCutShort with Record 100.
  if (tree.HighestRecord >= data_records) return {IndexAgreement::DataCutShort, tree.HighestRecord};
  if (tree.EntryCount != live_records) return {IndexAgreement::Disagrees};
  return {IndexAgreement::Agrees};
}
