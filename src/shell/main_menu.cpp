/*
 * Builds the three linked menus before a pass of the main loop runs them and disposes of them
 * after it. A selectable entry carries either a command code, which the menu handler passes to
 * Dispatch_Command, or the address of a submenu, while headings and "-" rows are inactive and have
 * neither. Main_Menu points to Settings_Menu and that one to Colours_Menu, so all three must stay
 * in place while the menu runs.
 */
#include "shell/main_menu.h"

#include "shell/commands.h"
#include "shell/startup.h"

MenuRec Main_Menu, Settings_Menu, Colours_Menu;

namespace {
void add(MenuRec& m, const char* text, bool active, uint16_t code = 0, MenuRec* sub = nullptr) {
  Add_Menu_Item(m, text, active, 0, code, sub);
}

void add_main_items() {
  add(Main_Menu, "-", false);
  add(Main_Menu, "Selectie op", false);
  add(Main_Menu, "-", false);
  add(Main_Menu, "Kenmerken", true, cmd::Characteristics);
  add(Main_Menu, "Namen", true, cmd::Names);
  add(Main_Menu, "-", false);
  add(Main_Menu, "Instellingen", true, 0, &Settings_Menu);
  add(Main_Menu, "Stoppen", true, cmd::Stop);
  // Outside maintenance mode the menu ends at "Stoppen": the commands to enter, modify and delete
  // are registered all the same, but have no entry here.
  if (!Maintenance_Mode()) return;
  add(Main_Menu, "-", false);
  add(Main_Menu, "Bestand", false);
  add(Main_Menu, "-", false);
  add(Main_Menu, "Invoeren", true, cmd::Enter);
  add(Main_Menu, "Wijzigen", true, cmd::Modify);
  add(Main_Menu, "Verwijderen", true, cmd::Delete);
}
}  // namespace

void Build_Main_Menu() {
  Create_Menu(Main_Menu, "Hoofdmenu", 0, 0, 1);
  Create_Menu(Settings_Menu, "Instellingen", 0, 0, 17);
  Create_Menu(Colours_Menu, "Kleuren instellen", 0, 0, 18);
  add_main_items();
  add(Settings_Menu, "-", false);
  add(Settings_Menu, "Kleuren instellen", true, 0, &Colours_Menu);
  add(Settings_Menu, "Printer selecteren", true, cmd::Printer);
  add(Settings_Menu, "Systeem informatie", true, cmd::SystemInfo);
  add(Settings_Menu, "Bestanden reorganiseren", true, cmd::Reorganise);
  add(Colours_Menu, "Monochroom-scherm", true, cmd::Mono);
  add(Colours_Menu, "Kleuren-scherm", true, cmd::Colour);
  Set_Menu_Handler(Dispatch_Command);
}

void Dispose_Main_Menu() {
  Dispose_Menu(Colours_Menu);
  Dispose_Menu(Main_Menu);
  Dispose_Menu(Settings_Menu);
}
