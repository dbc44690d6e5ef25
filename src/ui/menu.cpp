#include "ui/menu.h"

#include <algorithm>

#include "platform/fatal_error.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
std::function<void(uint16_t)> menu_handler;

struct Level {
  MenuRec* Menu;
  int X1, Y1, X2, Y2;
  int First;      // first visible item, from 1
  int Highlight;  // highlighted item, from 1
  CellBuffer Saved;
};
std::vector<Level> levels;

bool is_separator(const std::string& t) { return !t.empty() && (t[0] == '-' || t[0] == '='); }
const MenuItem& item(const Level& l, int i) { return l.Menu->Items[i - 1]; }
int count(const Level& l) { return l.Menu->Count(); }
int rows(const Level& l) { return l.Menu->Rows; }

int first_active(const Level& l) {
  for (int i = 1; i <= count(l); ++i)
    if (item(l, i).Active) return i;
  return 0;
}

int last_active(const Level& l) {
  for (int i = count(l); i >= 1; --i)
    if (item(l, i).Active) return i;
  return 0;
}

void draw_item(const Level& l, int i) {
  int y = l.Y1 + 1 + i - l.First;
  const MenuItem& it = item(l, i);
  std::string padded = PadRight(it.Text, l.Menu->Width);
  // The highlight goes over any item it stands on, an active one drawn as a line included.
  if (i == l.Highlight) {
    Put_Text(l.X1 + 1, y, Colours.HighFg, Colours.HighBg, "\x10" + padded + "\x11");
    return;
  }
  if (is_separator(it.Text)) {
    Put_Text(l.X1 + 1, y, Colours.FrameFg, Colours.FrameBg, Char_Run(l.X2 - l.X1 - 1, '\xC4'));
    return;
  }
  uint8_t fg = it.Active ? Colours.TextFg : Colours.PromptFg;
  uint8_t bg = it.Active ? Colours.TextBg : Colours.PromptBg;
  Put_Text(l.X1 + 1, y, fg, bg, " " + padded + " ");
  int p = FirstCapitalPos(it.Text);
  if (it.Active && p > 0 && p <= l.Menu->Width)
    Put_Text(l.X1 + 1 + p, y, Colours.PromptFg, Colours.PromptBg, std::string(1, it.Text[p - 1]));
}

void draw_items(const Level& l) {
  for (int i = l.First; i < l.First + rows(l) && i <= count(l); ++i) draw_item(l, i);
}

void draw_box(const Level& l) {
  Frame_Block(l.X1, l.Y1, l.X2, l.Y2, Colours.FrameFg, Colours.FrameBg, 1);
  Put_Centred_Between(l.X1, l.X2, l.Y1, Colours.FrameFg, Colours.FrameBg, l.Menu->Title);
  draw_items(l);
}

void draw_scroll_marks(const Level& l) {
  if (count(l) <= rows(l)) return;
  if (l.First != 1) Put_Text(l.X2, l.Y1 + 1, Colours.PromptFg, Colours.PromptBg, "\x18");
  else Draw_Ver_Line(l.X2, l.Y1 + 1, l.Y1 + 1, Colours.FrameFg, Colours.FrameBg, 1);
  if (l.First + rows(l) - 1 < count(l)) Put_Text(l.X2, l.Y2 - 1, Colours.PromptFg, Colours.PromptBg, "\x19");
  else Draw_Ver_Line(l.X2, l.Y2 - 1, l.Y2 - 1, Colours.FrameFg, Colours.FrameBg, 1);
}

void place_box(Level& l) {
  MenuRec& m = *l.Menu;
  if (levels.empty()) {
    l.X1 = 3;
    l.X2 = l.X1 - 1 + m.Width + 4;
    if (l.X2 > 80) {
      l.X2 = 80;
      l.X1 = 80 - 3 - m.Width;
    }
    l.Y1 = 3;
  } else {
    const Level& p = levels.back();
    l.X1 = p.X2 - 1;
    l.X2 = l.X1 + 3 + m.Width;
    if (l.X2 > 80) {
      l.X2 = 80;
      l.X1 = 80 - 4 - m.Width;
    }
    l.Y1 = p.Y1 + 1 + p.Highlight - p.First;
  }
  l.Y2 = l.Y1 + m.Rows + 1;
  if (l.Y2 > Screen_Lines) {
    l.Y2 = Screen_Lines;
    if (levels.empty()) {
      m.Rows = static_cast<uint16_t>(l.Y2 - l.Y1 - 1);
    } else {
      l.Y1 = l.Y2 - m.Rows - 1;
      if (l.Y1 < 1) {
        l.Y1 = 1;
        m.Rows = static_cast<uint16_t>(Screen_Lines - 2);
      }
    }
  }
}

void open_level(MenuRec& m) {
  if (static_cast<int>(levels.size()) >= Max_Levels) Menu_Error(MenuCode::TooManyLevels);
  if (m.Width == 0) {
    size_t w = m.Title.size();
    for (const auto& it : m.Items) w = std::max(w, it.Text.size());
    m.Width = static_cast<uint8_t>(std::min<size_t>(w, 255));
  }
  if (m.Rows == 0) m.Rows = static_cast<uint16_t>(Screen_Lines - 2);
  if (m.Rows > m.Count()) m.Rows = m.Count();
  Level l{&m, 0, 0, 0, 0, 1, 0, {}};
  place_box(l);
  l.Highlight = first_active(l);
  if (l.Highlight == 0) Menu_Error(MenuCode::NoActiveChoice);
  if (l.Highlight > rows(l)) l.First = l.Highlight - rows(l) + 1;
  Save_Block(l.X1, l.Y1, l.X2, l.Y2, l.Saved);
  levels.push_back(std::move(l));
  draw_box(levels.back());
  Help_Context = m.HelpNumber;
}

