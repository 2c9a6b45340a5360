// Message boxes of the game. The boxes are the widget layer's: it registers its modal
// box and its info box here once they exist. Until then a message box's text is logged
// and printed to standard error, and an info box's text is logged.
#pragma once

typedef void (*MessageBoxHook)(const char* text);

void SetMessageBoxHook(MessageBoxHook hook);
// Shows the text in the modal message box and returns once it is closed.
void ShowMessageBox(const char* text);

// The info box stays on screen while the program goes on working: show opens it with
// the text, close closes it when one is shown.
typedef void (*InfoBoxHook)(const char* text);
typedef void (*InfoBoxCloseHook)();

void SetInfoBoxHooks(InfoBoxHook show, InfoBoxCloseHook close);
void ShowInfoBox(const char* text);
void CloseInfoBox();
