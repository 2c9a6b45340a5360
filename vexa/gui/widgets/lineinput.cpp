// The line input.
#include "vexa/gui/widgets/lineinput.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/font/font.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"

#include <cstdlib>
#include <cstring>

namespace {

// The header is built with this object's address, so its self pointer leads back to the
// vxLineInput that embeds it.
vxLineInput* self(vxElementHeader* h)
{
    return static_cast<vxLineInput*>(h->self);
}

void lineinput_place(vxElementHeader* h)
{
    // Centres the font in the field: a height of 24 with a 16-pixel font gives a text top of 4.
    self(h)->line.textTop = (h->geometry.ys - vxfont_height(h->fontId)) / 2;
}

void lineinput_close(vxElementHeader* h)
{
    self(h)->close();
}

void lineinput_paint(vxElementHeader* h)
{
    vxLineCore* c = &self(h)->line;
    vxline_paintfield(c);
    vxline_painttext(c);
    vxelem_invalidate(h);
}

// Left press and double click are taken here, not by the shared handler; the press gets x from the
// element's left edge, and a greyed field ignores it.
intptr_t lineinput_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    vxLineCore* c = &self(h)->line;
    if (code == vxev_leftdown) {
        if (!h->greyed)
            vxline_press(c, (int)a.a1 - h->geometry.x);
        return 0;
    }
    if (code == vxev_leftdouble) {
        vxline_double(c);
        return 0;
    }
    return vxline_event(c, code, a);
}

constexpr vxelem_ops lineinput_ops = {"lineinput", lineinput_event, lineinput_paint};
// A drag measures from 4 pixels left of the pointer, as the press does.
constexpr vxLineStyle lineinput_style = {4, nullptr, lineinput_place, lineinput_close};

} // namespace

vxLineInput::vxLineInput() : head(&lineinput_ops, this), line(&head, &lineinput_style)
{
    reset();
}

vxLineInput::vxLineInput(const char* fmt, ...) : head(&lineinput_ops, this), line(&head, &lineinput_style)
{
    reset();
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    openText(text.c_str());
}

// A border of 1 makes vxline_paintfield draw the sunken frame.
void vxLineInput::reset()
{
    vxelem_reset(&head);
    head.border = 1;
    vxline_reset(&line, false);
}

VXELEM_OPEN(vxLineInput)

bool vxLineInput::openText(const char* text)
{
    // Closing first lets a second open start again from the defaults.
    close();
    head.bgColor = vxcolor_get(vxcolor_white);
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    vxLineInputAttr attr;
    // The reset maximum of 1000 stays when the words give no "maxlen=".
    attr.maxLen = line.maxLength;
    vxcfgstr_lineinput(o.words.v, o.start, &attr);
    line.maxLength = attr.maxLen;
    vxline_settext(&line, attr.defaultText.c_str());
    line.rightAlign = attr.rightAlign;
    line.keepFocus = attr.keepFocus;
    line.password = attr.password;
    // Without a height the field is the font's height + 8, so a 16-pixel font gives 24.
    vxgeom_defaultys(&head.geometry, vxfont_height(head.fontId) + 8);
    vxgeom_compute(&head.geometry);
    // The guard tells whether the element still exists after attach, whose callbacks may close or
    // free it.
    vxelem_guard g(&head);
    attach(true, true, true, false, false);   // a line input always takes the key focus
    if (!g.alive())
        return false;
    lineinput_place(&head);
    vxline_clamp(&line);
    paint();
    return true;
}

void vxLineInput::close()
{
    if (!head.isOpen)
        return;
    vxtimer_remove(&head, vxline_blinkkey);
    detach();
    reset();
}

void vxLineInput::setText(const char* text)
{
    vxline_settext(&line, text);
    paint();
}

void vxLineInput::setTextf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    setText(text.c_str());
}

void vxLineInput::setInt(int value)
{
    setTextf("%d", value);
}

double vxLineInput::getNumber() const
{
    // strtod skips leading blanks and stops at the first character that cannot continue the
    // number, so "12abc" gives 12.
    return std::strtod(line.text, nullptr);
}

void vxLineInput::clear()
{
    vxline_settext(&line, "");
    line.first = 0;
    line.cursor = 0;
    // The scroll and cursor are set to 0 by hand; the clamp then recomputes the cursor x.
    vxline_clamp(&line);
    paint();
}
