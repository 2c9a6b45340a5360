// Prints where the report tools' controls lie in their windows, from their pages laid out
// on the headless backend, for the X server script that clicks them: one line
// "<tool> <element> <x> <y>" per control (its middle, in client coordinates).
//   report_layout <crash address> <bug address>
#include "tools/reports/bug/bugreport.h"
#include "tools/reports/crash/crashreport.h"

#include "vexa/core/app/entry.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <string>

namespace {

void printPlaces(const char* tool, const char* windowOptions, const std::string& pageText,
                 std::initializer_list<const char*> names)
{
    vxWindow window;
    vxGUIScript page;
    if (!window.openText(windowOptions))
        return;
    page.show(pageText.c_str());
    for (const char* name : names) {
        int i = page.findElement(name);
        if (i < 0 || !page.elements[size_t(i)].cls)
            continue;
        const vxGUIScriptElement& e = page.elements[size_t(i)];
        const vxElementHeader* h = e.cls->header(e.widget);
        std::printf("%s %s %d %d\n", tool, name, h->geometry.x + h->geometry.xs / 2, h->geometry.y + h->geometry.ys / 2);
    }
    page.destroyPage();
    window.close();
}

void reportLayout()
{
    if (vxargcount() < 3)
        return;
    vxgui_init();
    printPlaces("crash", CrashReportWindowOptions, CrashReportPageText(vxargvector()[1]),
                {"liMail", "btMail", "btSave", "ed"});
    printPlaces("bug", BugReportWindowOptions, BugReportPageText(vxargvector()[2]),
                {"liName", "liMail", "edFehler", "btSave", "btMail"});
    std::fflush(stdout);
}

} // namespace

VXPROGRAM_MAIN(reportLayout);
