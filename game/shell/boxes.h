// Message boxes of the game. The boxes are the widget layer's: it registers its modal
// box here once it exists. Until then a box's text is logged and printed to standard
// error.
#pragma once

typedef void (*MessageBoxHook)(const char* text);

void SetMessageBoxHook(MessageBoxHook hook);
// Shows the text in the modal message box and returns once it is closed.
void ShowMessageBox(const char* text);