void close_level() {
  Level& l = levels.back();
  Restore_Block(l.X1, l.Y1, l.X2, l.Y2, l.Saved);
  levels.pop_back();
}

// Moves the highlight to item n, scrolling as a step does.
void highlight_item(Level& l, int n) {
  if (n == 0 || n == l.Highlight) return;
  int old = l.Highlight;
  l.Highlight = n;
  int old_first = l.First;
  if (n >= l.First + rows(l)) l.First = n - rows(l) + 1;
  else if (n < l.First) l.First = n;
  if (l.First != old_first) {
    draw_items(l);
  } else {
    draw_item(l, old);
    draw_item(l, n);
  }
}

void step_forward(Level& l, bool wrap) {
  bool may_wrap = wrap && count(l) <= rows(l);
  for (int i = l.Highlight + 1; i <= count(l); ++i)
    if (item(l, i).Active) return highlight_item(l, i);
  if (may_wrap) highlight_item(l, first_active(l));
}

void step_back(Level& l, bool wrap) {
  bool may_wrap = wrap && count(l) <= rows(l);
  for (int i = l.Highlight - 1; i >= 1; --i)
    if (item(l, i).Active) return highlight_item(l, i);
  if (may_wrap) highlight_item(l, last_active(l));
}

void choose(Level& l) {
  const MenuItem& it = item(l, l.Highlight);
  if (it.SubMenu) {
    open_level(*it.SubMenu);
    return;
  }
  uint16_t code = it.Code;
  menu_handler(code);
}

// Finds, from the highlighted item on and wrapping once, the first active item that matches.
template <typename Match>
int search_from_highlight(const Level& l, Match match) {
  int n = count(l);
  for (int k = 0; k < n; ++k) {
    int i = (l.Highlight - 1 + k) % n + 1;
    if (item(l, i).Active && match(item(l, i))) return i;
  }
  return 0;
}

// A click on an item chooses that item (an inactive one or a separator
// nothing); a click elsewhere, or one whose place is unknown, is Enter.
void click(Level& l) {
  if (!Mouse_Click.Within(l.X1 + 1, l.Y1 + 1, l.X2 - 1, l.Y1 + rows(l))) return choose(l);
  const int i = l.First + Mouse_Click.Row - l.Y1 - 1;
  if (i > count(l) || !item(l, i).Active) return;
  highlight_item(l, i);
  choose(l);
}

void handle_key(uint8_t k) {
  Level& l = levels.back();
  if (k >= 'a' && k <= 'z') k = static_cast<uint8_t>(k - 'a' + 'A');
  switch (k) {
    case key::Esc:
    case key::MouseRightButton: close_level(); return;
    case key::Enter: choose(l); return;
    case key::MouseLeftButton: click(l); return;
    case key::Down: step_forward(l, true); return;
    case key::Space:
    case key::MouseDown: step_forward(l, false); return;
    case key::Up: step_back(l, true); return;
    case key::MouseUp: step_back(l, false); return;
    case key::Home:
      if (l.Highlight != 1) {
        l.First = 1;
        l.Highlight = first_active(l);
        if (l.Highlight > rows(l)) l.First = l.Highlight - rows(l) + 1;
        draw_items(l);
      }
      return;
    case key::End: highlight_item(l, last_active(l)); return;
    default: break;
  }
  int found = 0;
  if (k >= 'A' && k <= 'Z')
    found = search_from_highlight(l, [k](const MenuItem& it) { return FirstCapital(it.Text) == static_cast<char>(k); });
  else
    found = search_from_highlight(l, [k](const MenuItem& it) { return it.Shortcut != 0 && it.Shortcut == k; });
  if (found) {
    highlight_item(l, found);
    choose(l);
  }
}
}  // namespace

void Create_Menu(MenuRec& menu, const std::string& title, uint8_t width, uint16_t rows, uint16_t help_number) {
  menu.Title = title.substr(0, 40);
  menu.Width = width;
  menu.Rows = rows;
  menu.HelpNumber = help_number;
  menu.Items.clear();
}

void Add_Menu_Item(MenuRec& menu, const std::string& text, bool active, uint8_t shortcut, uint16_t code,
                   MenuRec* sub_menu) {
  MenuItem it;
  it.Text = text.substr(0, 40);
  it.Active = (text == "-" || text == "=") ? false : active;
  it.Shortcut = shortcut;
  it.Code = code;
  it.SubMenu = sub_menu;
  menu.Items.push_back(std::move(it));
}

void Set_Menu_Handler(std::function<void(uint16_t)> handler) { menu_handler = std::move(handler); }

void Run_Menu(MenuRec& menu) {
  if (!menu_handler) Menu_Error(MenuCode::NoProcedure);
  levels.clear();
  open_level(menu);
  while (!levels.empty()) {
    draw_scroll_marks(levels.back());
    uint8_t k = Read_Key();
    if (k != 0) handle_key(k);
    if (!levels.empty()) Help_Context = levels.back().Menu->HelpNumber;
  }
}

void Dispose_Menu(MenuRec& menu) { menu.Items.clear(); }

void Init_Menus() {
  menu_handler = nullptr;
  levels.clear();
}
