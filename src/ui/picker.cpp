/*
 * Shows a pop-up list and runs its key loop. PickChecks limits the count and builds a PickerView
 * from the incoming mask; Run opens the window, draws the list and feeds keys to Act until one
 * ends the loop, and Mask then turns the ticks back into bits. The item numbers current_ and
 * first_ count from 1, while texts_, ticked_ and the mask bits count from 0. The geometry is
 * worked out once, in the constructor, so position and size settings must be in place before the
 * call.
 */
#include "ui/picker.h"

#include <algorithm>
#include <array>

#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {

PickerSettings default_settings() {
  PickerSettings s;
  for (uint8_t k : {key::Backspace, key::Tab, key::Enter, key::F10, key::Left, key::Right}) s.EndKeys.set(k);
  s.ToggleKeys.set(key::Space);
  return s;
}

constexpr int kDefaultLines = 10;
constexpr int kDefaultRow = 7;

class PickerView {
 public:
  PickerView(std::span<const std::string> items, int item_size, int count, uint32_t mask);
  // Runs until an ending key; returns it.
  uint8_t Run();
  uint32_t Mask() const;

 private:
  void Layout();
  void DrawItem(int i, bool current);
  void DrawAll();
  void DrawMarks();
  void MoveDown(bool by_mouse);
  void MoveUp(bool by_mouse);
  void PageUp();
  void PageDown();
  void GoTo(int item, int first);
  void Click();
  // False when the key ends the picker.
  bool Act(uint8_t k);

  const PickerSettings& s_ = Picker_Settings;
  std::array<std::string, Max_Pick_Items> texts_;
  std::array<bool, Max_Pick_Items> ticked_{};
  int n_;
  int w_ = 0, h_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  bool scrolls_ = false;
  // The moves keep the current item between first_ and first_ + h_ - 1; DrawItem derives the
  // screen row from that and does not check it.
  int current_ = 1, first_ = 1;
};

PickerView::PickerView(std::span<const std::string> items, int item_size, int count, uint32_t mask) : n_(count) {
  // A negative size counts as 0 and gives empty texts.
  const size_t cut = static_cast<size_t>(std::clamp(item_size, 0, 80));
  for (int i = 0; i < n_; ++i) {
    texts_[i] = items[static_cast<size_t>(i)].substr(0, cut);
    ticked_[i] = (mask >> i) & 1u;
  }
  Layout();
}

void PickerView::Layout() {
  w_ = s_.Width;
  if (w_ == 0) {
    size_t longest = 0;
    for (int i = 0; i < n_; ++i) longest = std::max(longest, texts_[i].size());
    w_ = static_cast<int>(longest) + 1;
  }
  // Six columns beside the text: two for the frame, two for the markers, one for the tick and one
  // blank. A longest text of 10 gives w_ 11 and a window of 17, centred on columns 31 to 47.
  const int window_width = w_ + 6;
  h_ = std::min(s_.Lines != 0 ? s_.Lines : kDefaultLines, n_);
  if (s_.Column == 0) {
    left_ = (80 - window_width) / 2;
    right_ = left_ + window_width - 1;
  } else if (s_.LeftAnchored) {
    left_ = s_.Column;
    right_ = left_ + window_width - 1;
  } else {
    right_ = s_.Column;
    left_ = right_ - (window_width - 1);
  }
  // A window that would reach below the screen is cut at its last row.
  top_ = s_.Row != 0 ? s_.Row : kDefaultRow;
  // The frame takes the rows top_ and bottom_. With 25 screen lines, row 20 and 10 items it would
  // end on row 31, so bottom_ becomes 25 and h_ becomes 4.
  if (top_ + h_ + 1 > Screen_Lines) {
    bottom_ = Screen_Lines;
    h_ = bottom_ - top_ - 1;
  } else {
    bottom_ = top_ + h_ + 1;
  }
  // Decided after the cut, so that a list shortened by the screen edge scrolls too.
  scrolls_ = h_ < n_;
}

// The current item differs by its markers only; the colours are the same for every line.
void PickerView::DrawItem(int i, bool current) {
  std::string line;
  line += current ? s_.LeftMarker : ' ';
  line += ticked_[i - 1] ? s_.Tick : ' ';
  line += ' ';
  line += PadRight(texts_[i - 1], w_);
  line += current ? s_.RightMarker : ' ';
  Put_Text(left_ + 1, top_ + 1 + (i - first_), Colours.HighFg, Colours.HighBg, line);
}

// The arrows stand on the right frame line. Where nothing is left to scroll to, the frame piece is
// drawn again to wipe an earlier arrow.
void PickerView::DrawMarks() {
  if (!scrolls_) return;
  if (first_ > 1)
    Put_Text(right_, top_ + 1, Colours.FrameFg, Colours.FrameBg, "\x18");
  else
    Draw_Ver_Line(right_, top_ + 1, top_ + 1, Colours.FrameFg, Colours.FrameBg, s_.FrameStyle);
  if (first_ + h_ - 1 < n_)
    Put_Text(right_, bottom_ - 1, Colours.FrameFg, Colours.FrameBg, "\x19");
  else
    Draw_Ver_Line(right_, bottom_ - 1, bottom_ - 1, Colours.FrameFg, Colours.FrameBg, s_.FrameStyle);
}

