// The new-player and delete-player dialogs (main thread).
#include "game/shell/players/players.h"

#include "game/shell/boxes.h"
#include "game/shell/frames/buttons.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/menu/menu.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* NewPlayerWindow =
    " ,nosysmenu,nosizemenu,noclose,noquit,bgcolor=008080,modal,x=50%,y=50%,xs=300,ys=400";
constexpr const char* NewPlayerPage =
    "<linkbackground=008080><font=arial20><textcolor=ffff00><b>Neuen Spieler anlegen</b>\n\nHier den Namen "
    "f\374r den neuen Spieler eingeben:\n\n<yinc=-5><lineinput=liName,xs=280>\nDas Spielstufenset "
    "ausw\344hlen:\n\n<yinc=-5><listbox=lbWortsets,xs=280,ys=160,markedlines><y=90%><button=btOK,OK,default,xs="
    "40%%,x=25%%><button=btCancel,Abbrechen,xs=40%%,x=75%%>";

// The table is rebuilt around the new player and the list redrawn.
void selectNewPlayer()
{
    LoadPlayerList();
    int32_t row = 0;
    int32_t n = PlayerCount;
    for (int32_t i = 0; i < n; i++)
        if (std::strcmp(PlayerTable[i].name, NewPlayerName) == 0) {
            row = i;
            break;
        }
    SelectOnlyPlayer(row);
    ScrollToSelection();
    LoadSelectedPlayerInfo();
    DrawPlayerList();
}

// Runs the dialog's wait; true when a player was made.
bool runNewPlayerDialog(vxWindow& window, vxGUIScript& page)
{
    while (vxrunning()) {
        int code = vxevent_wait();
        if (code == 0 || code == vxkey_escape || page.isElement(code, "btCancel") || code == window.head.codes[0])
            return false;
        if (code != vxkey_return && !page.isElement(code, "btOK"))
            continue;
        char name[200];
        std::snprintf(name, sizeof name, "%s", page.getText("liName").c_str());
        std::string why;
        if (!IsValidNewPlayerName(name, &why)) {
            LogPrintf("Ung\374ltiger Name: %s", name);  // "Ungültiger Name: %s"
            ShowMessageBox(why.c_str());
            page.setFocus("liName");
            continue;
        }
        int32_t line = page.getValue("lbWortsets");
        if (line < 0 || line >= LevelSets.count.load())
            line = -1;
        else
            StufenSet = line;
        std::string cause;
        if (!MakeNewPlayer(name, line, &cause)) {
            ShowMessageBox(("Es ist ein Fehler aufgetreten: " + cause + ".").c_str());
            return false;
        }
        std::snprintf(NewPlayerName, sizeof NewPlayerName, "%.79s", name);
        selectNewPlayer();
        return true;
    }
    return false;
}

// The player's lock is another computer's: the start's message, and true.
bool refusedWhilePlaying(const std::string& name, const std::string& dir)
{
    if (!IsPlayerLocked(dir.c_str()))
        return false;
    char text[300];
    std::snprintf(text, sizeof text, "%s spielt gerade...", name.c_str());
    ShowMessageBox(text);
    return true;
}

} // namespace

bool ReloadListIfChanged(const std::string& name, const std::string& dir)
{
    if (PlayerFolderHolds(dir.c_str(), name.c_str()))
        return false;
    LogPrintf("%s: %s geh\366rt nicht mehr zu diesem Spieler, Liste neu", name.c_str(), dir.c_str());  // "gehört"
    LoadPlayerList();
    int32_t row = -1, n = PlayerCount;
    for (int32_t i = 0; i < n && row < 0; i++)
        if (PlayerFolderHolds(PlayerTable[i].dir, name.c_str()))
            row = i;
    SelectOnlyPlayer(row < 0 ? 0 : row);
    ScrollToSelection();
    LoadSelectedPlayerInfo();
    DrawPlayerList();
    FullPresents = 2;
    char text[400];
    if (row < 0)
        std::snprintf(text, sizeof text,
                      "Den Spieler \"%s\" gibt es nicht mehr: Er wurde auf einem anderen Computer gel\366scht. Die "
                      "Spielerliste wurde neu geladen.",
                      name.c_str());
    else
        std::snprintf(text, sizeof text,
                      "Die Spielerliste wurde auf einem anderen Computer ge\344ndert und ist neu geladen. Bitte "
                      "w\344hlen Sie \"%s\" noch einmal.",
                      name.c_str());
    ShowMessageBox(text);
    return true;
}

void NewPlayerDialog()
{
    NewPlayerName[0] = 0;
    // A key still held from the press that opened the dialog (Return on an empty list)
    // answers nothing in it.
    vxevent_spendactedkey();
    MenuTimerPause pause = StopMenuTimerWork();
    LogPrintf("Neuen Namen eingeben");
    {
        vxWindow window;
        vxGUIScript page;
        if (window.open("%s", NewPlayerWindow)) {
            page.show(NewPlayerPage);
            int32_t n = LevelSets.count;
            for (int32_t i = 0; i < n; i++)
                page.addLine("lbWortsets", vxmarkup_listline(LevelSets.rows[i].name).c_str());
            int32_t line = StufenSet;
            page.setValue("lbWortsets", line >= 0 && line < n ? line : 0);
            page.setFocus("liName");
            runNewPlayerDialog(window, page);
        } else {
            LogPrintf("  Fenster nicht ge\366ffnet");  // "  Fenster nicht geöffnet"
        }
    }
    ResumeMenuTimerWork(pause);
    FullPresents = 2;
    DropActedInput();
}

void DeletePlayerDialog()
{
    // The selection is read once the timer thread stands: a queued wheel step can no
    // longer move it between the name asked about and the folder deleted. The cursor
    // keys and notches that came before the key that asks move it first.
    MenuTimerPause pause = StopMenuTimerWork();
    TakePlayerSteps();
    std::string name = GetSelectedPlayerName();
    std::string dir = GetSelectedPlayerDir();
    if (name.empty()) {
        ResumeMenuTimerWork(pause);
        return;
    }
    // A player who plays on another computer keeps his folder: that game writes into it.
    // Asked before the question and again after it (the game may have begun meanwhile).
    // A list older than the folders (another computer deleted the player and gave the
    // folder to a new one) deletes nobody: it is read again.
    if (ReloadListIfChanged(name, dir) || refusedWhilePlaying(name, dir)) {
        ResumeMenuTimerWork(pause);
        return;
    }
    char question[300];
    std::snprintf(question, sizeof question, "Soll der Spieler \"%s\" gel\366scht werden?", name.c_str());
    bool yes = vxask_text(question, true, true);   // "Nein" is the default: Return alone keeps the player
    if (yes && (ReloadListIfChanged(name, dir) || refusedWhilePlaying(name, dir))) {
        ResumeMenuTimerWork(pause);
        return;
    }
    if (yes) {
        LogPrintf("%s wird gel\366scht", name.c_str());  // "%s wird gelöscht"
        if (!DeletePlayerFolder(dir.c_str()))
            LogPrintf("  %s bleibt", dir.c_str());
        LoadPlayerList();
        SelectOnlyPlayer(0);
        ScrollToSelection();
        LoadSelectedPlayerInfo();
        DrawPlayerList();
        LogPrintf("  ok");
    } else {
        LogPrintf("%s sollte DOCH NICHT gel\366scht werden", name.c_str());  // "%s sollte DOCH NICHT gelöscht werden"
    }
    ResumeMenuTimerWork(pause);
    FullPresents = 2;
}
