#pragma once
// Alt-F1 in maintenance mode: a line editor on the help text of the screen in
// use (Help_Context). Every line left is stored at once; Enter and Down go to
// the next line (up to 15), Up to the previous one, Ctrl-Y deletes the last
// line, Esc and F10 end the editor.
void HelpEditor();
