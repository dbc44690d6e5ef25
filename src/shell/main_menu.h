#pragma once
// The menu tree "Hoofdmenu" / "Instellingen" / "Kleuren instellen", built
// anew at every pass of the main loop.
#include "ui/menu.h"

extern MenuRec Main_Menu, Settings_Menu, Colours_Menu;

// Builds the three menus and makes Dispatch_Command the handler.
void Build_Main_Menu();
void Dispose_Main_Menu();
