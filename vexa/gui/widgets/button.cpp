// The push button.
#include "vexa/gui/widgets/button.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

vxButton* self(vxElementHeader* h)
{
    return static_cast<vxButton*>(h->self);
}

int channels_sum(int c)
{
    // The sum of the three colour bytes ranges from 0 to 765. For example, 0x303030 sums to 144,
    // which is below the 384 test in openText.
    return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
}

int lighter(int c, int by)
{
    // Each channel is raised by the same amount and clipped at 255. For example, 0xF0 + 32 gives
    // 255, not 0x110.
    int r = std::min(255, ((c >> 16) & 0xFF) + by);
    int g = std::min(255, ((c >> 8) & 0xFF) + by);
    int b = std::min(255, (c & 0xFF) + by);
    return (r << 16) | (g << 8) | b;
}

void paint_arrow(vxButton* b, const vxButtonPaint& bp)
{
    int colour = bp.greyed ? b->colours.greyTextColor : b->colours.labelColor;
    int p = bp.shift();
    if (b->smallArrow)
        vxdecor_smallarrow(bp.pm, b->label, bp.x + p, bp.y + p, bp.xs, bp.ys, colour);
    else if (b->bigArrow)
        vxdecor_bigarrow(bp.pm, b->label, bp.x + p, bp.y + p, bp.xs, bp.ys, colour);
    else
        vxdecor_arrow(bp.pm, b->label, bp.x + p, bp.y + p, bp.xs, bp.ys, colour);
}

// The picture (its etched look when greyed): 5 pixels from the left beside a label, else
// centred; a tool button's at the top, its label at the bottom.
void paint_image(vxButton* b, const vxButtonPaint& bp)
{
    // The etched copy is used only when it was actually made (it has pixels); otherwise the normal
    // picture is drawn even when greyed.
    vxpxmap* shown = bp.greyed && b->greyedPicture.pixels ? &b->greyedPicture : &b->picture;
    int p = bp.shift();
    // For example, with ys=30, a picture height of 16 and a shift of 0, the top is 7.
    int top = b->toolButton ? p + 2 : p + (bp.ys - b->picture.height) / 2;
    // For example, a 16-pixel picture on a 90-wide button with no label gets left = 37.
    int left = b->label[0] && !b->toolButton ? p + 5 : (bp.xs - b->picture.width) / 2 + p;
    vxpxmap_merge4(bp.pm, shown, bp.x + left, bp.y + top, 0, 0, shown->width, shown->height, vxpc_remap);
}

// The hyperlink look: the label underlined on the parent's background.
void paint_link(vxButton* b, vxElementHeader* h, const vxButtonPaint& bp)
{
    // The whole rectangle is covered with the parent's colour, so no face or frame shows.
    vxpxmap_fillrect(bp.pm, bp.x, bp.y, bp.xs, bp.ys, h->transparentColor);
    int colour = h->hover ? b->colours.highlightColor : h->textColor;
    // The pressed colour overrides the hover colour.
    if (b->pressed)
        colour = b->colours.activeColor;
    if (!b->label[0])
        return;
    int p = bp.shift();
    int lx = bp.x + b->labelX + p, ly = bp.y + b->labelY + p;
    vxtext_draw(bp.pm, h->fontId, lx, ly, colour, bp.greyed, false, -1, std::max(1, bp.xs - b->labelX), -1, b->label,
                b->colours.whiteColor, b->colours.darkColor);
    // The underline sits on the last row of the font height and spans the label's measured width.
    int under = ly + vxfont_height(h->fontId) - 1;
    vxdraw_line(bp.pm, lx, under, lx + vxfont_textwidth(h->fontId, b->label) - 1, under, colour);
}

