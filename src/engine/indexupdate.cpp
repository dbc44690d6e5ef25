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
      : x_(x), l_(x.KeyLength), record_(record), key_(key) {}

  void Add();
  void Delete();
  int32_t Record() const { return record_; }

 private:
  PageView View(int slot) const { return PageView(SlotBytes(slot), l_); }
  bool Insert(int32_t p, int depth);
  void Split(int slot, int hi);
  bool Remove(int32_t p, int depth);
  bool Replace(int32_t q, int depth);
  bool Balance(int32_t p, int32_t x, int s);
  bool BalanceWithRight(int ps, int xs, int s);
  bool BalanceWithLeft(int ps, int xs, int s);

  IndexFile& x_;
  int l_;
  int32_t record_;
  const std::string& key_;
  uint8_t up_[MaxEntryBytes] = {};  // the entry passed up by insert
  // The entry that replace overwrites with its in-order predecessor.
  int32_t target_page_ = 0;
  int target_slot_ = 0;
};

// ---- insertion ----

void TreeUpdate::Add() {
  Found = true;
  if (!Insert(x_.Root, 1)) return;
  int32_t page;
  int slot = AllocatePage(x_, page);
  PageView root = View(slot);
  root.SetCount(1);
  root.SetLeft(x_.Root);
  root.SetEntry(1, up_);
  MarkDirty(slot);
  x_.Root = page;
}

// Returns whether an entry is passed up (in up_).
bool TreeUpdate::Insert(int32_t p, int depth) {
  if (p == 0) {
    MakeEntry(up_, record_, 0, key_, l_);
    return true;
  }
  CheckDepth(x_, depth, p);
  int hi;
  int32_t below;
  {
    PageView page = View(FetchTreePage(x_, p));
    Bisection at = BisectPage(page, key_, record_, x_.AllowDuplicates, l_);
    if (at.Exact) {
      Found = false;
      return false;
    }
    hi = at.Hi;
    below = page.Below(hi);
  }
  if (!Insert(below, depth + 1)) return false;
  int slot = FetchTreePage(x_, p);
  PageView page = View(slot);
  // The one link that may be new in p (split keeps it on p or moves it to
  // the new page, which is checked when it is next fetched).
  const int32_t added = GetI32(up_ + EntryChildPage);
  bool pass_up = page.Count() == PageEntries;
  if (pass_up) {
    Split(slot, hi);
  } else {
    page.Shift(hi + 1, hi + 2);
    page.SetEntry(hi + 1, up_);
    page.SetCount(page.Count() + 1);
  }
  ChangedTreePage(x_, slot, p, added);
  return pass_up;
}

// Of the 65 entries (the page's 64 with up_ at hi + 1), 1..32 stay, 33 goes
// up, 34..65 become the new page's 1..32.
void TreeUpdate::Split(int slot, int hi) {
  int32_t new_page;
  int new_slot = AllocatePage(x_, new_page);
  PageView page = View(slot);
  PageView right = View(new_slot);
  const int e = page.EntryBytes();
  uint8_t all[(PageEntries + 1) * MaxEntryBytes];
  std::memcpy(all, page.Entry(1), static_cast<size_t>(hi) * e);
  std::memcpy(all + hi * e, up_, e);
  std::memcpy(all + (hi + 1) * e, page.Entry(hi + 1), static_cast<size_t>(PageEntries - hi) * e);
  page.Copy(1, all, MinEntries);
  right.Copy(1, all + (MinEntries + 1) * e, MinEntries);
  std::memcpy(up_, all + MinEntries * e, e);
  right.SetLeft(GetI32(up_ + EntryChildPage));
  PutI32(up_ + EntryChildPage, new_page);
  page.SetCount(MinEntries);
  right.SetCount(MinEntries);
  MarkDirty(new_slot);
}

// ---- deletion ----

void TreeUpdate::Delete() {
  Found = true;
  if (!Remove(x_.Root, 1)) return;
  int slot = FindPage(x_, x_.Root);
  if (slot < 0) slot = FetchPage(x_, x_.Root);
  PageView root = View(slot);
  if (root.Count() != 0) return;
  x_.Root = root.Left();
  FreePage(slot);
}

