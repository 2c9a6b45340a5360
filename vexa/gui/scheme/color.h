// The colour scheme: eleven colours 0x00RRGGBB that every widget draws with.
#pragma once

enum vxcolor_index {
    vxcolor_grey = 0,
    vxcolor_light = 1,
    vxcolor_dark = 2,
    vxcolor_white = 3,
    vxcolor_black = 4,
    vxcolor_textsel = 5,
    vxcolor_text = 6,
    vxcolor_textgrey = 7,
    vxcolor_darkc0 = 8,
    vxcolor_blue = 9,
    vxcolor_verylight = 10,
    vxcolor_count = 11,
};

// A colour of the scheme (filled on first use); -1 for an index outside 0-10.
int vxcolor_get(int index);
// Sets one colour (filled on first use first). Grey also sets light, dark and darkc0 from
// it; textsel cannot be set; other indexes are ignored.
void vxcolor_set(int index, int colour);
// Fills the scheme from the platform's system colours and the defaults.
void vxcolor_init();
// Copies the scheme into the saved table; vxcolor_saved reads it (-1 outside 0-10).
void vxcolor_save();
int vxcolor_saved(int index);
