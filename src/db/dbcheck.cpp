// The database tool's check: reads the stored files directly (nothing here
// can end the program) and reports every inconsistency it finds.
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "db/dbtool.h"
#include "engine/stored.h"
#include "platform/error_codes.h"
#include "platform/filename.h"

namespace {

using LiveRecords_t = std::map<int32_t, std::vector<uint8_t>>;

// Collects messages for one file; list belongs to the caller, so the problems of a table's data
// and index files end up together in the order found.
struct Problems {
  std::string file;
  std::vector<std::string>& list;
  void Add(const std::string& message) { list.push_back(file + ": " + message); }
};

std::string Num(long long n) { return std::to_string(n); }
std::string Quote(const std::string& key) { return "'" + key + "'"; }

std::string CodeText(uint16_t code) {
  const std::string text = Engine_Error_Text(code);
  return "code " + Num(code) + (text.empty() ? "" : " " + text);
}

std::string PathIn(const std::string& dir, const std::string& name) {
  return (std::filesystem::path(dir) / name).string();
}

// Opens the file and checks what every engine file shares: the header and
// the free chain. Returns false when the file cannot be examined further.
bool CheckHeader(StoredFile& f, const std::string& path, uint16_t recordSize, bool isIndex,
                 StoredHeader& h, Problems& p) {
  // An open failure, an unreadable header or a wrong record size ends the examination, because
  // record numbers mean nothing without the right size. The later findings are only reported, and
  // the check goes on.
  if (uint16_t code = f.Open(path); code != 0) {
    p.Add("cannot be opened (" + CodeText(code) + ")");
    return false;
  }
  if (uint16_t code = f.ReadHeader(h); code != 0) {
    p.Add("header cannot be read (" + CodeText(code) + ")");
    return false;
  }
  if (h.RecordSize != recordSize) {
    p.Add(std::string(isIndex ? "page" : "record") + " size " + Num(h.RecordSize) +
          ", expected " + Num(recordSize));
    return false;
  }
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(Resolve_File_Name(path), ec);
  // With records of 100 bytes, a file of 250 bytes ends in a partial record of 50. If the size
  // cannot be obtained, this test is skipped.
  if (!ec && bytes % recordSize != 0)
    p.Add("ends in a partial record of " + Num(static_cast<long long>(bytes % recordSize)) +
          " bytes");
  std::vector<uint8_t> header;
  if (f.ReadRecord(0, header) == 0) {
    for (size_t i = 14; i < header.size(); ++i)
      if (header[i] != 0) {
        p.Add("header bytes after offset 14 are not zero");
        break;
      }
  }
  if (!isIndex && h.RootPage != 0) p.Add("RootPage " + Num(h.RootPage) + " in a data file");
  if (h.FreeCount < 0) p.Add("FreeCount " + Num(h.FreeCount) + " is negative");
  return true;
}

// Follows the stored free chain; returns its members.
std::set<int32_t> CheckFreeChain(StoredFile& f, const StoredHeader& h, Problems& p) {
  // The links are followed from FreeHead until -1 ends the chain. Each member is stored before its
  // own link is read, so a chain that breaks off still returns the members reached so far.
  std::set<int32_t> members;
  const int32_t count = f.RecordCount();
  int32_t from = 0;  // the member whose link is being followed (0: the header)
  for (int32_t link = h.FreeHead; link != -1;) {
    // A link of 0 marks a live record, so from has been linked into the chain without being free.
    // A 0 in the header itself falls through to the range message below.
    if (link == 0 && from != 0) {
      p.Add("free chain: record " + Num(from) + " is live (DeletedLink 0)");
      break;
    }
    if (link < 1 || link >= count) {
      p.Add("free chain: link " + Num(link) + (from ? " in record " + Num(from) : " in the header") +
            " is not a record number 1.." + Num(count - 1));
      break;
    }
    // The set also guarantees an end: a link back to an earlier member, such as 3 -> 5 -> 3, would
    // otherwise loop forever.
    if (!members.insert(link).second) {
      p.Add("free chain: record " + Num(link) + " is reached twice (cycle)");
      break;
    }
    // ReadLink overwrites link with the next one, so from keeps the number of the record being
    // read for the messages.
    from = link;
    if (uint16_t code = f.ReadLink(link, link); code != 0) {
      p.Add("free chain: record " + Num(from) + " cannot be read (" + CodeText(code) + ")");
      break;
    }
  }
  // This runs after a break as well, so a damaged chain usually gives a second line about the
  // count.
  if (static_cast<int32_t>(members.size()) != h.FreeCount)
    p.Add("free chain holds " + Num(static_cast<long long>(members.size())) +
          " records, FreeCount is " + Num(h.FreeCount));
  return members;
}

// Reads the data file and its live records; false when it cannot be read.
bool CheckDataFile(const std::string& dir, const TableDef& def, LiveRecords_t& live,
                   std::vector<std::string>& list) {
  Problems p{def.DataFile, list};
  StoredFile f;
  StoredHeader h;
  if (!CheckHeader(f, PathIn(dir, def.DataFile), def.RecordSize, false, h, p)) return false;
  const std::set<int32_t> free = CheckFreeChain(f, h, p);
  // Record 0 is the header, so the records start at 1. A link of 0 means live; anything else,
  // including the -1 of the last free record, means free and requires membership in the chain.
  for (int32_t n = 1; n < f.RecordCount(); ++n) {
    int32_t link = 0;
    if (uint16_t code = f.ReadLink(n, link); code != 0) {
      p.Add("record " + Num(n) + " cannot be read (" + CodeText(code) + ")");
      continue;
    }
    if (link == 0) {
      f.ReadRecord(n, live[n]);
    } else if (!free.count(n)) {
      p.Add("record " + Num(n) + " is marked free (DeletedLink " + Num(link) +
            ") but is not in the free chain");
    }
  }
  return true;
}

// Walks the B-tree from the root, checking each page, and collects the
// entries in tree order.
struct TreeWalk {
  // One walk over one index file. It holds references to the file, the free pages and the problem
  // list, which must outlive it. After Walk, seen holds the valid page numbers reached and entries
  // the tree's entries in the order of the walk.
  TreeWalk(StoredFile& file, int length, const std::set<int32_t>& freePages, Problems& problems)
      : f(file), keyLength(length), free(freePages), p(problems) {}
  StoredFile& f;
  int keyLength;
  const std::set<int32_t>& free;
  Problems& p;
  std::set<int32_t> seen;
  std::vector<PageEntry> entries;
  // Depth of the first leaf met, -1 until then; the other leaves are measured against it.
  int leafDepth = -1;
  bool depthReported = false;

