/*
 * Runs a small menu in its own window. RunActionMenu turns the list's hot keys off, draws the
 * items and lets Choose move the shared ActionChoice until Enter or Esc; the hot keys come back on
 * after either ending. ActionChoice comes in as the item to highlight first and goes out as the
 * answer.
 */
#include "select/action_menu.h"

#include "select/selection.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

void enable_all(const std::vector<uint8_t>& keys, bool on) {
  for (uint8_t k : keys) Enable_Hot_Key(k, on);
}

// Reads keys until Enter or Esc; the arrows (and the mouse) move the choice
// with wrap-around at both ends.
uint8_t Choose(const ActionMenu& m) {
  const int count = static_cast<int>(m.Items.size());
  for (;;) {
    // Corrects the choice before it is used as an index: with 3 items, Up from 1 gives 0 and
    // becomes 3, Down from 3 gives 4 and becomes 1.
    if (ActionChoice < 1) ActionChoice = count;
    if (ActionChoice > count) ActionChoice = 1;
    const int x = m.Left + 1, y = m.Top + ActionChoice;
    const std::string& item = m.Items[static_cast<size_t>(ActionChoice - 1)];
    Put_Text(x, y, Colours.HighFg, Colours.HighBg, item);
    const uint8_t k = Read_Key();
    // Removes the highlight while x, y and item still belong to the old choice.
    Put_Text(x, y, Colours.TextFg, Colours.TextBg, item);
    switch (k) {
      case key::Down:
      case key::MouseDown: ++ActionChoice; break;
      case key::Up:
      case key::MouseUp: --ActionChoice; break;
      case key::Enter: return key::Enter;
      // With Top at 5, a click on row 7 chooses item 2.
      case key::MouseLeftButton:
        // A click on an item chooses that item, a click elsewhere the highlighted one.
        if (Mouse_Click.Within(m.Left + 1, m.Top + 1, m.Right - 1, m.Top + count))
          ActionChoice = Mouse_Click.Row - m.Top;
        return key::Enter;
      case key::Esc:
      case key::MouseRightButton: return key::Esc;
      default: break;
    }
  }
}

}  // namespace

void RunActionMenu(const ActionMenu& m) {
  Help_Context = m.Help;
  enable_all(m.HotKeysOff, false);
  uint8_t ended;
  {
    WindowGuard window(m.Left, m.Top, m.Right, m.Bottom, Colours.FrameFg, Colours.FrameBg, 1);
    for (size_t i = 0; i < m.Items.size(); ++i)
      Put_Text(m.Left + 1, m.Top + 1 + static_cast<int>(i), Colours.TextFg, Colours.TextBg, m.Items[i]);
    ended = Choose(m);
  }
  if (ended == key::Esc) {
    ActionChoice = NoAction;
    // Clears the menu's Esc so that the list does not take it as its own ending.
    Last_Key = 0;
    Help_Context = m.ListHelp;
  } else {
    Push_Key(key::Esc);
  }
  enable_all(m.HotKeysOff, true);
}