void PickerView::DrawAll() {
  for (int i = first_; i <= std::min(first_ + h_ - 1, n_); ++i) DrawItem(i, false);
  DrawItem(current_, true);
  DrawMarks();
}

// Only a list that does not scroll wraps, and never for the mouse.
void PickerView::MoveDown(bool by_mouse) {
  // The markers must go before current_ changes, or they would stay on the old line.
  DrawItem(current_, false);
  if (current_ < n_)
    ++current_;
  else if (!scrolls_ && !by_mouse)
    current_ = 1;
  if (current_ > first_ + h_ - 1) {
    ++first_;
    DrawAll();
  } else {
    DrawItem(current_, true);
  }
}

void PickerView::MoveUp(bool by_mouse) {
  DrawItem(current_, false);
  if (current_ > 1)
    --current_;
  else if (!scrolls_ && !by_mouse)
    current_ = n_;
  if (current_ < first_) {
    --first_;
    DrawAll();
  } else {
    DrawItem(current_, true);
  }
}

void PickerView::GoTo(int item, int first) {
  current_ = item;
  first_ = first;
  DrawAll();
}

// Moves item and window by h_ alike, so the cursor keeps its line: with h_ 5, item 12 and first_ 8
// become 7 and 3. Near the top the window stops at item 1.
void PickerView::PageUp() {
  if (!scrolls_ || current_ <= h_)
    GoTo(1, 1);
  else
    GoTo(current_ - h_, first_ <= h_ ? 1 : first_ - h_);
}

// With 25 items and h_ 10, item 3 in a window from 1 goes to 13 from 11, then to 23 from 16, then
// to 25 from 16. The window never starts after last_first, so the last page stays full.
void PickerView::PageDown() {
  const int last_first = n_ - (h_ - 1);
  if (!scrolls_)
    GoTo(n_, 1);
  else if (current_ + h_ <= n_)
    GoTo(current_ + h_, first_ + 2 * h_ - 1 > n_ ? last_first : first_ + h_);
  else
    GoTo(n_, last_first);
}

// A click on an item's line makes it the current item and ticks or unticks it.
void PickerView::Click() {
  if (!Mouse_Click.Within(left_ + 1, top_ + 1, right_ - 1, top_ + h_)) return;
  const int item = first_ + Mouse_Click.Row - top_ - 1;
  if (item > n_) return;
  DrawItem(current_, false);
  current_ = item;
  if (s_.TickingAllowed) ticked_[current_ - 1] = !ticked_[current_ - 1];
  DrawItem(current_, true);
}

// The order decides for keys with two roles: an ending key wins over a toggle key, and a toggle
// key over its movement in the switch. With ticking off, toggle keys fall through to the switch.
bool PickerView::Act(uint8_t k) {
  if (s_.EndKeys.test(k)) return false;
  if (k == 0) return true;  // a hot key was served
  if (s_.TickingAllowed && s_.ToggleKeys.test(k)) {
    ticked_[current_ - 1] = !ticked_[current_ - 1];
    DrawItem(current_, true);
    return true;
  }
  switch (k) {
    case key::Esc:
    case key::MouseRightButton: return !s_.EscEnds;
    case key::Down: MoveDown(false); break;
    case key::MouseDown: MoveDown(true); break;
    case key::Up: MoveUp(false); break;
    case key::MouseUp: MoveUp(true); break;
    case key::Home:
      if (current_ != 1) GoTo(1, 1);
      break;
    case key::End:
      // Puts the last item on the bottom line; without scrolling h_ equals n_, so the window
      // starts at 1.
      if (current_ != n_) GoTo(n_, n_ - (h_ - 1));
      break;
    case key::PgUp: PageUp(); break;
    case key::PgDn: PageDown(); break;
    case key::MouseLeftButton: Click(); break;
    default: break;
  }
  return true;
}

uint8_t PickerView::Run() {
  WindowGuard window(left_, top_, right_, bottom_, Colours.FrameFg, Colours.FrameBg, s_.FrameStyle);
  DrawAll();
  uint8_t k;
  do k = Read_Key();
  while (Act(k));
  return k;
}

uint32_t PickerView::Mask() const {
  uint32_t mask = 0;
  // PickChecks keeps n_ at 32 or less, so the shift stays within the 32 bits.
  for (int i = 0; i < n_; ++i)
    if (ticked_[i]) mask |= 1u << i;
  return mask;
}

}  // namespace

PickerSettings Picker_Settings = default_settings();

void PickChecks(std::span<const std::string> items, int item_size, uint8_t count, uint32_t& mask) {
  const int n = std::min({static_cast<int>(count), static_cast<int>(items.size()), Max_Pick_Items});
  // With nothing to show, mask and Last_Key stay as they were.
  if (n == 0) return;
  PickerView view(items, item_size, n, mask);
  Last_Key = view.Run();
  // The right mouse button ends like Esc but keeps the ticks.
  if (Last_Key != key::Esc) mask = view.Mask();
}

void Init_Picker() { Picker_Settings = default_settings(); }
