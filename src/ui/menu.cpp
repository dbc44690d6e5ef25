#include "ui/menu.h"

#include <algorithm>

#include "platform/fatal_error.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

namespace {
std::function<void(uint16_t)> menu_handler;

struct Level {
  MenuRec* menu;
  int x1, y1, x2, y2;
  int first;      // first visible item, from 1
  int highlight;  // highlighted item, from 1
  CellBuffer saved;
};
std::vector<Level> levels;

bool is_separator(const std::string& t) { return !t.empty() && (t[0] == '-' || t[0] == '='); }
const MenuItem& item(const Level& l, int i) { return l.menu->items[i - 1]; }
int count(const Level& l) { return l.menu->Count(); }
int rows(const Level& l) { return l.menu->rows; }

int first_active(const Level& l) {
  for (int i = 1; i <= count(l); ++i)
    if (item(l, i).active) return i;
  return 0;
}

int last_active(const Level& l) {
  for (int i = count(l); i >= 1; --i)
    if (item(l, i).active) return i;
  return 0;
}

void draw_item(const Level& l, int i) {
  int y = l.y1 + 1 + i - l.first;
  const MenuItem& it = item(l, i);
  std::string padded = PadRight(it.text, l.menu->width);
  // The highlight goes over any item it stands on, an active one drawn as a line included.
  if (i == l.highlight) {
    Put_Text(l.x1 + 1, y, Colours.HighFg, Colours.HighBg, "\x10" + padded + "\x11");
    return;
  }
  if (is_separator(it.text)) {
    Put_Text(l.x1 + 1, y, Colours.FrameFg, Colours.FrameBg, Char_Run(l.x2 - l.x1 - 1, '\xC4'));
    return;
  }
  uint8_t fg = it.active ? Colours.TextFg : Colours.PromptFg;
  uint8_t bg = it.active ? Colours.TextBg : Colours.PromptBg;
  Put_Text(l.x1 + 1, y, fg, bg, " " + padded + " ");
  int p = FirstCapitalPos(it.text);
  if (it.active && p > 0 && p <= l.menu->width)
    Put_Text(l.x1 + 1 + p, y, Colours.PromptFg, Colours.PromptBg, std::string(1, it.text[p - 1]));
}

void draw_items(const Level& l) {
  for (int i = l.first; i < l.first + rows(l) && i <= count(l); ++i) draw_item(l, i);
}

void draw_box(const Level& l) {
  Frame_Block(l.x1, l.y1, l.x2, l.y2, Colours.FrameFg, Colours.FrameBg, 1);
  Put_Centred_Between(l.x1, l.x2, l.y1, Colours.FrameFg, Colours.FrameBg, l.menu->title);
  draw_items(l);
}

void draw_scroll_marks(const Level& l) {
  if (count(l) <= rows(l)) return;
  if (l.first != 1) Put_Text(l.x2, l.y1 + 1, Colours.PromptFg, Colours.PromptBg, "\x18");
  else Draw_Ver_Line(l.x2, l.y1 + 1, l.y1 + 1, Colours.FrameFg, Colours.FrameBg, 1);
  if (l.first + rows(l) - 1 < count(l)) Put_Text(l.x2, l.y2 - 1, Colours.PromptFg, Colours.PromptBg, "\x19");
  else Draw_Ver_Line(l.x2, l.y2 - 1, l.y2 - 1, Colours.FrameFg, Colours.FrameBg, 1);
}

void place_box(Level& l) {
  MenuRec& m = *l.menu;
  if (levels.empty()) {
    l.x1 = 3;
    l.x2 = l.x1 - 1 + m.width + 4;
    if (l.x2 > 80) {
      l.x2 = 80;
      l.x1 = 80 - 3 - m.width;
    }
    l.y1 = 3;
  } else {
    const Level& p = levels.back();
    l.x1 = p.x2 - 1;
    l.x2 = l.x1 + 3 + m.width;
    if (l.x2 > 80) {
      l.x2 = 80;
      l.x1 = 80 - 4 - m.width;
    }
    l.y1 = p.y1 + 1 + p.highlight - p.first;
  }
  l.y2 = l.y1 + m.rows + 1;
  if (l.y2 > Screen_Lines) {
    l.y2 = Screen_Lines;
    if (levels.empty()) {
      m.rows = static_cast<uint16_t>(l.y2 - l.y1 - 1);
    } else {
      l.y1 = l.y2 - m.rows - 1;
      if (l.y1 < 1) {
        l.y1 = 1;
        m.rows = static_cast<uint16_t>(Screen_Lines - 2);
      }
    }
  }
}

void open_level(MenuRec& m) {
  if (static_cast<int>(levels.size()) >= Max_Levels) Menu_Error(MenuCode::TooManyLevels);
  if (m.width == 0) {
    size_t w = m.title.size();
    for (const auto& it : m.items) w = std::max(w, it.text.size());
    m.width = static_cast<uint8_t>(std::min<size_t>(w, 255));
  }
  if (m.rows == 0) m.rows = static_cast<uint16_t>(Screen_Lines - 2);
  if (m.rows > m.Count()) m.rows = m.Count();
  Level l{&m, 0, 0, 0, 0, 1, 0, {}};
  place_box(l);
  l.highlight = first_active(l);
  if (l.highlight == 0) Menu_Error(MenuCode::NoActiveChoice);
  if (l.highlight > rows(l)) l.first = l.highlight - rows(l) + 1;
  Save_Block(l.x1, l.y1, l.x2, l.y2, l.saved);
  levels.push_back(std::move(l));
  draw_box(levels.back());
  Help_Context = m.helpNumber;
}

void close_level() {
  Level& l = levels.back();
  Restore_Block(l.x1, l.y1, l.x2, l.y2, l.saved);
  levels.pop_back();
}

// Moves the highlight to item n, scrolling as a step does.
void highlight_item(Level& l, int n) {
  if (n == 0 || n == l.highlight) return;
  int old = l.highlight;
  l.highlight = n;
  int oldFirst = l.first;
  if (n >= l.first + rows(l)) l.first = n - rows(l) + 1;
  else if (n < l.first) l.first = n;
  if (l.first != oldFirst) {
    draw_items(l);
  } else {
    draw_item(l, old);
    draw_item(l, n);
  }
}

void step_forward(Level& l, bool wrap) {
  bool may_wrap = wrap && count(l) <= rows(l);
  for (int i = l.highlight + 1; i <= count(l); ++i)
    if (item(l, i).active) return highlight_item(l, i);
  if (may_wrap) highlight_item(l, first_active(l));
}

void step_back(Level& l, bool wrap) {
  bool may_wrap = wrap && count(l) <= rows(l);
  for (int i = l.highlight - 1; i >= 1; --i)
    if (item(l, i).active) return highlight_item(l, i);
  if (may_wrap) highlight_item(l, last_active(l));
}

void choose(Level& l) {
  const MenuItem& it = item(l, l.highlight);
  if (it.subMenu) {
    open_level(*it.subMenu);
    return;
  }
  uint16_t code = it.code;
  menu_handler(code);
}

// Finds, from the highlighted item on and wrapping once, the first active item that matches.
template <typename Match>
int search_from_highlight(const Level& l, Match match) {
  int n = count(l);
  for (int k = 0; k < n; ++k) {
    int i = (l.highlight - 1 + k) % n + 1;
    if (item(l, i).active && match(item(l, i))) return i;
  }
  return 0;
}

// A click on an item chooses that item (an inactive one or a separator
// nothing); a click elsewhere, or one whose place is unknown, is Enter.
void click(Level& l) {
  if (!Mouse_Click.Within(l.x1 + 1, l.y1 + 1, l.x2 - 1, l.y1 + rows(l))) return choose(l);
  const int i = l.first + Mouse_Click.row - l.y1 - 1;
  if (i > count(l) || !item(l, i).active) return;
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
      if (l.highlight != 1) {
        l.first = 1;
        l.highlight = first_active(l);
        if (l.highlight > rows(l)) l.first = l.highlight - rows(l) + 1;
        draw_items(l);
      }
      return;
    case key::End: highlight_item(l, last_active(l)); return;
    default: break;
  }
  int found = 0;
  if (k >= 'A' && k <= 'Z')
    found = search_from_highlight(l, [k](const MenuItem& it) { return FirstCapital(it.text) == static_cast<char>(k); });
  else
    found = search_from_highlight(l, [k](const MenuItem& it) { return it.shortcut != 0 && it.shortcut == k; });
  if (found) {
    highlight_item(l, found);
    choose(l);
  }
}
}  // namespace

void Create_Menu(MenuRec& menu, const std::string& title, uint8_t width, uint16_t rows, uint16_t helpNumber) {
  menu.title = title.substr(0, 40);
  menu.width = width;
  menu.rows = rows;
  menu.helpNumber = helpNumber;
  menu.items.clear();
}

void Add_Menu_Item(MenuRec& menu, const std::string& text, bool active, uint8_t shortcut, uint16_t code,
                   MenuRec* subMenu) {
  MenuItem it;
  it.text = text.substr(0, 40);
  it.active = (text == "-" || text == "=") ? false : active;
  it.shortcut = shortcut;
  it.code = code;
  it.subMenu = subMenu;
  menu.items.push_back(std::move(it));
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
    if (!levels.empty()) Help_Context = levels.back().menu->helpNumber;
  }
}

void Dispose_Menu(MenuRec& menu) { menu.items.clear(); }

void Init_Menus() {
  menu_handler = nullptr;
  levels.clear();
}
