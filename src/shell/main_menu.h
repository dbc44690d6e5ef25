#pragma once
// The menu tree "Hoofdmenu" / "Instellingen" / "Kleuren instellen", built
// anew at every pass of the main loop.
#include "ui/menu.h"

extern MenuRec MainMenu, SettingsMenu, ColoursMenu;

// Builds the three menus and makes Dispatch_Command the handler.
void BuildMainMenu();
void DisposeMainMenu();