void button_paint(vxElementHeader* h)
{
    vxButton* b = self(h);
    vxButtonPaint bp = vxbtnpaint_begin(h, &b->pressed, b->flat, b->thinBorder, &b->colours);

    // The hyperlink look skips the face and the frame.
    if (b->linkStyle) {
        paint_link(b, h, bp);
    } else {
        int face = vxbtnpaint_face(bp);
        if (b->arrow) {
            paint_arrow(b, bp);
        } else {
            if (b->hasImage)
                paint_image(b, bp);
            vxbtnpaint_caption(bp, h->fontId, b->label, b->labelX, b->labelY, b->colours.labelColor);
        }
        // A pressed button's frame is drawn with the white colour instead of the face colour.
        vxbtnpaint_frame(bp, b->pressed ? b->colours.whiteColor : face, b->colours.labelColor);
    }
    if (b->defaultButton)
        vxdecor_frame(bp.pm, 6, false, bp.x - 1, bp.y - 1, bp.xs + 2, bp.ys + 2, b->colours.blackColor, -1, -1, -1);
    vxelem_invalidate(h);
}

// Takes the focus on a click: false when the parent's answer closed or freed the button.
bool focus_on_click(vxElementHeader* h, bool* repaint)
{
    // A button that is already focused, or that never takes key focus, needs no request.
    if (h->focused || h->noKeyFocus)
        return true;
    vxelem_guard g(h);
    bool granted = vxelem_requestfocus(h);
    if (!g.alive())
        return false;
    if (granted) {
        h->focused = true;
        *repaint = true;
    }
    return true;
}

intptr_t press_by_mouse(vxButton* b, vxElementHeader* h)
{
    bool repaint = false;
    // A greyed button only takes the focus on a click; it does not change its pressed state or
    // fire.
    if (h->greyed) {
        // A greyed button does not act, keep-pressed or not; a click still takes the focus.
    } else if (b->keepPressed) {
        if (b->pressed) {
            // A keep-pressed button that is already down stays down and fires againCode.
            if (!vxelem_fire(h, b->againCode))
                return 0;
        } else {
            b->pressed = true;
            // The button is shown down before the main code fires, since the fired code may close
            // it.
            b->paint();
            if (!vxelem_fire(h, 0))
                return 0;
        }
    } else if (!b->pressed) {
        // An ordinary button is only marked pressed here; it fires on release.
        b->pressed = true;
        repaint = true;
    }
    // The press and the focus change share a single repaint.
    if (focus_on_click(h, &repaint) && repaint)
        b->paint();
    return 0;
}

intptr_t button_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    vxButton* b = self(h);
    switch (code) {
    case vxev_close:
        b->close();
        return 0;
    case vxev_resize:
        // The label is placed after the relayout so that it uses the new geometry.
        b->relayout();
        b->placeLabel();
        b->paint();
        return 0;
    case vxev_leftdown:
    case vxev_leftdouble:
        return press_by_mouse(b, h);
    case vxev_leftup:
        if (h->greyed)
            return 0;
        if (b->keepPressed) {
            // A keep-pressed button fires codes[2] on every release and stays down.
            vxelem_fire(h, h->codes[2]);
        } else if (b->pressed) {
            b->pressed = false;
            b->paint();
            vxelem_fire(h, 0);
        }
        return 0;
    case vxev_mousemove:
        if (b->linkStyle && !h->greyed)
            vxllgui_setcursor("hand");
        return 0;
    case vxev_keydown:
        // Return, 13 and space press the button. A button that is already pressed ignores repeated
        // key-downs.
        if (h->greyed || b->pressed || (a.a1 != vxkey_return && a.a1 != 13 && a.a1 != vxkey_space))
            return 0;
        b->pressed = true;
        b->paint();
        // A keep-pressed button fires when the key goes down; an ordinary button fires on key-up.
        if (b->keepPressed)
            vxelem_fire(h, 0);
        return 0;
    case vxev_keyup:
        if (b->pressed && !b->keepPressed) {
            b->pressed = false;
            b->paint();
            vxelem_fire(h, 0);
        }
        return 0;
    case vxev_focusin:
        return b->focusIn();
    case vxev_focusout:
        b->focusOut();
        return 0;
    case vxev_pointerleft:
        if (h->hover || b->pressed) {
            if (b->linkStyle && !h->greyed)
                vxllgui_setcursor("standard");
            // Leaving clears an ordinary button's pressed state, so the following left-up fires
            // nothing.
            if (!b->keepPressed)
                b->pressed = false;
            h->hover = false;
            b->paint();
        }
        return 0;
    case vxev_pointerentered:
        if (!h->hover) {
            h->hover = true;
            b->paint();
            if (b->linkStyle && !h->greyed)
                vxllgui_setcursor("hand");
        }
        return 0;
    case vxev_enable:
        b->enable(true);
        return 0;
    case vxev_disable:
        b->disable();
        return 0;
    default:
        return 0;
    }
}

