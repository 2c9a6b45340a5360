// Steps the dialogs share.
#include "vexa/gui/dialogs/dialog_internal.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstring>

void vxdialog_copyout(char* out, size_t room, const std::string& text)
{
    // The room == 0 check also keeps room - 1 from wrapping. For example, room 4 with "hello"
    // writes "hel" and a zero.
    if (!out || room == 0)
        return;
    size_t n = std::min(text.size(), room - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

std::string vxdialog_vformat(size_t limit, const char* fmt, va_list ap)
{
    std::string text = vxelem_vformat(fmt, ap);
    // A limit of 0 leaves the text whole, as the file dialog's option text does. A limit of 1000
    // keeps at most 999 bytes.
    if (limit > 0 && text.size() > limit - 1)
        text.resize(limit - 1);
    return text;
}

std::string vxdialog_place(int width, int height)
{
    int owner = vxllgui_mainwindow();
    vxplat_rect r;
    if (!owner || !vxplat_window_rect(owner, &r))
        return "x=50%,y=50%";
    vxplat_display d;
    vxplat_display_get(&d);
    int l, t, rt, b;
    vxplat_window_insets(vxws_caption, &l, &t, &rt, &b);
    // The outer size is the client size plus the caption window's frame insets. The box is centred
    // over the main window: for a main window at x = 100 that is 800 wide and a box 430 wide
    // outside, x = 100 + 185 = 285.
    int ow = width + l + rt, oh = height + t + b;
    int x = r.x + (r.w - ow) / 2, y = r.y + (r.h - oh) / 2;
    // std::max keeps the upper bound at or above the lower bound when the box is wider or taller
    // than the work area, as std::clamp requires. The box then sits at the work area's left or top
    // edge.
    x = std::clamp(x, d.work.x, std::max(d.work.x, d.work.x + d.work.w - ow));
    y = std::clamp(y, d.work.y, std::max(d.work.y, d.work.y + d.work.h - oh));
    return "x=" + std::to_string(x) + ",y=" + std::to_string(y);
}

bool vxdialog_openbox(vxWindow* w, const char* title, int width, int height, int font, const char* const* icon,
                      const char* text, int textFont, int textWidth)
{
    if (!w->open("%s,%s,xs=%d,ys=%d,NoSysMenu,noquit,modal,fontid=%d,noresize,nostandardview", title,
                 vxdialog_place(width, height).c_str(), width, height, font))
        return false;
    if (icon)
        w->currentPage->drawXpm(10, 10, icon);
    // The text is drawn in the font it was measured in, and then the window's own font is restored
    // for the elements opened later.
    int windowFont = w->head.fontId;
    w->head.fontId = textFont;
    w->drawTextBox(50, 10, textWidth, w->getHeight() - 60, 0, text);
    w->head.fontId = windowFont;
    return true;
}

namespace {

// The box window's handler: its codes go to the queue, Return and Escape as a button's.
intptr_t dialog_key(void* data, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                    intptr_t)
{
    const auto* k = static_cast<const vxDialogKeys*>(data);
    vxButton* pressed = nullptr;
    if (code == vxkey_return) {
        pressed = k->byDefault;
        // A focused button wins over the default one. If several buttons report focus, the last of
        // them in the list wins.
        for (vxButton* b : k->buttons)
            if (b->head.focused)
                pressed = b;
    } else if (code == vxkey_escape) {
        pressed = k->cancel;
    }
    // A key that was turned into a press is posted as the button's main code, so the waiting loops
    // see it as that button. Every other code is posted unchanged.
    vxevent_post(pressed ? pressed->head.codes[0] : code);
    return 0;
}

} // namespace

void vxdialog_keys(vxWindow* w, vxDialogKeys* keys)
{
    w->head.userCallback = dialog_key;   // the window's own codes only: the page's stay as they are
    w->head.userData = keys;
}
