// Tab 2: sounds on or off and one sound set per sound role.
#include "game/shell/options/options.h"

#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <string>
#include <vector>

// Each row holds a role number, its label and its wave name; the numbers skip 6 and 8, and
// SoundSet is indexed by number - 1.
const SoundRoleInfo OptionsSoundRoles[7] = {
    {1, "Wort richtig", "right"}, {2, "Wort falsch", "wrong"}, {3, "Level geschafft", "nextlevel"},
    {4, "Klack", "clack"},        {5, "Game over", "gameover"}, {7, "Mauer weg", "wallaway"},
    {9, "Buchstabe verschwindet", "disappear"},
};

namespace {

// A small loudspeaker for the test buttons: 15 x 16 pixels.
const char* const SpeakerXpm[] = {
    "15 16 4 1",
    "  c None",
    ". c #000000",
    "+ c #404040",
    "o c #2060C0",
    "               ",
    "       .       ",
    "      ..    o  ",
    "     .+.     o ",
    "    .++.  o  o ",
    "....+++.   o  o",
    ".++++++. o o  o",
    ".++++++. o o  o",
    ".++++++. o o  o",
    ".++++++. o o  o",
    "....+++.   o  o",
    "    .++.  o  o ",
    "     .+.     o ",
    "      ..    o  ",
    "       .       ",
    "               ",
    nullptr,
};

// The sound-set numbers of each role's list lines 1.. (line 0 is "aus"), by role number.
std::vector<int32_t> g_lines[SoundRoles + 1];

// The edition's role count, clamped to 0..7 so that the loops never read past the seven rows of
// OptionsSoundRoles.
int32_t roleCount()
{
    int32_t n = CurrentOptionsEdition().soundRoles;
    return n < 0 ? 0 : n > 7 ? 7 : n;
}

// SoundOn and the two checkboxes are set together, so exactly one of "an" and "aus" is ticked.
void setSoundOn(bool on)
{
    SoundOn = on;
    GamePage->setValue("cbTonAn", on ? 1 : 0);
    GamePage->setValue("cbTonAus", on ? 0 : 1);
}

// The role's "Play" button closed and opened again as the picture button "Test".
void makeTestButton(const char* role)
{
    std::string name = std::string("bt") + role;
    auto* button = static_cast<vxButton*>(GamePage->element(name.c_str()));
    if (!button)
        return;
    // The old button's place and size are kept before it closes, so that the picture button takes
    // its exact place.
    vxGeometry g = button->head.geometry;
    button->close();
    GameDialogWindow->select();
    button->openWithImage(SpeakerXpm, "Test,x=%d,y=%d,xs=%d,ys=%d", g.x, g.y, g.xs, g.ys);
}

} // namespace

void FillSoundList(const char* role, const char* wave, int32_t setInUse)
{
    int32_t number = 0;
    std::sscanf(role, "Ton%d", &number);
    // A role name outside Ton1..TonSoundRoles fills the list but records no set numbers, and its
    // selection stays at "aus".
    std::vector<int32_t>* lines = number >= 1 && number <= SoundRoles ? &g_lines[number] : nullptr;
    if (lines)
        lines->clear();
    std::string list = std::string("lb") + role;
    GamePage->clear(list.c_str());
    GamePage->addLine(list.c_str(), "aus");
    int32_t selected = 0;
    int32_t n = SoundSets.count;
    for (int32_t i = 0; i < n; i++) {
        const ContentSetRow& set = SoundSets.rows[i];
        std::string file = std::string(ProgramDir) + "/" + set.folder + "/" + wave + ".wav";
        if (!vxfile_exists(file.c_str()))
            continue;
        GamePage->addLine(list.c_str(), vxmarkup_listline(set.name).c_str());
        if (lines)
            lines->push_back(set.number);
        if (setInUse != 0 && set.number == setInUse)
            selected = lines ? int32_t(lines->size()) : 0;
    }
    GamePage->setValue(list.c_str(), selected);
    makeTestButton(role);
}

int32_t SoundListSet(int32_t roleNumber, int32_t line)
{
    if (roleNumber < 1 || roleNumber > SoundRoles || line < 1)
        return 0;
    const std::vector<int32_t>& lines = g_lines[roleNumber];
    return size_t(line) <= lines.size() ? lines[size_t(line - 1)] : 0;
}

void BuildSoundPage(std::string& text)
{
    // Left borders of the first six roles' columns, which all start at the saved y1; the seventh
    // role goes on a new row at border 10.
    static const int Columns[] = {10, 150, 300, 450, 600, 750};
    text += "Ein- oder Ausschalten der Tonmeldungen.";
    text += "\n\n<checkbox=cbTonAn,T\366ne an>\n\n<checkbox=cbTonAus,T\366ne aus>";
    text += "\n\n<hline>\n<yinc=-8><save=y1>";
    int32_t n = roleCount();
    for (int32_t i = 0; i < n; i++) {
        const SoundRoleInfo& r = OptionsSoundRoles[i];
        if (i == 6)
            text += "\n\n\n<save=y2><leftborder=10>";
        else if (i > 0)
            text += "<restore=y1><leftborder=" + std::to_string(Columns[i]) + ">";
        char column[200];
        std::snprintf(column, sizeof column,
                      "%s:\n\n<yinc=-5><listbox=lbTon%d,xs=100,ys=130>\n<button=btTon%d,Play,xs=100>", r.label,
                      int(r.number), int(r.number));
        text += column;
    }
    text += "<leftborder=10>\n";
    // The sounds are loaded here, so that the Play buttons have something to play.
    LoadGameSounds();
}

// Runs after the page is shown: the lists need the page's elements, and ChdirProgramDir comes
// first.
void FillSoundPage()
{
    setSoundOn(SoundOn);
    ChdirProgramDir();
    int32_t n = roleCount();
    for (int32_t i = 0; i < n; i++) {
        const SoundRoleInfo& r = OptionsSoundRoles[i];
        char role[8];
        std::snprintf(role, sizeof role, "Ton%d", int(r.number));
        FillSoundList(role, r.wave, SoundSet[r.number - 1]);
    }
}

// A Play click or a list change also turns sounds on, so that the chosen sound is heard at once.
void HandleSoundEvent(int code)
{
    if (GamePage->isElement(code, "cbTonAn")) {
        setSoundOn(true);
        return;
    }
    if (GamePage->isElement(code, "cbTonAus")) {
        setSoundOn(false);
        return;
    }
    int32_t n = roleCount();
    for (int32_t i = 0; i < n; i++) {
        int32_t number = OptionsSoundRoles[i].number;
        char name[12];
        std::snprintf(name, sizeof name, "btTon%d", int(number));
        if (GamePage->isElement(code, name)) {
            setSoundOn(true);
            PlayGameSound(number);
            return;
        }
        std::snprintf(name, sizeof name, "lbTon%d", int(number));
        if (GamePage->isElementChanged(code, name)) {
            setSoundOn(true);
            // Line 0 is "aus"; the others are the sets in list order, whatever their names.
            SoundSet[number - 1] = SoundListSet(number, GamePage->getValue(name));
            LogPrintf("Ton %d: Set %d", int(number), int(SoundSet[number - 1].load()));
            LoadGameSounds();
            PlayGameSound(number);
            return;
        }
    }
}