constexpr vxelem_ops button_ops = {"button", button_event, button_paint};

void copy_bounded(char* out, size_t room, const char* text)
{
    // The copy is cut to room-1 characters and terminated whenever room is above 0; a null text
    // gives an empty string.
    std::snprintf(out, room, "%s", text ? text : "");
}

} // namespace

vxButton::vxButton() : head(&button_ops, this)
{
    reset();
}

VXELEM_OPENCONSTRUCTOR(vxButton)

void vxButton::reset()
{
    resetElement();
    // Pictures are freed only when this button made them.
    if (ownsPictures) {
        vxpxmap_free(&picture);
        vxpxmap_free(&greyedPicture);
    }
    label[0] = 0;
    url[0] = 0;
    hasImage = thinBorder = pressed = false;
    arrow = smallArrow = flat = defaultButton = linkStyle = keepPressed = toolButton = bigArrow = false;
    ownsPictures = false;
    textX = 0;
    // Each reset takes a fresh id, so a reopened button has a new againCode.
    againCode = vxnewid();
}

VXELEM_OPEN(vxButton)

bool vxButton::openWithImage(const char* const* xpm, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    return openWithImageText(xpm, text.c_str());
}

bool vxButton::openWithImageText(const char* const* xpm, const char* text)
{
    close();          // before the lines are set: closing resets the header
    head.xpm = xpm;
    return openText(text);
}

bool vxButton::openText(const char* text)
{
    close();
    head.bgColor = vxcolor_get(vxcolor_grey);
    vxElementOpen o(text);
    // On failure the button is left closed and nothing below runs.
    if (!vxelem_openbegin(&head, &o, true))
        return false;
    copy_bounded(label, sizeof label, o.label);
    char** w = o.words.v;

    vxbtncolours_init(&colours, head.scheme, head.textColor, head.bgColor);
    if (head.bgColor != head.scheme[vxes_grey]) {
        // On a non-scheme background, a dark colour (channel sum below 384) gets a white label
        // unless a text colour was given. The hover colour is 32 lighter; for example, 0x303030
        // gives 0x505050.
        if (channels_sum(head.bgColor) < 384 && !o.textColorGiven)
            colours.labelColor = 0xFFFFFF;
        colours.hoverColor = lighter(head.bgColor, 32);
    }

    vxBtnAttr attr;
    vxcfgstr_btnattr(w, o.start, &attr);
    arrow = attr.arrow, bigArrow = attr.bigArrow, smallArrow = attr.smallArrow, flat = attr.flat;
    defaultButton = attr.defaultButton, thinBorder = attr.thinBorder, linkStyle = attr.linkStyle;
    keepPressed = attr.keepPressed, toolButton = attr.toolButton;

    if (head.xpm && vxpxmap_createfrommem_xpm(&picture, head.xpm)) {
        // The greyed copy is made only when the picture decoded: the face colour is made
        // transparent, then the copy is etched.
        if (vxpxmap_duplicate(&greyedPicture, &picture, -1, -1, -1, -1)) {
            vxpxmap_settranscolor(&greyedPicture, colours.faceColor);
            vxpxmap_etched(&greyedPicture);
        }
        // hasImage is set even when making the greyed copy failed.
        hasImage = ownsPictures = true;
    }

    int lineHeight = vxfont_height(head.fontId), labelWidth = vxfont_textwidth(head.fontId, label);
    if (linkStyle) {
        // A hyperlink takes no key focus, and its default size is the label plus one pixel each
        // way.
        head.noKeyFocus = true;
        vxgeom_defaultys(&head.geometry, lineHeight + 1);
        vxgeom_defaultxs(&head.geometry, labelWidth + 1);
        vxcfgstr_highlightcolor(w, o.start, &colours.highlightColor);
        vxcfgstr_activecolor(w, o.start, &colours.activeColor);
    } else {
        // A plain button's default size is 8 pixels taller and 20 wider than its label.
        vxgeom_defaultys(&head.geometry, lineHeight + 8);
        vxgeom_defaultxs(&head.geometry, labelWidth + 20);
    }
    vxgeom_compute(&head.geometry);

    std::string rest, value;
    vxcfgstr_rest(&rest, w, o.start);
    if (vxcfgstr_getstring(rest.c_str(), "url", &value))
        copy_bounded(url, sizeof url, value.c_str());
    // A textx of 0 is the default, so it keeps the label centred and cannot place it at column 0.
    if (int x = vxcfgstr_getint(rest.c_str(), "textx", 0))
        textX = x;

    // The key-focus flag passed to attach follows noKeyFocus, which is set for hyperlinks.
    attach(true, !head.noKeyFocus, true, false, false);
    placeLabel();
    if (attr.pressed)
        press();
    paint();
    return true;
}

