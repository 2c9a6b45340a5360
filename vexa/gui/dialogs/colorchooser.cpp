// The colour chooser's window and its modal loop.
#include "vexa/gui/dialogs/colorchooser.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/gui/dialogs/colorchooser_internal.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/widgets/linecore.h"
#include "vexa/gui/widgets/updown.h"
#include "vexa/gui/window/window.h"

#include <algorithm>

namespace {

// Which control the current colour came from: it keeps the text being typed there.
enum Source { from_red = 0, from_green = 1, from_blue = 2, from_hex, from_other };

// State of one chooser run, kept on vxchoosecolor_ok's stack and handed to on_code as its data.
// keys is declared before w, so the window is destroyed first and the record stays alive as long
// as the window's handler can use it. start is the caller's colour as given; colour always holds
// only its low 24 bits, because show masks it.
struct Chooser {
    vxDialogKeys keys;
    vxWindow w;
    vxUpDownControl rgb[3];
    vxLineInput hex;
    vxButton add, ok, cancel;
    int start = 0;
    int colour = 0;
    bool done = false;   // the answer is taken: codes of the closing controls are not heeded
};

// The outer frame, two pixels out, is black when marked and otherwise the window background, which
// erases an old mark. The inner frame, one pixel out, is black or grey. For a swatch at (12, 28)
// the outer frame is 24 x 20 at (10, 26).
void draw_swatch(Chooser& c, int x, int y, int colour, bool marked)
{
    c.w.drawRect(x - 2, y - 2, vxcolorchooser_swatchw + 4, vxcolorchooser_swatchh + 4, marked ? 0 : c.w.windowBg);
    c.w.drawRect(x - 1, y - 1, vxcolorchooser_swatchw + 2, vxcolorchooser_swatchh + 2, marked ? 0 : 0x808080);
    c.w.fillRect(x, y, vxcolorchooser_swatchw, vxcolorchooser_swatchh, colour);
}

// Index i goes to column i % 8 and row i / 8: i = 10 is drawn at (gridx + 48, gridy + 20). A
// marked value of -1 marks no swatch.
void draw_grid(Chooser& c, int gridx, int gridy, const int* colours, int count, int marked)
{
    for (int i = 0; i < count; i++)
        draw_swatch(c, gridx + i % vxcolorchooser_columns * vxcolorchooser_cellw,
                    gridy + i / vxcolorchooser_columns * vxcolorchooser_cellh, colours[i], i == marked);
}

// The mark goes on the slot that the next "add" will write.
void draw_customs(Chooser& c)
{
    const vxColorCustoms& customs = vxcolorchooser_customs();
    draw_grid(c, vxcolorchooser_customx, vxcolorchooser_customy, customs.colours, vxcolorchooser_customcount,
              customs.next);
}

// One frame surrounds both previews, which are why it is twice the preview width: startx lies just
// right of the new colour. The start colour is masked here only for display.
void draw_preview(Chooser& c)
{
    c.w.drawRect(vxcolorchooser_previewx - 1, vxcolorchooser_previewy - 1, 2 * vxcolorchooser_previeww + 2,
                 vxcolorchooser_previewh + 2, 0);
    c.w.fillRect(vxcolorchooser_previewx, vxcolorchooser_previewy, vxcolorchooser_previeww, vxcolorchooser_previewh,
                 c.colour);
    c.w.fillRect(vxcolorchooser_startx, vxcolorchooser_previewy, vxcolorchooser_previeww, vxcolorchooser_previewh,
                 c.start & 0xFFFFFF);
}

// The colour becomes current: the previews and every control but the one it came from
// show it.
void show(Chooser& c, int colour, Source source)
{
    // Component i sits at bit 16 - 8 * i, so red is at 16, green at 8 and blue at 0. For example,
    // 0xFF8000 gives the up-downs 255, 128 and 0.
    c.colour = colour & 0xFFFFFF;
    for (int i = 0; i < 3; i++)
        if (source != i)
            c.rgb[i].setValue(c.colour >> (16 - 8 * i) & 0xFF);
    if (source != from_hex)
        c.hex.setText(vxcolorchooser_hex(c.colour).c_str());
    draw_preview(c);
}

// An up-down's value, limited to a colour component while its text is still typed.
void take_component(Chooser& c, int i)
{
    int value = std::clamp(c.rgb[i].getValue(), 0, 255);
    int shift = 16 - 8 * i;
    // Clears the component's byte and puts the value in its place. For example, colour 0x123456
    // with i = 1 and value 0xAB becomes 0x12AB56.
    show(c, (c.colour & ~(0xFF << shift)) | value << shift, Source(i));
}

void add_custom(Chooser& c)
{
    vxColorCustoms& customs = vxcolorchooser_customs();
    // Writes the marked slot and then moves the mark on in a cycle: after slot 15 comes slot 0.
    customs.colours[customs.next] = c.colour;
    customs.next = (customs.next + 1) % vxcolorchooser_customcount;
    draw_customs(c);
}

void click(Chooser& c, int x, int y)
{
    vxColorCustoms& customs = vxcolorchooser_customs();
    // The custom grid has 16 / 8 = 2 rows. The basic grid is tested first and then the custom
    // grid. A press outside both grids and outside the start preview changes nothing.
    int basic = vxcolorchooser_hit(vxcolorchooser_basicx, vxcolorchooser_basicy, vxcolorchooser_basicrows, x, y);
    int custom = vxcolorchooser_hit(vxcolorchooser_customx, vxcolorchooser_customy,
                                    vxcolorchooser_customcount / vxcolorchooser_columns, x, y);
    if (basic >= 0) {
        show(c, vxcolorchooser_basic[basic], from_other);
    } else if (custom >= 0) {
        // Picking a custom slot also moves the mark there, so the next "add" overwrites that slot.
        customs.next = custom;
        draw_customs(c);
        show(c, customs.colours[custom], from_other);
    } else if (x >= vxcolorchooser_startx && x < vxcolorchooser_startx + vxcolorchooser_previeww &&
               y >= vxcolorchooser_previewy && y < vxcolorchooser_previewy + vxcolorchooser_previewh) {
        show(c, c.start, from_other);
    }
}

// The page's presses and the fields' codes act at once, while the press's point and the
// other fields' values are those of the moment.
intptr_t on_code(void* data, int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                 intptr_t)
{
    Chooser& c = *static_cast<Chooser*>(data);
    if (c.done)
        return 0;
    const int* page = c.w.currentPage->head.codes;
    // The second press of a double click arrives as leftdouble, and it is treated as a press of
    // its own.
    if (code == page[vxviewcode_leftdown] || code == page[vxviewcode_leftdouble]) {
        click(c, int(a1), int(a2));
    } else if (code == c.hex.head.codes[vxline_changecode]) {
        // The change code comes with every edit. Only a full, parseable text changes the colour,
        // and from_hex leaves the typed text as it is.
        int typed = 0;
        if (vxcolorchooser_parsehex(c.hex.getText(), &typed))
            show(c, typed, from_hex);
    } else if (code == c.hex.head.codes[0]) {
        show(c, c.colour, from_other);   // editing ended: bad text gives way to the colour
    } else if (code == c.add.head.codes[0]) {
        add_custom(c);
    }
    // This is a separate check rather than part of the chain above. For each up-down, both its
    // main code and its change code take the component's value.
    for (int i = 0; i < 3; i++)
        if (code == c.rgb[i].head.codes[0] || code == c.rgb[i].head.codes[vxline_changecode])
            take_component(c, i);
    return 0;
}

bool open(Chooser& c, const char* title)
{
    int font = vxgui_defaultfont();
    // Without a title the window is named "Farbe wählen". The title is quoted so that it goes into
    // the option string as one word.
    std::string t = vxcfgstr_quote(title && title[0] ? title : "Farbe w\344hlen");  // "Farbe wählen"
    if (!c.w.open("%s,%s,xs=%d,ys=%d,NoSysMenu,noquit,modal,fontid=%d,noresize,nosizemenu,nostandardview",
                  t.c_str(), vxdialog_place(vxcolorchooser_width, vxcolorchooser_height).c_str(),
                  vxcolorchooser_width, vxcolorchooser_height, font))
        return false;
    static const char* const names[3] = {"Rot", "Gr\374n", "Blau"};  // "Grün"
    for (int i = 0; i < 3; i++) {
        int y = vxcolorchooser_fieldy + i * vxcolorchooser_fieldstep;
        c.w.drawText(vxcolorchooser_previewx, y + 4, 0, names[i]);
        c.rgb[i].open("x=%d,y=%d,xs=%d,min=0,max=255,maxlen=3,fontid=%d", vxcolorchooser_fieldx, y,
                      vxcolorchooser_fieldw, font);
    }
    c.w.drawText(vxcolorchooser_previewx, vxcolorchooser_hexy + 4, 0, "Hex");
    c.hex.open("x=%d,y=%d,xs=%d,maxlen=7,fontid=%d", vxcolorchooser_fieldx, vxcolorchooser_hexy,
               vxcolorchooser_fieldw, font);
    c.add.open("Zu eigenen Farben hinzuf\374gen,x=%d,y=%d,xs=%d,fontid=%d", vxcolorchooser_addx, vxcolorchooser_addy,
               vxcolorchooser_addw, font);
    c.ok.open("OK,x=%d,y=%d,xs=%d,ys=%d,default,fontid=%d", vxcolorchooser_okx, vxcolorchooser_buttony,
              vxcolorchooser_buttonw, vxcolorchooser_buttonh, font);
    c.cancel.open("Abbrechen,x=%d,y=%d,xs=%d,ys=%d,fontid=%d", vxcolorchooser_cancelx, vxcolorchooser_buttony,
                  vxcolorchooser_buttonw, vxcolorchooser_buttonh, font);
    c.w.drawText(vxcolorchooser_basicx, vxcolorchooser_basicy - 20, 0, "Grundfarben");
    c.w.drawText(vxcolorchooser_customx, vxcolorchooser_customy - 20, 0, "Eigene Farben");
    c.w.drawText(vxcolorchooser_previewx, vxcolorchooser_previewy - 20, 0, "Neu");
    c.w.drawText(vxcolorchooser_startx, vxcolorchooser_previewy - 20, 0, "Alt");
    draw_grid(c, vxcolorchooser_basicx, vxcolorchooser_basicy, vxcolorchooser_basic,
              vxcolorchooser_columns * vxcolorchooser_basicrows, -1);
    draw_customs(c);
    show(c, c.start, from_other);
    // Presses on the page reach on_code through the page handler; the fields' codes reach it
    // through their own callbacks. OK and Cancel get no callback: their codes are read by the wait
    // loop in vxchoosecolor_ok.
    c.w.currentPage->setHandler(on_code, &c);
    for (vxElementHeader* h : {&c.rgb[0].head, &c.rgb[1].head, &c.rgb[2].head, &c.hex.head, &c.add.head}) {
        h->userCallback = on_code;
        h->userData = &c;
    }
    // Return presses whichever of OK, Cancel or "add" has the focus, and OK when none has it.
    // Escape presses Cancel.
    c.keys.buttons = {&c.ok, &c.cancel, &c.add};
    c.keys.byDefault = &c.ok;
    c.keys.cancel = &c.cancel;
    vxdialog_keys(&c.w, &c.keys);
    c.w.redraw();
    c.hex.setFocus();
    return true;
}

} // namespace

int vxchoosecolor(int colour, const char* title)
{
    // The answer is filled before the call, so a cancelled choice returns the start colour.
    int answer = colour;
    vxchoosecolor_ok(colour, title, &answer);
    return answer;
}

bool vxchoosecolor_ok(int colour, const char* title, int* answer)
{
    *answer = colour;
    // The order of declarations sets the teardown. c, with its window, is destroyed first. Then
    // scope brings back the caller's parent and graphic target. Last, input drops what is left of
    // the answering input, once the window is gone.
    vxDialogInput input;
    vxDialogScope scope;
    Chooser c;
    c.start = colour;
    if (!open(c, title))
        return false;
    bool ok = false;
    while (vxrunning()) {
        int code = vxevent_wait();
        // A code of 0 ends the loop, and so do Cancel (which Escape also produces) and the
        // window's own code. Any other code is passed over here; the callbacks have already acted
        // on it.
        if (code == 0 || code == c.cancel.head.codes[0] || code == c.w.head.codes[0])
            break;
        if (code == c.ok.head.codes[0]) {
            *answer = c.colour;
            ok = true;
            break;
        }
    }
    // Set before c is destroyed, so that on_code ignores any code that still comes in while the
    // controls close.
    c.done = true;
    return ok;
}