// Returns whether page p fell below MinEntries.
bool TreeUpdate::Remove(int32_t p, int depth) {
  if (p == 0) {
    Found = false;
    return false;
  }
  CheckDepth(x_, depth, p);
  int slot = FetchTreePage(x_, p);
  PageView page = View(slot);
  Bisection at = BisectPage(page, key_, record_, x_.AllowDuplicates, l_);
  int32_t c = page.Below(at.Hi);
  bool under;
  if (!at.Exact) {
    under = Remove(c, depth + 1);
  } else {
    record_ = page.Ref(at.Mid);
    if (c == 0) {
      page.Shift(at.Mid + 1, at.Mid);
      page.SetCount(page.Count() - 1);
      // A leaf loses an entry and gains no link; emptied, it is checked again.
      ChangedTreePage(x_, slot, p, 0);
      return page.Count() < MinEntries;
    }
    target_page_ = p;
    target_slot_ = at.Mid;
    under = Replace(c, depth + 1);
  }
  return under ? Balance(p, c, at.Hi) : false;
}

// Moves the largest entry below q (the in-order predecessor of the target
// entry) over the target entry. Returns whether q fell below MinEntries.
bool TreeUpdate::Replace(int32_t q, int depth) {
  CheckDepth(x_, depth, q);
  int qs = FetchTreePage(x_, q);
  PageView qp = View(qs);
  int last = qp.Count();
  int32_t c = qp.Child(last);
  if (c != 0) return Replace(c, depth + 1) ? Balance(q, c, last) : false;
  int ts = FetchTreePage(x_, target_page_);
  PageView target = View(ts);
  qp.SetChild(last, target.Child(target_slot_));
  target.SetEntry(target_slot_, qp.Entry(last));
  qp.SetCount(last - 1);
  MarkDirty(ts);
  MarkDirty(qs);
  return qp.Count() < MinEntries;
}

// Page x, the child of p below slot s, has fallen to 31 entries: borrow from
// or merge with its right neighbour, or its left one when x is p's last child.
// Returns whether p fell below MinEntries.
bool TreeUpdate::Balance(int32_t p, int32_t x, int s) {
  int ps = FetchTreePage(x_, p);
  int xs = FetchTreePage(x_, x);
  bool under = s < View(ps).Count() ? BalanceWithRight(ps, xs, s + 1) : BalanceWithLeft(ps, xs, s);
  MarkDirty(ps);
  return under;
}

// s is the separator's slot in p; its ChildPage is the right neighbour b.
bool TreeUpdate::BalanceWithRight(int ps, int xs, int s) {
  PageView p = View(ps), x = View(xs);
  int32_t b_page = p.Child(s);
  int bs = FetchTreePage(x_, b_page);
  PageView b = View(bs);
  int k = (b.Count() - (MinEntries - 1)) / 2;
  int n = x.Count();
  x.SetEntry(n + 1, p.Entry(s));
  x.SetChild(n + 1, b.Left());
  bool under = false;
  if (k > 0) {
    x.Copy(n + 2, b.Entry(1), k - 1);
    b.SetLeft(b.Child(k));
    b.SetChild(k, b_page);
    p.SetEntry(s, b.Entry(k));
    b.Shift(k + 1, 1);
    b.SetCount(b.Count() - k);
    x.SetCount(n + k);
    MarkDirty(bs);
  } else {
    x.Copy(n + 2, b.Entry(1), b.Count());
    x.SetCount(n + 1 + b.Count());
    p.Shift(s + 1, s);
    p.SetCount(p.Count() - 1);
    FreePage(bs);
    under = p.Count() < MinEntries;
  }
  MarkDirty(xs);
  return under;
}

// x is p's last child (s = p's Count); b is the child left of it.
bool TreeUpdate::BalanceWithLeft(int ps, int xs, int s) {
  PageView p = View(ps), x = View(xs);
  int32_t x_page = p.Child(s);
  int bs = FetchTreePage(x_, p.Below(s - 1));
  PageView b = View(bs);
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
    b.SetChild(nb - k + 1, x_page);
    p.SetEntry(s, b.Entry(nb - k + 1));
    b.SetCount(nb - k);
    x.SetCount(n + k);
    MarkDirty(xs);
  } else {
    b.SetEntry(nb + 1, p.Entry(s));
    b.SetChild(nb + 1, x.Left());
    b.Copy(nb + 2, x.Entry(1), n);
    b.SetCount(nb + 1 + n);
    p.SetCount(p.Count() - 1);
    FreePage(xs);
    under = p.Count() < MinEntries;
  }
  MarkDirty(bs);
  return under;
}

void cut_key(const IndexFile& x, std::string& key) {
  if (key.size() > x.KeyLength) key.resize(x.KeyLength);
}

}  // namespace

void AddKey(IndexFile& x, int32_t record_number, std::string& key) {
  cut_key(x, key);
  TreeUpdate(x, record_number, key).Add();
  x.PathDepth = 0;
}

void DeleteKey(IndexFile& x, int32_t& record_number, std::string& key) {
  cut_key(x, key);
  TreeUpdate update(x, record_number, key);
  update.Delete();
  record_number = update.Record();
  x.PathDepth = 0;
}