void vxButton::close()
{
    // Closing a closed button does nothing, so the destructor's close after an explicit close has
    // no effect.
    if (!head.isOpen)
        return;
    detach();
    reset();   // frees the pictures it made
}

void vxButton::placeLabel()
{
    if (linkStyle) {
        labelX = labelY = 0;
    } else {
        const vxGeometry& g = head.geometry;
        int lineHeight = vxfont_height(head.fontId);
        // For example, xs=90 with a 40-pixel label gives labelX 25. labelX is never below 4.
        labelX = std::max(4, (g.xs - vxfont_textwidth(head.fontId, label)) / 2);
        // For example, ys=30 with a 14-pixel line gives labelY 7. labelY is never below 1.
        labelY = std::max(1, (g.ys - lineHeight) / 2 - 1);
        if (toolButton)
            labelY = g.ys - 4 - lineHeight;
    }
    // A textx value overrides the x computed above, in every style.
    if (textX)
        labelX = textX;
}

void vxButton::setFocus()
{
    if (head.greyed)
        return;
    vxelem_guard g(&head);
    bool granted = requestFocus();
    if (!g.alive() || !granted)
        return;
    head.focused = true;
    // Scrolling into view may run code that closes the button, so the guard is checked again.
    scrollIntoView();
    if (g.alive())
        paint();
}

void vxButton::press()
{
    // Pressing a button that is already pressed does nothing, not even a repaint.
    if (pressed)
        return;
    pressed = true;
    paint();
}

void vxButton::release()
{
    if (!pressed)
        return;
    pressed = false;
    // Releasing also clears the hover look.
    head.hover = false;
    paint();
}

void vxButton::setText(const char* text)
{
    copy_bounded(label, sizeof label, text);
    placeLabel();
    paint();
}

void vxButton::getText(char* out, size_t room) const
{
    // A null buffer or a zero room writes nothing.
    if (out && room)
        copy_bounded(out, room, label);
}

bool vxButton::contains(int px, int py) const
{
    const vxGeometry& g = head.geometry;
    // The bounds are half-open: the first row and column count, the ones at x+xs and y+ys do not.
    return g.x <= px && px < g.x + g.xs && g.y <= py && py < g.y + g.ys;
}
