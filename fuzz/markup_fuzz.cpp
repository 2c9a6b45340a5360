// Builds the input as a mark-up page in a headless window opened once (elements, views and
// their standard view, pictures, tables, every tag), asks the page about its elements and
// changes them, then shows a small page in its place (the first page's elements go).
// Checks that the pen stays within its bounds and the element table grows by 100s. An
// input is cut at 4 KB, as libFuzzer's default length: a page's cost grows with its size.
#include "fuzz_gui.h"
#include "vexa/gui/markup/page.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgui::window();
    std::string text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096));
    {
        vxGUIScript page;
        for (int round = 0; round < 2; round++) {
            int y = page.show(round == 0 ? text.c_str() : "<button=b,B><table=t>a,#edit\n</table>");
            if (y < -(1 << 26) || y > (1 << 26) || page.x < -(1 << 26) || page.x > (1 << 26))
                std::abort();
            if (page.elements.size() % 100 != 0)
                std::abort();
            std::string name;
            for (const vxGUIScriptElement& e : page.elements) {
                if (!e.inUse)
                    continue;
                page.getText(e.name.c_str(), &name);
                page.getValue(e.name.c_str());
                page.grey(e.name.c_str());
                page.repaint(e.name.c_str());
                page.addLine(e.name.c_str(), "50%% %s");
                page.setValue(e.name.c_str(), 3);
                page.setText(e.name.c_str(), "%s 50%%\n\x1b[2J");
                page.clear(e.name.c_str());
            }
        }
    }
    vxcurwin_reset();
    return 0;
}
