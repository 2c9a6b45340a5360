// Cursor, text clipboard, the computer's name, and the platform's file and colour
// dialogs (which answer "none" here, so that the library's own dialogs are used).
#pragma once

// "hand" or "standard" (case-insensitive); other names are ignored.
void vxllgui_setcursor(const char* name);
// Puts the text on the clipboard, LF turned into CR LF unless the text holds a CR.
void vxllgui_clipboardput(const char* text);
// The clipboard's text, valid until the next call; null when it holds no text.
const char* vxllgui_clipboardget();
// The computer's name; also copied to out (room outsize) when out is given.
const char* vxllgui_computername(char* out = nullptr, int outsize = 0);

// The platform's dialogs: none here. The open dialog empties out and both give false;
// the colour dialog gives the start colour back.
bool vxllgui_fileopendialog(char* out, const char* const* patterns, const char* const* descriptions,
                            const char* initialdir, const char* title, const char* defaultextension, bool mustexist,
                            const char* initialfile);
bool vxllgui_filesavedialog(char* out, const char* const* patterns, const char* const* descriptions,
                            const char* initialdir, const char* title, const char* defaultextension,
                            const char* initialfile);
int vxllgui_choosecolor(int color);
