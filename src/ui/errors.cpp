/*
 * Composes the message of a pending fatal error and shows it in a box until a key is pressed.
 * Error_Location picks the source: 1 a file engine error with its number, 2 a menu error, and 0
 * leaves the screen and Last_Key as they are.
 */
#include "ui/errors.h"

#include "platform/backend.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "text/textutil.h"

ErrorLines Compose_Error_Lines() {
  ErrorLines l;
  if (Error_Location == 1) {
    l.Line1 = "Plaats 1 : Fout (" + NumStr(EngineError, 4) + ")";
    l.Line2 = Engine_Error_Text(EngineError);
    // Without a file name Line3 stays empty, and the record number is left out with it.
    if (!ErrorFileName.empty()) l.Line3 = "Bestand " + ErrorFileName + "   Record " + NumStr(ErrorRecord, 4);
  } else if (Error_Location == 2) {
    l.Line1 = "Plaats 2.";
    l.Line2 = Menu_Error_Text(MenuError);
  }
  return l;
}

void Show_Error_Box() {
  if (Error_Location == 0) return;
  ErrorLines l = Compose_Error_Lines();
  uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  WindowGuard box(15, 7, 69, 17, fg, bg, 2);
  Put_Centred_Between(15, 65, 8, fg, bg, l.Line1);
  Put_Centred_Between(15, 65, 9, fg, bg, l.Line2);
  Put_Centred_Between(15, 65, 10, fg, bg, l.Line3);
  Put_Text(17, 12, fg, bg, "Het oplossen van het probleem gebeurt als volgt :");
  Put_Text(17, 13, fg, bg, "- Controleer of het programma juist ge\x8B" "nstalleerd is");
  Put_Text(17, 14, fg, bg, "- Voldoet de Linux-computer aan de eisen (README)");
  Put_Text(17, 15, fg, bg, "- Is dit niet het geval verhelp dit dan.");
  Put_Text(17, 16, fg, bg, "- Installeer het programma opnieuw.");
  Console().Present();
  Last_Key = Read_Console_Key();
}
