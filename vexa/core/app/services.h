// Services of other modules that the entry and the pump call. Each is defined by
// its own module.
#pragma once

bool vxllgui_init();          // platform start: child table cleared
void vxllgui_soundstop();     // stop the sound that plays
void vxllgui_processpoll();   // deliver child output and ends
void vxllgui_tmpcleanup();    // remove the temporary files
void vxfont_loadbuiltins();   // register the eleven built-in fonts
