// Steps the dialogs share.
#include "vexa/gui/dialogs/dialog_internal.h"

#include "vexa/gui/element/element.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstring>

void vxdialog_copyout(char* out, size_t room, const std::string& text)
{
    if (!out || room == 0)
        return;
    size_t n = std::min(text.size(), room - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

std::string vxdialog_vformat(size_t limit, const char* fmt, va_list ap)
{
    std::string text = vxelem_vformat(fmt, ap);
    if (limit > 0 && text.size() > limit - 1)
        text.resize(limit - 1);
    return text;
}

std::string vxdialog_format(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    return text;
}

bool vxdialog_openbox(vxWindow* w, const std::string& options, const char* const* icon, const char* text,
                      int textFont, int textWidth)
{
    if (!w->openText(options.c_str()))
        return false;
    if (icon)
        w->currentPage->drawXpm(10, 10, icon);
    int windowFont = w->head.fontId;
    w->head.fontId = textFont;
    w->drawTextBox(50, 10, textWidth, w->getHeight() - 60, 0, text);
    w->head.fontId = windowFont;
    return true;
}
