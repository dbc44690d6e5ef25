#include "shell/help_window.h"

#include "engine/datafile.h"
#include "shell/help_table.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {
const char* const kNoHelpText = "   Geen helptekst hier beschikbaar. Druk op een toets...  ";
}  // namespace

void HelpWindow() {
  HotKeysSuspended suspended;  // no second help window from inside this one
  const uint8_t fg = Colours.MessageFg, bg = Colours.MessageBg;
  const int lines = HelpTextLines();
  WindowGuard window(10, 5, 71, (lines > 0 ? lines : 1) + 6, fg, bg, 2);
  TableSearch(helptxt, 1, HelpContextKey(Help_Context));
  if (Found) {
    // Stops at the screen's end, should a line number be missing in between.
    for (int i = 1; i <= lines && Found && HelpLine.Context == Help_Context; ++i) {
      Put_Text(11, i + 5, fg, bg, HelpLine.Text.Str());
      TableNext(helptxt, 1);
    }
  } else {
    Put_Text(11, 6, fg, bg, kNoHelpText);
  }
  Last_Key = Read_Key();
}
