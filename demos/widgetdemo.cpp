// The widgets that the other demos do not show, on three tabs. "Knöpfe": push buttons that
// open the message, question and input boxes and the colour chooser, two check boxes, a
// switch, a combo box and an up-down field. "Seite": a mark-up page with fonts, colours, a
// rule, a table and a button of its own. "Terminal": a terminal that runs "ls -l /" and
// shows its output. It prints what the user did ("tab 2", "button Frage", "answer 1",
// "check Ton 0", "switch 1", "combo Grün", "updown 55", "colour ff8000", "page button",
// "program ended 0"). Escape, the close box or VEXA_DEMO_SECONDS end it.
#include "demos/demo.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/colorchooser.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/terminal/terminal.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/switchbutton.h"
#include "vexa/gui/widgets/tabbar.h"
#include "vexa/gui/widgets/updown.h"
#include "vexa/gui/window/window.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int width = 480, height = 330, top = 34;

// One line of what happened, at once (a script reads it).
void say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void say(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vprintf(fmt, ap);
    va_end(ap);
    std::printf("\n");
    std::fflush(stdout);
}

// The first tab: buttons, check boxes, a switch, a combo box and an up-down field.
struct Controls {
    vxButton message, question, input, colour;
    vxCheckBox sound, music;
    vxSwitchButton light;
    vxComboBox combo;
    vxUpDownControl number;
    int chosen = 0xFF8000;

    Controls()
    {
        message.open("Meldung,x=20,y=%d,xs=120,ys=28", top + 16);
        question.open("Frage,x=20,y=%d,xs=120,ys=28", top + 56);
        input.open("Eingabe,x=20,y=%d,xs=120,ys=28", top + 96);
        colour.open("Farbe,x=20,y=%d,xs=120,ys=28", top + 136);
        sound.open("Ton an,x=180,y=%d,checked", top + 20);
        music.open("Musik an,x=180,y=%d", top + 46);
        light.open("Licht,x=180,y=%d,xs=100,ys=28", top + 80);
        combo.open("x=180,y=%d,xs=140,entries=Rot|Gr\374n|Blau,start=1", top + 124);
        number.open("x=180,y=%d,xs=80,min=0,max=100,step=5,start=50", top + 164);
    }

    // True when the code was one of this tab's.
    bool handle(int code)
    {
        if (code == message.head.codes[0]) {
            say("button %s", "Meldung");
            vxmessage("Eine Meldung. OK oder Return schlie\337t sie.");  // "Eine Meldung. OK oder Return schließt sie."
        } else if (code == question.head.codes[0]) {
            say("button %s", "Frage");
            bool yes = vxaskjanein("Weiter?");
            say("answer %d", yes ? 1 : 0);
        } else if (code == input.head.codes[0]) {
            say("button %s", "Eingabe");
            std::string name;
            bool ok = vxinputbox_text(&name, "Wie hei\337t du?");  // "Wie heißt du?"
            say("input %s", ok ? name.c_str() : "-");
        } else if (code == colour.head.codes[0]) {
            say("button %s", "Farbe");
            chosen = vxchoosecolor(chosen, "Farbe w\344hlen");  // "Farbe wählen"
            say("colour %06x", chosen & 0xFFFFFF);
        } else if (code == sound.head.codes[0]) {
            say("check Ton %d", sound.isChecked() ? 1 : 0);
        } else if (code == music.head.codes[0]) {
            say("check Musik %d", music.isChecked() ? 1 : 0);
        } else if (code == light.head.codes[0]) {
            say("switch %d", light.isOn() ? 1 : 0);
        } else if (code == combo.head.codes[0]) {
            say("combo %s", combo.getText().c_str());
        } else if (code == number.head.codes[0]) {
            say("updown %d", number.getValue());
        } else {
            return false;
        }
        return true;
    }
};

// The second tab: a mark-up page.
struct Page {
    vxGUIScript page;

    Page()
    {
        page.show("<y=44><font=Arial20><b>Eine Seite in Auszeichnungssprache</b><font=Arial16><br><hline>"
                  "W\366rter flie\337en vom linken zum rechten Rand; Tags wechseln <b>Schrift</b>, "
                  "<textcolor=c00000>Farbe<textcolor=000000> und <big>Gr\366\337e</big>.<br><br>"
                  "<table=tabWords,border,x=20>Wort,Stufe\nHaus,1\nStra\337e,2\n</table><br>"
                  "<button=btPage,Ein Knopf der Seite>");
    }

    bool handle(int code)
    {
        if (!page.isElement(code, "btPage"))
            return false;
        say("page button");
        return true;
    }
};

// The third tab: a terminal running a program.
struct Terminal {
    vxTerminal term;

    Terminal()
    {
        term.open("x=8,y=%d,columns=56,lines=16,scrollback", top + 8);
        term.printf("\x1b[32m$ ls -l /\x1b[m\n");
        if (!term.runProgram("ls -l /"))
            term.printf("ls cannot be started\n");
    }

    bool handle(int code)
    {
        if (code != term.head.codes[0])
            return false;
        return true;
    }
};

void DemoMain()
{
    vxgui_init();
    vxWindow win("Elemente,xs=%d,ys=%d,bgcolor=e8e8e8", width, height);
    if (!win.head.isOpen) {
        std::printf("no window\n");
        return;
    }
    vxTabBar tabs;
    tabs.open("x=0,y=4,greystyle,tabs=Kn\366pfe|Seite|Terminal");  // "x=0,y=4,greystyle,tabs=Knöpfe|Seite|Terminal"
    std::unique_ptr<Controls> controls = std::make_unique<Controls>();
    std::unique_ptr<Page> page;
    std::unique_ptr<Terminal> terminal;
    vxdemo_start();
    while (int code = vxevent_wait()) {
        if (code == vxkey_escape || code == win.head.codes[0])
            break;
        if (code == tabs.head.codes[0]) {
            int tab = tabs.active();
            say("tab %d", tab + 1);
            controls.reset();
            page.reset();
            terminal.reset();
            win.select();
            win.fillRect(0, top, width, height - top, 0xE8E8E8);
            if (tab == 0)
                controls = std::make_unique<Controls>();
            else if (tab == 1)
                page = std::make_unique<Page>();
            else
                terminal = std::make_unique<Terminal>();
            win.repaint();
            continue;
        }
        if (controls && controls->handle(code))
            continue;
        if (page && page->handle(code))
            continue;
        if (terminal)
            terminal->handle(code);
    }
    controls.reset();
    page.reset();
    terminal.reset();
    tabs.close();
    win.close();
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
