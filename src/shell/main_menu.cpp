/*
 * Fills three global menu records and links them by pointer: the main menu leads to the settings
 * menu and that one to the colours menu. An item carries either a command number or a submenu, and
 * the handler set at the end is DispatchCommand. The pass in startup.cpp builds the tree, runs it
 * and disposes of it again.
 */
#include "shell/main_menu.h"

#include "shell/commands.h"
#include "shell/startup.h"

MenuRec MainMenu, SettingsMenu, ColoursMenu;

namespace {
void add(MenuRec& m, const char* text, bool active, uint16_t code = 0, MenuRec* sub = nullptr) {
  Add_Menu_Item(m, text, active, 0, code, sub);
}

void add_main_items() {
  add(MainMenu, "-", false);
  add(MainMenu, "Selectie op", false);
  add(MainMenu, "-", false);
  add(MainMenu, "Kenmerken", true, cmd::Characteristics);
  add(MainMenu, "Namen", true, cmd::Names);
  add(MainMenu, "-", false);
  add(MainMenu, "Instellingen", true, 0, &SettingsMenu);
  add(MainMenu, "Stoppen", true, cmd::Stop);
  // Consulting stops here, so the three commands that change species are offered only in
  // maintenance mode. The mode is asked again at every build.
  if (!MaintenanceMode()) return;
  add(MainMenu, "-", false);
  add(MainMenu, "Bestand", false);
  add(MainMenu, "-", false);
  add(MainMenu, "Invoeren", true, cmd::Enter);
  add(MainMenu, "Wijzigen", true, cmd::Modify);
  add(MainMenu, "Verwijderen", true, cmd::Delete);
}
}  // namespace

void BuildMainMenu() {
  Create_Menu(MainMenu, "Hoofdmenu", 0, 0, 1);
  Create_Menu(SettingsMenu, "Instellingen", 0, 0, 17);
  Create_Menu(ColoursMenu, "Kleuren instellen", 0, 0, 18);
  add_main_items();
  add(SettingsMenu, "-", false);
  add(SettingsMenu, "Kleuren instellen", true, 0, &ColoursMenu);
  add(SettingsMenu, "Printer selecteren", true, cmd::Printer);
  add(SettingsMenu, "Systeem informatie", true, cmd::SystemInfo);
  add(SettingsMenu, "Bestanden reorganiseren", true, cmd::Reorganise);
  add(ColoursMenu, "Monochroom-scherm", true, cmd::Mono);
  add(ColoursMenu, "Kleuren-scherm", true, cmd::Colour);
  Set_Menu_Handler(DispatchCommand);
}

void DisposeMainMenu() {
  Dispose_Menu(ColoursMenu);
  Dispose_Menu(MainMenu);
  Dispose_Menu(SettingsMenu);
}
