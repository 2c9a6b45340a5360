// The game with the real menu and the real options dialog under a scenario, for the
// dialog's whole-program tests. Its own steps act on the open dialog's page:
//   otab N                the tab bar set to N, as by a click
//   olist NAME LINE       the list's line LINE chosen
//   opress NAME           the button (or link) NAME pressed
//   oclose                Escape in the dialog
//   ostate LABEL          LABEL_tab, _sound1 (SoundSet of role 1), _sounds (sounds played:
//                         slot:bytes ...), _has_about (the about page's link and close
//                         button are on the page), _stick (the stick's mount point),
//                         _ejects, _boxes, _restart into the report
#include "game/shell/boxes.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/menu/menu.h"
#include "game/shell/options/options.h"
#include "game/shell/options/usbstick.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/volumes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/widgets/tabbar.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

int g_boxes = 0;

void recordBox(const char* text)
{
    ScenarioReport("box" + std::to_string(++g_boxes), text);
}

void state(const std::string& label)
{
    auto put = [&](const char* name, const std::string& value) { ScenarioReport(label + "_" + name, value); };
    put("tab", std::to_string(OptionsTab.load()));
    put("sound1", std::to_string(SoundSet[0].load()));
    std::string sounds;
    for (const vxheadless_sound& s : vxheadless_sounds())
        sounds += std::to_string(s.tag) + ":" + std::to_string(s.length) + " ";
    put("sounds", sounds);
    put("has_about", GamePage->element("liWWW") && GamePage->element("btClose") && !GamePage->element("lbTon1") ? "1" : "0");
    put("stick", UsbStickPath);
    std::string ejects;
    for (const std::string& e : vxheadless_ejects())
        ejects += e + " ";
    put("ejects", ejects);
    put("boxes", std::to_string(g_boxes));
    put("restart", RestartRequested.load() ? "1" : "0");
}

bool steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "otab" && w.size() > 1) {
        GamePage->setValue("tab", std::atoi(w[1].c_str()));
        if (auto* tab = static_cast<vxTabBar*>(GamePage->element("tab")))
            vxevent_post(tab->head.codes[0]);
    } else if (what == "olist" && w.size() > 2) {
        GamePage->setValue(w[1].c_str(), std::atoi(w[2].c_str()));
        if (auto* list = static_cast<vxListBox*>(GamePage->element(w[1].c_str())))
            vxevent_post(list->head.codes[14]);
    } else if (what == "opress" && w.size() > 1) {
        if (auto* button = static_cast<vxButton*>(GamePage->element(w[1].c_str())))
            vxevent_post(button->head.codes[0]);
    } else if (what == "oclose") {
        vxevent_post(vxkey_escape);
    } else if (what == "ostate" && w.size() > 1) {
        state(w[1]);
    } else {
        return false;
    }
    return true;
}

void loadMenu()
{
    LoadMenu();
    SetMessageBoxHook(recordBox);
}

void OptionsHelperMain()
{
    SetScenarioSteps(steps);
    SetScenarioMenu(loadMenu, HandleMenuEvent);
    SetMenuFrameFunctions(MenuTick, DrawMenu, StepAvatarEffect);
    SetOptionsDialog(RunOptionsDialog);
    RunScenario(EditionD1);
}

} // namespace

VXPROGRAM_MAIN(OptionsHelperMain);
