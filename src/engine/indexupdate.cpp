// Insertion and deletion in the B-tree. The page numbers these produce are
// part of the file format (the same additions and deletions must give the
// same pages under the same numbers), so the split point, the borrow and
// merge counts and the order in which pages are allocated and freed are fixed.
#include "engine/indexfile.h"

#include "engine/engine_internal.h"
#include "engine/page.h"
#include "engine/pagecache.h"

namespace {

class TreeUpdate {
 public:
  TreeUpdate(IndexFile& x, int32_t record, const std::string& key)
      : x_(x), L_(x.KeyLength), record_(record), key_(key) {}

  void Add();
  void Delete();
  int32_t Record() const { return record_; }

 private:
  PageView view(int slot) const { return PageView(Slot_Bytes(slot), L_); }
  bool insert(int32_t p, int depth);
  void split(int slot, int hi);
  bool remove(int32_t p, int depth);
  bool replace(int32_t q, int depth);
  bool balance(int32_t p, int32_t x, int s);
  bool balance_with_right(int ps, int xs, int s);
  bool balance_with_left(int ps, int xs, int s);

  IndexFile& x_;
  int L_;
  int32_t record_;
  const std::string& key_;
  uint8_t up_[MaxEntryBytes] = {};  // the entry passed up by insert
  // The entry that replace overwrites with its in-order predecessor.
  int32_t targetPage_ = 0;
  int targetSlot_ = 0;
};

// ---- insertion ----

void TreeUpdate::Add() {
  Found = true;
  if (!insert(x_.Root, 1)) return;
  int32_t page;
  int slot = Allocate_Page(x_, page);
  PageView root = view(slot);
  root.SetCount(1);
  root.SetLeft(x_.Root);
  root.SetEntry(1, up_);
  Mark_Dirty(slot);
  x_.Root = page;
}

// Returns whether an entry is passed up (in up_).
bool TreeUpdate::insert(int32_t p, int depth) {
  if (p == 0) {
    Make_Entry(up_, record_, 0, key_, L_);
    return true;
  }
  Check_Depth(x_, depth, p);
  int hi;
  int32_t below;
  {
    PageView page = view(Fetch_Tree_Page(x_, p));
    Bisection at = Bisect_Page(page, key_, record_, x_.AllowDuplicates, L_);
    if (at.Exact) {
      Found = false;
      return false;
    }
    hi = at.Hi;
    below = page.Below(hi);
  }
  if (!insert(below, depth + 1)) return false;
  int slot = Fetch_Tree_Page(x_, p);
  PageView page = view(slot);
  // The one link that may be new in p (split keeps it on p or moves it to
  // the new page, which is checked when it is next fetched).
  const int32_t added = Get_I32(up_ + EntryChildPage);
  bool passUp = page.Count() == PageEntries;
  if (passUp) {
    split(slot, hi);
  } else {
    page.Shift(hi + 1, hi + 2);
    page.SetEntry(hi + 1, up_);
    page.SetCount(page.Count() + 1);
  }
  Changed_Tree_Page(x_, slot, p, added);
  return passUp;
}

// Of the 65 entries (the page's 64 with up_ at hi + 1), 1..32 stay, 33 goes
// up, 34..65 become the new page's 1..32.
void TreeUpdate::split(int slot, int hi) {
  int32_t newPage;
  int newSlot = Allocate_Page(x_, newPage);
  PageView page = view(slot);
  PageView right = view(newSlot);
  const int E = page.EntryBytes();
  uint8_t all[(PageEntries + 1) * MaxEntryBytes];
  std::memcpy(all, page.Entry(1), static_cast<size_t>(hi) * E);
  std::memcpy(all + hi * E, up_, E);
  std::memcpy(all + (hi + 1) * E, page.Entry(hi + 1), static_cast<size_t>(PageEntries - hi) * E);
  page.Copy(1, all, MinEntries);
  right.Copy(1, all + (MinEntries + 1) * E, MinEntries);
  std::memcpy(up_, all + MinEntries * E, E);
  right.SetLeft(Get_I32(up_ + EntryChildPage));
  Put_I32(up_ + EntryChildPage, newPage);
  page.SetCount(MinEntries);
  right.SetCount(MinEntries);
  Mark_Dirty(newSlot);
}

// ---- deletion ----

void TreeUpdate::Delete() {
  Found = true;
  if (!remove(x_.Root, 1)) return;
  int slot = Find_Page(x_, x_.Root);
  if (slot < 0) slot = Fetch_Page(x_, x_.Root);
  PageView root = view(slot);
  if (root.Count() != 0) return;
  x_.Root = root.Left();
  Free_Page(slot);
}

// Returns whether page p fell below MinEntries.
bool TreeUpdate::remove(int32_t p, int depth) {
  if (p == 0) {
    Found = false;
    return false;
  }
  Check_Depth(x_, depth, p);
  int slot = Fetch_Tree_Page(x_, p);
  PageView page = view(slot);
  Bisection at = Bisect_Page(page, key_, record_, x_.AllowDuplicates, L_);
  int32_t c = page.Below(at.Hi);
  bool under;
  if (!at.Exact) {
    under = remove(c, depth + 1);
  } else {
    record_ = page.Ref(at.Mid);
    if (c == 0) {
      page.Shift(at.Mid + 1, at.Mid);
      page.SetCount(page.Count() - 1);
      // A leaf loses an entry and gains no link; emptied, it is checked again.
      Changed_Tree_Page(x_, slot, p, 0);
      return page.Count() < MinEntries;
    }
    targetPage_ = p;
    targetSlot_ = at.Mid;
    under = replace(c, depth + 1);
  }
  return under ? balance(p, c, at.Hi) : false;
}

// Moves the largest entry below q (the in-order predecessor of the target
// entry) over the target entry. Returns whether q fell below MinEntries.
bool TreeUpdate::replace(int32_t q, int depth) {
  Check_Depth(x_, depth, q);
  int qs = Fetch_Tree_Page(x_, q);
  PageView qp = view(qs);
  int last = qp.Count();
  int32_t c = qp.Child(last);
  if (c != 0) return replace(c, depth + 1) ? balance(q, c, last) : false;
  int ts = Fetch_Tree_Page(x_, targetPage_);
  PageView target = view(ts);
  qp.SetChild(last, target.Child(targetSlot_));
  target.SetEntry(targetSlot_, qp.Entry(last));
  qp.SetCount(last - 1);
  Mark_Dirty(ts);
  Mark_Dirty(qs);
  return qp.Count() < MinEntries;
}

// Page x, the child of p below slot s, has fallen to 31 entries: borrow from
// or merge with its right neighbour, or its left one when x is p's last child.
// Returns whether p fell below MinEntries.
bool TreeUpdate::balance(int32_t p, int32_t x, int s) {
  int ps = Fetch_Tree_Page(x_, p);
  int xs = Fetch_Tree_Page(x_, x);
  bool under = s < view(ps).Count() ? balance_with_right(ps, xs, s + 1) : balance_with_left(ps, xs, s);
  Mark_Dirty(ps);
  return under;
}

// s is the separator's slot in p; its ChildPage is the right neighbour b.
bool TreeUpdate::balance_with_right(int ps, int xs, int s) {
  PageView p = view(ps), x = view(xs);
  int32_t bPage = p.Child(s);
  int bs = Fetch_Tree_Page(x_, bPage);
  PageView b = view(bs);
  int k = (b.Count() - (MinEntries - 1)) / 2;
  int n = x.Count();
  x.SetEntry(n + 1, p.Entry(s));
  x.SetChild(n + 1, b.Left());
  bool under = false;
  if (k > 0) {
    x.Copy(n + 2, b.Entry(1), k - 1);
    b.SetLeft(b.Child(k));
    b.SetChild(k, bPage);
    p.SetEntry(s, b.Entry(k));
    b.Shift(k + 1, 1);
    b.SetCount(b.Count() - k);
    x.SetCount(n + k);
    Mark_Dirty(bs);
  } else {
    x.Copy(n + 2, b.Entry(1), b.Count());
    x.SetCount(n + 1 + b.Count());
    p.Shift(s + 1, s);
    p.SetCount(p.Count() - 1);
    Free_Page(bs);
    under = p.Count() < MinEntries;
  }
  Mark_Dirty(xs);
  return under;
}

// x is p's last child (s = p's Count); b is the child left of it.
bool TreeUpdate::balance_with_left(int ps, int xs, int s) {
  PageView p = view(ps), x = view(xs);
  int32_t xPage = p.Child(s);
  int bs = Fetch_Tree_Page(x_, p.Below(s - 1));
  PageView b = view(bs);
  int k = (b.Count() - (MinEntries - 1)) / 2;
  int n = x.Count();
  int nb = b.Count();
  bool under = false;
  if (k > 0) {
    x.Shift(1, 1 + k);
    x.SetEntry(k, p.Entry(s));
    x.SetChild(k, x.Left());
    x.Copy(1, b.Entry(nb - k + 2), k - 1);
    x.SetLeft(b.Child(nb - k + 1));
    b.SetChild(nb - k + 1, xPage);
    p.SetEntry(s, b.Entry(nb - k + 1));
    b.SetCount(nb - k);
    x.SetCount(n + k);
    Mark_Dirty(xs);
  } else {
    b.SetEntry(nb + 1, p.Entry(s));
    b.SetChild(nb + 1, x.Left());
    b.Copy(nb + 2, x.Entry(1), n);
    b.SetCount(nb + 1 + n);
    p.SetCount(p.Count() - 1);
    Free_Page(xs);
    under = p.Count() < MinEntries;
  }
  Mark_Dirty(bs);
  return under;
}

void cut_key(const IndexFile& x, std::string& key) {
  if (key.size() > x.KeyLength) key.resize(x.KeyLength);
}

}  // namespace

void AddKey(IndexFile& x, int32_t recordNumber, std::string& key) {
  cut_key(x, key);
  TreeUpdate(x, recordNumber, key).Add();
  x.PathDepth = 0;
}

void DeleteKey(IndexFile& x, int32_t& recordNumber, std::string& key) {
  cut_key(x, key);
  TreeUpdate update(x, recordNumber, key);
  update.Delete();
  recordNumber = update.Record();
  x.PathDepth = 0;
}
