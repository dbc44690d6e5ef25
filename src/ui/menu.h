#pragma once
// Nested pop-up menus: a framed box per level, items with command codes or
// sub-menus, hot letters, up to ten levels.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MenuRec;

struct MenuItem {
  std::string Text;
  bool Active = true;
  uint8_t Shortcut = 0;
  uint16_t Code = 0;
  MenuRec* SubMenu = nullptr;
};

struct MenuRec {
  std::string Title;
  uint8_t Width = 0;  // 0: computed when first opened
  uint16_t HelpNumber = 0;
  uint16_t Rows = 0;  // 0: as many as the screen allows
  std::vector<MenuItem> Items;
  uint16_t Count() const { return static_cast<uint16_t>(Items.size()); }
};

constexpr int Max_Levels = 10;

void Create_Menu(MenuRec& menu, const std::string& title, uint8_t width, uint16_t rows, uint16_t help_number);
void Add_Menu_Item(MenuRec& menu, const std::string& text, bool active, uint8_t shortcut, uint16_t code,
                   MenuRec* sub_menu);
void Set_Menu_Handler(std::function<void(uint16_t)> handler);
void Run_Menu(MenuRec& menu);
void Dispose_Menu(MenuRec& menu);

// Start-up state: no handler.
void Init_Menus();
