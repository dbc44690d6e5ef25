#pragma once
// The small action menus that F10 opens over a list (the result list of the
// selection and the species list of the name lookup). They run as hot-key
// procedures inside the list's key read and answer through ActionChoice:
// Enter queues Esc so that the list ends and its caller acts on the choice;
// Esc leaves the choice empty and the list carries on.
#include <cstdint>
#include <string>
#include <vector>

struct ActionMenu {
  int Left, Top, Right, Bottom;      // the frame; item i at (Left + 1, Top + i)
  std::vector<std::string> Items;
  uint16_t Help;                     // Help_Context while the menu is open
  uint16_t ListHelp;                 // Help_Context of the list after Esc
  std::vector<uint8_t> HotKeysOff;   // the list's hot keys, off while the menu is open
};

void RunActionMenu(const ActionMenu& menu);
