// vxStatusBar: the row of up to 10 fields of text or progress at the bottom of a window's
// pixel map. It is no element: a vxWindow embeds one and copies its strip to the screen.
//
//   win.statusBar.setFields("60,40", win.pxmap, y, height, vxcolor_get(vxcolor_grey));
//   win.statusBar.fields[0].text = "Bereit";
//   win.statusBar.fields[1].progress = 30;        // per cent, shown while the text is empty
//   win.statusBar.paint();                        // into the pixel map only
#pragma once

#include <string>

struct vxpxmap;

constexpr int vxstatus_maxfields = 10;

struct vxStatusField {
    std::string text;
    int progress = 0;   // per cent
    int width = 0;      // per cent of the bar's width
};

struct vxStatusBar {
    vxStatusField fields[vxstatus_maxfields];
    int count = 0;
    int width = 0, height = 0;
    int y = 0;                    // top of the bar in the pixel map
    vxpxmap* pxmap = nullptr;
    int font = -2;
    int background = 0;
    int textColor = 0;

    vxStatusBar() { reset(); }

    // No fields, the default element font, black text.
    void reset();
    // The fields from a layout of comma-separated widths in per cent of the bar (at most
    // 10 fields; later numbers are ignored); "*" is what the fields before it left. Each
    // field starts empty, with progress 0. The bar spans the pixel map's width.
    void setFields(const char* layout, vxpxmap* pm, int y, int height, int background);
    // Draws the bar into the pixel map (the owner copies it to the screen).
    void paint();
    // A field's width in pixels.
    int fieldWidth(int index) const;
};
