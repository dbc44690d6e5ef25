#include "shell/help_window.h"

#include "engine/datafile.h"
#include "shell/help_table.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {
const char* const No_Help_Text = "   Geen helptekst hier beschikbaar. Druk op een toets...  ";
}  // namespace

void Help_Window() {
  HotKeysSuspended suspended;  // no second help window from inside this one
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  const int lines = Help_Text_Lines();
  WindowGuard window(10, 5, 71, (lines > 0 ? lines : 1) + 6, fg, bg, 2);
  TableSearch(helptxt, 1, Help_Context_Key(Help_Context));
  if (Found) {
    // Stops at the screen's end, should a line number be missing in between.
    for (int i = 1; i <= lines && Found && HelpLine.Context == Help_Context; ++i) {
      Put_Text(11, i + 5, fg, bg, HelpLine.Text.Str());
      TableNext(helptxt, 1);
    }
  } else {
    Put_Text(11, 6, fg, bg, No_Help_Text);
  }
  Last_Key = Read_Key();
}