  void Walk(int32_t page, int depth);
  void CheckShape(int32_t page, const IndexPage& pg, int depth);
};

// The root has depth 1 and needs just one entry; deeper pages need MinEntries. A page without a
// left child counts as a leaf, and then none of its entries may have a child; with a left child,
// all of them must have one.
void TreeWalk::CheckShape(int32_t page, const IndexPage& pg, int depth) {
  const std::string where = "page " + Num(page);
  const int count = pg.ItemCount;
  if (depth == 1 && count < 1) p.Add("root " + where + " is empty");
  if (depth > 1 && count < MinEntries)
    p.Add(where + " holds " + Num(count) + " entries, fewer than " + Num(MinEntries));
  const bool leaf = pg.LeftChild == 0;
  for (const PageEntry& e : pg.Entries)
    if ((e.ChildPage == 0) != leaf) {
      p.Add(where + " mixes leaf entries and child pages");
      break;
    }
  if (!leaf) return;
  if (leafDepth < 0) {
    leafDepth = depth;
  } else if (depth != leafDepth && !depthReported) {
    // Reported once per tree, since one misplaced branch could otherwise give a line for each of
    // its leaves.
    p.Add("leaves at depths " + Num(leafDepth) + " and " + Num(depth) + " (" + where + ")");
    depthReported = true;
  }
}

// Visits a page and its subtrees recursively. The page number is checked before the page is read,
// and a page that cannot be used is reported and left out with everything below it, while the walk
// continues with its siblings.
void TreeWalk::Walk(int32_t page, int depth) {
  if (page < 1 || page >= f.RecordCount()) {
    p.Add("reference to page " + Num(page) + ", not a page number 1.." + Num(f.RecordCount() - 1));
    return;
  }
  // Stops cycles and shared pages, so that no page adds its entries twice.
  if (!seen.insert(page).second) {
    p.Add("page " + Num(page) + " is reached twice in the tree");
    return;
  }
  if (free.count(page)) p.Add("page " + Num(page) + " is both in the tree and in the free chain");
  // Bounds the recursion on a damaged tree.
  if (depth > MaxDepth) {
    p.Add("tree deeper than " + Num(MaxDepth) + " levels at page " + Num(page));
    return;
  }
  IndexPage pg;
  if (uint16_t code = f.ReadPage(page, keyLength, pg); code != 0) {
    p.Add("page " + Num(page) + " cannot be read (" + CodeText(code) + ")");
    return;
  }
  if (pg.ItemCount > PageEntries) {
    p.Add("page " + Num(page) + " holds " + Num(pg.ItemCount) + " entries, more than " +
          Num(PageEntries));
    return;
  }
  CheckShape(page, pg, depth);
  // Left child first, then each entry followed by its child page. A left child holding A, with
  // entry B and a child holding C, gives A, B, C, which is the order CheckOrder expects.
  if (pg.LeftChild != 0) Walk(pg.LeftChild, depth + 1);
  for (const PageEntry& e : pg.Entries) {
    entries.push_back(e);
    if (e.ChildPage != 0) Walk(e.ChildPage, depth + 1);
  }
}

// Entries with the same key are ordered by record number.
bool PairLess(const PageEntry& a, const PageEntry& b) {
  return a.Key != b.Key ? a.Key < b.Key : a.RecordRef < b.RecordRef;
}

// Comparing neighbours is enough to find any disorder. Two identical entries pass here;
// CheckEntries counts them.
void CheckOrder(const std::vector<PageEntry>& entries, Problems& p) {
  for (size_t i = 1; i < entries.size(); ++i)
    if (PairLess(entries[i], entries[i - 1]))
      p.Add("key order: " + Quote(entries[i - 1].Key) + " (record " +
            Num(entries[i - 1].RecordRef) + ") comes before " + Quote(entries[i].Key) +
            " (record " + Num(entries[i].RecordRef) + ")");
}

// The entries must be exactly the keys of the live records, each once.
void CheckEntries(const std::vector<PageEntry>& entries, const LiveRecords_t& live,
                  const IndexDef& index, Problems& p) {
  // The record's key is cut to the index's key length, so that a longer text matches its stored
  // form.
  auto keyOf = [&](const std::vector<uint8_t>& rec) {
    return index.Key(rec.data()).substr(0, static_cast<size_t>(index.KeyLength));
  };
  // Counts how often each pair of key and record occurs, as several records may share a key.
  std::map<std::pair<std::string, int32_t>, int> counts;
  for (const PageEntry& e : entries) ++counts[{e.Key, e.RecordRef}];
  // Records already reported with a wrong key. Without this set, a record with key 'EIK' but entry
  // 'EIKEN' would be reported again as missing its key.
  std::set<int32_t> wrongKey;
  for (const auto& [entry, n] : counts) {
    const auto& [key, record] = entry;
    const std::string what = "entry " + Quote(key) + " -> record " + Num(record);
    auto it = live.find(record);
    if (it == live.end()) {
      p.Add(what + ": no such live record");
    } else if (const std::string want = keyOf(it->second); want != key) {
      p.Add(what + ": the record's key is " + Quote(want));
      wrongKey.insert(record);
    } else if (n > 1) {
      p.Add(what + " appears " + Num(n) + " times");
    }
  }
  for (const auto& [record, bytes] : live) {
    const std::string want = keyOf(bytes);
    if (!counts.count({want, record}) && !wrongKey.count(record))
      p.Add("record " + Num(record) + ": key " + Quote(want) + " is missing");
  }
}

void CheckIndexFile(const std::string& dir, const IndexDef& index, const LiveRecords_t& live,
                    bool dataRead, std::vector<std::string>& list) {
  Problems p{index.FileName, list};
  StoredFile f;
  StoredHeader h;
  if (!CheckHeader(f, PathIn(dir, index.FileName), PageSize(index.KeyLength), true, h, p)) return;
  const std::set<int32_t> free = CheckFreeChain(f, h, p);
  TreeWalk w{f, index.KeyLength, free, p};
  // A RootPage of 0 is an empty tree: nothing is walked, and live records then show up as missing
  // keys.
  if (h.RootPage != 0) w.Walk(h.RootPage, 1);
  // Pages below one the walk had to give up on are also listed here, unless they are free.
  for (int32_t n = 1; n < f.RecordCount(); ++n)
    if (!w.seen.count(n) && !free.count(n))
      p.Add("page " + Num(n) + " is neither in the tree nor in the free chain");
  CheckOrder(w.entries, p);
  // Without a readable data file live is empty, and every entry would wrongly be reported as
  // pointing to no live record.
  if (dataRead) CheckEntries(w.entries, live, index, p);
}

}  // namespace

