// The F2 entries of the browse list: a number typed into a key-wide field,
// or an incremental search that grows with every character that still finds
// a record. Hot keys are off while either is typed.
#include "ui/browse.h"
#include "ui/browse_view.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace browse_detail {

namespace {
bool ends_entry(uint8_t k) { return k == key::Enter || k == key::Esc || k == key::Up || k == key::Down; }
}  // namespace

// A search that misses leaves the index positioned where the search stopped,
// or nowhere; the next step would then start there instead of at the
// highlighted record. So the position is brought back to that record.
bool ListView::SearchAndShow(const std::string& text) {
  const int32_t highlighted = table_.Current();
  if (table_.Search(index_, text)) {
    Redraw();
    return true;
  }
  table_.ReturnTo(index_, highlighted);
  return false;
}

// Enter and Esc end only the entry; Up and Down also move afterwards. The
// prompt is wiped first: the hints of the frame painter need not cover it.
void ListView::EndEntry(uint8_t k) {
  Last_Key = (k == key::Up || k == key::Down) ? k : 0;
  Clear_Block(left_ + 1, bottom_ - 1, right_ - 1, bottom_ - 1, Colours.FrameFg, Colours.FrameBg);
  paintFrame_();
  if (Last_Key != 0) Act(Last_Key);
}

void ListView::NumberEntry() {
  const int width = table_.KeyLength(index_);
  if (width == 0) return;
  const int y = bottom_ - 1;
  std::string text(static_cast<size_t>(width), ' ');
  uint8_t k = 0;
  {
    HotKeysSuspended suspended;
    Put_Text(left_ + 1, y, Colours.PromptFg, Colours.PromptBg, "Nummer [         ");
    Put_Text(left_ + 9 + width, y, Colours.PromptFg, Colours.PromptBg, "]");
    int typed = 0;
    for (;;) {
      k = Read_Key();
      if (k >= '0' && k <= '9') {
        text[static_cast<size_t>(typed++)] = static_cast<char>(k);
        Put_Text(left_ + 9, y, Colours.PromptFg, Colours.PromptBg, text);
        if (typed == width) break;
      } else if (ends_entry(k)) {
        break;
      }
    }
  }
  // Number keys are right-aligned in spaces.
  if (k != key::Esc && !SearchAndShow(RightAlign(TrimRight(text), ' ', width))) Beep();
  EndEntry(k);
}

void ListView::SearchEntry() {
  const int width = table_.KeyLength(index_);
  if (width == 0) return;
  const int y = bottom_ - 1;
  uint8_t k = 0;
  {
    HotKeysSuspended suspended;
    // Over the whole hint line, so no hint shows through beside the search text.
    Put_Text(left_ + 1, y, Colours.PromptFg, Colours.PromptBg, PadRight("Zoek : ", right_ - left_ - 1));
    std::string text;
    for (;;) {
      k = Read_Key();
      if (ends_entry(k)) break;
      if (k == key::Backspace) {
        if (!text.empty()) {
          text.pop_back();
          SearchAndShow(text);
        }
      } else if (k >= 32 && k <= 126) {
        // A character that finds nothing is dropped without a beep.
        const std::string candidate = text + UpperStr(std::string(1, static_cast<char>(k)));
        if (SearchAndShow(candidate)) text = candidate;
      } else {
        continue;
      }
      formatLine_();
      WriteLine(current_, LineBuffer, true);
      Put_Text(left_ + 9, y, Colours.PromptFg, Colours.PromptBg, text + "  ");
      if (static_cast<int>(text.size()) >= width) break;
    }
  }
  WriteLine(current_, LineBuffer, false);
  EndEntry(k);
}

}  // namespace browse_detail
