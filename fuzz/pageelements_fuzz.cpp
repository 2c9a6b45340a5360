// One element class a page makes (the first byte picks it), opened from the rest of the
// input as its option text inside a page (the input's '>' doubled, so that it stays in its
// tag) in a headless window, then asked and changed through the page's operations. Checks
// that the element's geometry stays within the bounds of geometry and the pen within its
// own. Option texts are short: an input is cut at 4 KB, as libFuzzer's default length.
#include "fuzz_gui.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

const char* const types[] = {"button",   "switchbutton", "checkbox", "slide",    "lineinput",
                             "updowncontrol", "combobox", "listbox", "editor",   "rtfeditor",
                             "terminal", "progressbar",  "tabbar",   "view",     "link"};

bool outside(int64_t v)
{
    return v < -(int64_t(1) << 28) || v > (int64_t(1) << 28);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char* type = types[data[0] % std::size(types)];
    std::string options(reinterpret_cast<const char*>(data) + 1, std::min<size_t>(size - 1, 4096));
    options.resize(std::strlen(options.c_str()));
    std::string doubled;
    for (char c : options) {
        doubled += c;
        if (c == '>')
            doubled += '>';
    }
    std::string text = std::string("<") + type + "=" + type + "," + doubled + ">";

    fuzzgui::window();
    {
        vxGUIScript page;
        int y = page.show(text.c_str());
        if (outside(y) || outside(page.x))
            std::abort();
        for (const vxGUIScriptElement& e : page.elements) {
            if (!e.inUse || !e.cls || !e.widget)
                continue;
            const vxElementHeader* h = e.cls->header(e.widget);
            const vxGeometry& g = h->geometry;
            if (outside(g.x) || outside(g.y) || outside(g.xs) || outside(g.ys))
                std::abort();
            const char* name = e.name.c_str();
            std::string got;
            page.getText(name, &got);
            page.getValue(name);
            page.setValue(name, -7);
            page.setText(name, "%s 50%%\n<>");
            page.addLine(name, "eine Zeile");
            page.repaint(name);
            page.grey(name);
            page.ungrey(name);
            page.clear(name);
        }
    }
    vxcurwin_reset();
    return 0;
}