std::vector<std::string> Check_Table(const std::string& dir, const TableDef& def) {
  std::vector<std::string> list;
  // Optional tables are recognised by address, so def must be the catalogue's own object and not a
  // copy.
  const bool optional = &def == &HelpTableDef() || &def == &PrinterTableDef();
  const bool dataPresent = File_Name_Exists(PathIn(dir, def.DataFile));
  if (!dataPresent) {
    if (!optional) list.push_back(def.DataFile + ": missing");
    return list;
  }
  LiveRecords_t live;
  // The data file comes first, because the index checks compare with the live records it yields.
  const bool dataRead = CheckDataFile(dir, def, live, list);
  for (const IndexDef& index : def.Indexes) {
    if (!File_Name_Exists(PathIn(dir, index.FileName)))
      list.push_back(index.FileName + ": missing");
    else
      CheckIndexFile(dir, index, live, dataRead, list);
  }
  return list;
}

// Problem lines go to out and the closing summary to err, so a script can read the problems alone.
int Check_Database(const std::string& dir, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_directory(dir)) {
    err << dir << ": not a directory\n";
    return 1;
  }
  size_t problems = 0;
  for (const TableDef* def : AllTableDefs())
    for (const std::string& line : Check_Table(dir, *def)) {
      out << line << '\n';
      ++problems;
    }
  if (problems == 0)
    err << "no problems in " << dir << '\n';
  else
    err << problems << " problem" << (problems == 1 ? "" : "s") << " in " << dir << '\n';
  return problems == 0 ? 0 : 1;
}
