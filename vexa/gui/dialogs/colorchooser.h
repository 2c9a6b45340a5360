// The colour chooser: a modal window of the library's own. The user picks a colour from a
// grid of basic colours or from 16 custom colours, or mixes it with red, green and blue
// up-downs or a hex line ("FF8000" or "#ff8000"); a preview shows the new colour beside the
// start colour (a click on the start colour takes it back). OK (or Return) answers the
// colour; Cancel, Escape, closing the window and the end of the program's run answer the
// start colour. "Zu eigenen Farben hinzufügen" puts the current colour into the marked
// custom slot and marks the next one (after the last, the first); a click on a custom
// slot takes its colour and marks that slot. The custom colours and the mark are kept
// between calls for the life of the process, whichever way a call ended. The caller's
// current parent and graphic target are current again when it returns.
//
//   int c = vxchoosecolor(0xFF8000, "Hintergrundfarbe");
#pragma once

// Colours are 0x00RRGGBB; the start colour is shown without its top byte and answered as
// given when the user cancels. The title may be null or empty: "Farbe wählen".
int vxchoosecolor(int colour, const char* title);
// The same, telling OK from the rest: true with *answer the chosen colour when the user
// pressed OK (or Return); false with *answer the start colour on Cancel, Escape, closing,
// the end of the run, or a window that could not open.
bool vxchoosecolor_ok(int colour, const char* title, int* answer);
