// A message that must reach the person at the desktop even where the library's own boxes
// cannot show it (their text is Windows-1252, and a program may end before its windows
// exist): the desktop's own message box, in UTF-8.
#pragma once

// Writes "<program>: <text>" to standard error and, on the sdl backend, shows the text in
// a message box of the desktop (its lines broken at 72 characters) with one button "OK"
// (Return and Escape answer it) and waits for it; an end signal (endsignal.h) ends the
// box too. Title and text are UTF-8. False when no box could be shown (headless, or the
// display refused it).
bool vxplat_desktopmessage(const char* title, const char* text);
