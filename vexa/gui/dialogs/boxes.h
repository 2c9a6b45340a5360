// The ready-made boxes: a modal message box with an OK button, a modeless info box that
// stays while the program works on, a modal input box with one line input, and modal
// questions in English ("Yes"/"No") and German ("Ja"/"Nein"). Each is a window of its own
// opened over the caller's page; the caller's current parent and graphic target are
// current again when a box returns. The modal boxes end with their window's close and
// Escape (the cancel answer) and with the end of the program's run, and swallow the other
// codes that arrive while they wait.
//
//   vxmessage("%d Dateien kopiert.", n);
//   if (!vxaskjanein("Datei %s löschen?", name)) return;
//   char name[100];
//   if (vxinputbox(name, sizeof name, "Ihr Name:")) ...
//
// Texts are formatted once: a '%' in the result is shown as it stands. Texts are cut to
// their rooms: 7999 bytes for the message box, 999 for the other boxes.
#pragma once

#include <cstddef>
#include <string>

// The width of the boxes' text column.
constexpr int vxdialog_textwidth = 190;
constexpr size_t vxmessage_room = 8000;
constexpr size_t vxdialog_room = 1000;
// Room of out in the input box's form without a size (the terminating zero included).
constexpr size_t vxinputbox_outroom = 1024;

// The boxes from ready text (not formatted again).
void vxmessage_text(const char* text);
void vxinfo_text(const char* text);
bool vxinputbox_text(std::string* out, const char* prompt);
// With noByDefault the box opens with "No"/"Nein" as its default button: Return alone
// answers false. For questions whose "Yes" deletes or overwrites something.
bool vxask_text(const char* question, bool german, bool noByDefault = false);

void vxmessage(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void vxmessagef(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void vxmessagef2(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Shows the box (closing one still shown), waits about half a second and returns with
// the box still on screen until vxinfo_close or the next vxinfo.
void vxinfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void vxinfo_close();
// True and the typed text in out (room bytes, terminator included) on OK or Return; false
// and an empty out on Cancel, Escape, closing the box or the end of the run. Return on the
// focused Cancel button is Cancel.
bool vxinputbox(char* out, size_t room, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// The same, writing at most vxinputbox_outroom bytes into out.
bool vxinputbox(char* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// True for "Yes"; false for "No", Escape, closing the box or the end of the run. The box
// opens with the focus on "Yes", the default button; Tab moves it, Return and Space press
// the focused button.
bool vxaskyesno(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
bool vxaskjanein(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The library's about box (also run by the core's about hook: F12 five times).
void vxabout();
