// The level editor's tab: its page text, the filling of its sub-tabs and its events.
#include "game/shell/leveleditor/leveleditor.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/leveleditor/lepage.h"

#include "game/shell/boxes.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/options/options.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/filebytes.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/files/usertext.h"
#include "vexa/core/font/font.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/process/process.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/filedialog.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/table/table.h"
#include "vexa/gui/widgets/button.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kFailure[] = "Es ist ein Fehler aufgetreten.";

vxGUIScript* page()
{
    return GamePage && GamePage->built ? GamePage : nullptr;
}

vxRTFEdit* word_editor()
{
    return page() ? static_cast<vxRTFEdit*>(GamePage->element("ed")) : nullptr;
}

vxTable* settings_table()
{
    return page() && GamePage->findElement("tabSettings") >= 0 ? static_cast<vxTable*>(GamePage->element("tabSettings"))
                                                             : nullptr;
}

// A caption with a set's name ("\"name\" verb"), set as text: no comma or '>' of the
// name splits it. A name too long for the button is cut with "...", so that the verb
// always shows.
void set_caption(const char* name, const std::string& setName, const char* verb)
{
    int i = GamePage->findElement(name);
    if (i < 0 || GamePage->elements[size_t(i)].typeName != "button")
        return;
    auto* b = static_cast<vxButton*>(GamePage->elements[size_t(i)].widget);
    // A label is centred with at least 4 pixels on each side.
    int room = b->head.geometry.xs - 8;
    std::string shown = setName, caption;
    for (;;) {
        caption = "\"" + shown + (shown.size() < setName.size() ? "...\" " : "\" ") + verb;
        if (shown.empty() || vxfont_textwidth(b->head.fontId, caption.c_str()) <= room)
            break;
        shown.pop_back();
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
    }
    b->setText(caption.c_str());
    GamePage->repaint(name);
}

std::string chosen_name()
{
    return LeChosenSet >= 0 && LeChosenSet < LevelSets.count ? LevelSets.rows[LeChosenSet].name : "";
}

std::string chosen_path()
{
    return std::string(DataDir) + "/" + LeChosenFolder();
}

std::string word_file(int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
    return chosen_path() + name;
}

// The editor's words as last loaded or checked: a save checks them again only once they
// changed.
std::string checked_words;

// The levels the editor's words are kept for: the current one and every ticked one.
void kept_levels(bool levels[LeLevels])
{
    char name[16];
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(name, sizeof name, "cb%d", i);
        levels[i - 1] = i == LeLevel || GamePage->getValue(name) != 0;
    }
}

// Says which of the editor's words the game can never show, and why, after what lead
// says (the characters a loaded file lacked); nothing when there is nothing to say.
void check_words(const std::string& lead = "")
{
    vxRTFEdit* ed = word_editor();
    if (!ed)
        return;
    checked_words = ed->getText();
    bool levels[LeLevels];
    kept_levels(levels);
    std::vector<LeUnshowable> found =
        LeFindUnshowable(checked_words, CurrentEdition().wordLineUse, LeShowLimitsFor(chosen_path(), levels));
    if (found.empty() && lead.empty())
        return;
    LogPrintf("LE: %d W\366rter kann das Spiel nicht zeigen", int(found.size()));  // "LE: %d Wörter kann..."
    ShowMessageBox((lead + LeUnshowableMessage(found)).c_str());
}

// What a loaded file held that Windows-1252 lacks, line by line, also logged; "" for
// nothing.
std::string lost_characters(const vxRTFEdit& ed)
{
    if (ed.control.lost.empty())
        return "";
    // "Diese Zeichen der Datei gibt es im Spiel nicht, sie stehen jetzt als "?" in der Liste:"
    std::string text = "Diese Zeichen der Datei gibt es im Spiel nicht, sie stehen jetzt als \"?\" in der Liste:\n";
    size_t shown = 0;
    for (const vxrt_lostchar& c : ed.control.lost) {
        if (++shown > 12) {
            vxstr_catf(text, "... und %d weitere.\n", int(ed.control.lost.size() - 12));
            break;
        }
        vxstr_catf(text, "Zeile %d: U+%04X\n", c.line, c.codepoint);
        LogPrintf("LE: Zeile %d: das Zeichen U+%04X gibt es im Spiel nicht, es steht als \"?\"", c.line, c.codepoint);
    }
    return text + "\n";
}

// The width of a text in the page's font.
int page_text_width(const char* text)
{
    return vxfont_textwidth(vxmarkup_font("arial16"), text);
}

// "<x=...>" for what follows a label written from left: x, or further right where the
// label would run into it.
std::string after_label(const char* label, int left, int x)
{
    return "<x=" + std::to_string(std::max(x, left + page_text_width(label) + 8)) + ">";
}

// A button's width for its label: xs, or wider where the label would be cut.
int button_width(const char* label, int xs)
{
    return std::max(xs, page_text_width(label) + 16);
}

// The line of the set and its buttons, on "Wörter" and "Einstellungen".
std::string set_line()
{
    return "Spielstufenset:   " + after_label("Spielstufenset:", 10, 101) +
           "<combobox=cbStufen,xs=250>    <yinc=-3><button=btNeu,Neues Stufenset,xs=150>     "
           "<button=btKopieren,Stufenset kopieren,xs=180>     <button=btLoeschen,Stufenset l\366schen,xs=180>\n\n";
}

void build_general(std::string& text)
{
    text += "Der Leveleditor bietet die M\366glichkeit, schnell und einfach individuelle Spielevarianten zu erstellen, "
            "wie zum Beispiel: \n\n"
            "<bullet=1> Trainingsvarianten mit oft falsch geschriebenen W\366rtern und Wortgruppen\n"
            "<bullet=1> Zusammenstellen eigener Wortlisten mit den individuellen Problemw\366rtern und aktuellen W\366rtern "
            "zur Diktatvorbereitungen\n"
            "<bullet=1> Zusammenstellen von Vokabellisten f\374r Englisch\n"
            "<bullet=1> Ver\344nderung der Geschwindigkeit, mit der Buchstaben bzw. W\366rter auf dem Desktop erscheinen, "
            "um dem Lerntempo und Reaktionsverm\366gen des Spielers individuell gerecht zu werden.\t\t\n"
            "\n\nDie Optionen sind auf den folgenden Seiten erkl\344rt. Die mitgelieferten Standardstufen k\366nnen "
            "eingesehen werden.\nEine genaue Erl\344uterung finden Sie im <link=liBegleitheft,Begleitheft>.";
}

void build_words(std::string& text)
{
    text += set_line();
    // The two file buttons under the editor, each as wide as its label needs.
    int load = button_width("Aus Datei laden", 120), save = button_width("In Datei speichern", 120);
    text += "\n<save=y1>W\366rter:\n\n<restore=y1><x=100><rtfeditor=ed,xs=250,ys=420>\n"
            "<x=100><button=btLoad,Aus Datei laden,xs=" + std::to_string(load) + "><x=" + std::to_string(100 + load + 10) +
            "><button=btSave,In Datei speichern,xs=" + std::to_string(save) + ">";
    text += "<restore=y1><leftborder=380>";
    // "Wörter für Stufe: <x=500><yinc=-2>"
    text += "W\366rter f\374r Stufe: " + after_label("W\366rter f\374r Stufe:", 380, 500) + "<yinc=-2>";
    char tag[160];
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(tag, sizeof tag, "<button=bt%d,%d,xs=36,singleborder,bgcolor=0xa0a0ff,skip,keeppressed>", i, i);
        text += tag;
    }
    text += "\n\n\n\nDiese W\366rter werden in folgenden Stufen verwendet:\n";
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(tag, sizeof tag, "<checkbox=cb%d,%d>%s", i, i, i < LeLevels ? "  " : "\n\n");
        text += tag;
    }
    text += "F\374r jede der 12 Stufen k\366nnen eigene W\366rter definiert werden. Es k\366nnen aber auch die W\366rter gleich f\374r "
            "mehrere Stufen gelten.\n\n"
            "\n\n<save=y2><leftborder=650>W\366rterliste einf\374gen:\n<yinc=5><listbox=lbWortlisten,xs=250,ys=190>\n"
            "<button=btLoadWortliste,Markierte W\366rterliste einf\374gen,xs=250>"
            "<restore=y2><leftborder=380>"
            "Bearbeiten:\n\n"
            "<button=btDel,Alle W\366rter l\366schen,xs=150>\n\n"  // "<button=btDel,Alle Wörter löschen,xs=150>\n\n"
            "Alles markieren: ";
    // The keys in one column right of the longest name.
    std::string keys = after_label("Alles markieren:", 380, 480);
    text += keys + "Strg-a\n\nKopieren: " + keys + "Strg-c\n\nEinf\374gen: " + keys +  // "Einfügen: "
            "Strg-v\n\n<leftborder=10>\n";
}

// The set the user picked in cbStufen or lbVariante: by its line, lines in table order.
bool choose_line(const char* element)
{
    int line = GamePage->getValue(element);
    if (line < 0 || line >= LevelSets.count)
        return false;
    LeChosenSet = line;
    return true;
}

bool input_box(const char* prompt, std::string* typed)
{
    char text[200];
    if (!vxinputbox(text, sizeof text, "%s", prompt))
        return false;
    *typed = text;
    return true;
}

LeInputHook input_hook = input_box;

bool ask_name(const char* prompt, std::string* name)
{
    if (!input_hook(prompt, name))
        return false;
    MakeUniqueLevelSetName(*name);
    return true;
}

bool ask_delete()
{
    char question[200];
    std::snprintf(question, sizeof question, "Soll das Spielstufenset \"%s\" wirklich gel\366scht werden?",
                  chosen_name().c_str());
    return AskLeQuestion(question);
}

// The set operations of "Wörter" (words) and "Einstellungen" (!words), in the order of
// their tests.
void handle_set_event(int code, bool words)
{
    auto save = words ? SaveLeWords : SaveLeSettings;
    auto load = words ? LoadLeWords : LoadLeSettings;
    std::string name;
    if (GamePage->isElement(code, "btLoeschen")) {
        if (!ask_delete())
            return;
        DeleteLevelSet();
    } else if (GamePage->isElement(code, "btNeu")) {
        if (!ask_name("Name f\374r das neue Stufenset:", &name))  // "Name für das neue Stufenset:"
            return;
        save();
        CreateLevelSet(name.c_str());
    } else if (GamePage->isElement(code, "cbStufen")) {
        save();
        choose_line("cbStufen");
        FillLevelSetCombo();
    } else if (GamePage->isElement(code, "btKopieren")) {
        if (!ask_name("Name f\374r die Kopie des Stufensets:", &name))  // "Name für die Kopie des Stufensets:"
            return;
        save();
        CopyLevelSet(name.c_str());
    } else {
        return;
    }
    LeLevel = 1;
    load();
}

void handle_words_event(int code)
{
    std::string name;
    if (GamePage->nameOfCode(code, &name) && name.size() >= 3 && name[0] == 'b' && name[1] == 't' &&
        name.find_first_not_of("0123456789", 2) == std::string::npos) {
        int level = std::atoi(name.c_str() + 2);
        if (level >= 1 && level <= LeLevels) {
            SaveLeWords();
            LeLevel = level;
            LoadLeWords();
            return;
        }
    }
    if (GamePage->isElement(code, "btDel")) {
        if (vxRTFEdit* ed = word_editor())
            ed->clear();
        return;
    }
    if (GamePage->isElement(code, "btLoad") || GamePage->isElement(code, "btSave")) {
        bool load = GamePage->isElement(code, "btLoad");
        std::string file;
        vxRTFEdit* ed = word_editor();
        if (!ed || !vxfiledialog(&file, "%s,defaultext=txt,filter=*.txt|Textdateien", load ? "open" : "save"))
            return;
        bool ok = load ? ed->loadFile(file.c_str()) : ReplaceFileWhole(vxplat_cp1252_to_utf8(file.c_str()), ed->getText());
        if (!ok) {
            LogPrintf("LE: %s nicht %s", file.c_str(), load ? "geladen" : "gespeichert");
            ShowMessageBox(kFailure);
        } else if (load) {
            check_words(lost_characters(*ed));
        }
        return;
    }
    if (GamePage->isElement(code, "lbWortlisten") || GamePage->isElement(code, "btLoadWortliste")) {
        AppendWordSet();
        return;
    }
    handle_set_event(code, true);
}

void open_handbook()
{
    std::string path = std::string(ProgramDir) + "/daten/Begleitheft-QUORBEL-D.pdf";
    if (!vxllgui_shellopen(path.c_str()))
        LogPrintf("LE: %s nicht ge\366ffnet", path.c_str());  // "LE: %s nicht geöffnet"
}

void fill_variant_list()
{
    if (!page())
        return;
    GamePage->clear("lbVariante");
    for (int i = 0; i < LevelSets.count; i++)
        GamePage->addLine("lbVariante", vxmarkup_listline(LevelSets.rows[i].name).c_str());
    GamePage->setValue("lbVariante", LeChosenSet);
    GamePage->repaint("lbVariante");
}

// What the words page shows: the editor's text, the levels ticked, the set and level.
struct LeWordsShown {
    std::string text;
    std::vector<bool> ticked;
    std::string folder;
    int level = 0;
};
// As loaded or last saved.
LeWordsShown g_loaded;

LeWordsShown shownWords(vxRTFEdit* ed)
{
    LeWordsShown shown;
    shown.text = ed->getText();
    char name[16];
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(name, sizeof name, "cb%d", i);
        shown.ticked.push_back(GamePage->getValue(name) != 0);
    }
    shown.folder = LeChosenFolder();
    shown.level = LeLevel;
    return shown;
}

} // namespace

void SetLeInputHook(LeInputHook hook)
{
    input_hook = hook ? hook : input_box;
}

// ---------------------------------------------------------------------------------------
// The tab
// ---------------------------------------------------------------------------------------

void BuildLeveleditorPage(std::string& text)
{
    if (IsLeLocked()) {
        text += "Der Leveleditor wird gerade auf einem anderen Computer verwendet.";
        LeSubTab = 0;
        return;
    }
    if (!WriteLeLock()) {
        // Without its lock another computer could enter meanwhile and the two would save
        // over each other's words.
        text += "Der Leveleditor kann nicht ge\366ffnet werden: Die Sperre \"le-d_lock\" im Datenordner kann "
                "nicht geschrieben werden. Bitte pr\374fen Sie, ob der Datenordner beschreibbar ist.";
        LeLockedElsewhere = true;
        LeSubTab = 0;
        return;
    }
    text += "<yinc=-5><x=0><b><tabbar=tabLE,xs=100%,greystyle,tabs=Allgemein|W\366rter|Einstellungen|Test|Import & "
            "Export|Erl\344uterung der Parameter></b>\n";  // "Export|Erläuterung der Parameter></b>\n"
    switch (LeSubTab) {
    case 1:
        build_words(text);
        break;
    case 2:
        text += set_line();
        BuildLeSettingsTable(text);
        break;
    case 3:
        BuildLeTestPage(text);
        break;
    case 4:
        BuildImportExportPage(text);
        break;
    case 5:
        text += LeCurrentEditionPages().help;
        break;
    default:
        LeSubTab = 0;
        build_general(text);
        break;
    }
}

void EnterLeveleditorTab()
{
    if (LeLockedElsewhere || !page())
        return;
    GamePage->setValue("tabLE", LeSubTab);
    if (LeChosenSet < 0 || LeChosenSet >= LevelSets.count)
        LeChosenSet = 0;
    switch (LeSubTab) {
    case 1:
        LeLevel = 1;
        LoadLeWords();
        FillLevelSetCombo();
        FillWordSetList();
        break;
    case 2:
        LoadLeSettings();
        FillLevelSetCombo();
        break;
    case 3:
        FillLeTestVariantList();
        break;
    case 4:
        FillImportExportVariantList();
        break;
    default:
        break;
    }
}

void LeaveLeveleditorTab()
{
    TellLeLockLost();
    if (LeLockedElsewhere)
        return;
    // Saved while the lock still keeps other computers out.
    if (LeSubTab == 1)
        SaveLeWords();
    else if (LeSubTab == 2)
        SaveLeSettings();
    else if (LeSubTab == 4)
        LeaveImportExportPage();
    RemoveLeLock();
}

void HandleLeveleditorEvent(int code)
{
    if (!page())
        return;
    // The lock refreshes itself (WriteLeLock's timer).
    if (GameTimer && code == GameTimer->eventCode)
        return;
    // Another computer took the editor over while this one slept: told at the next
    // action, and the tab shows so; nothing of this page is saved.
    if (TellLeLockLost()) {
        BuildOptionsPage();
        return;
    }
    if (LeLockedElsewhere)
        return;
    if (GamePage->isElement(code, "tabLE")) {
        int tab = GamePage->getValue("tabLE");
        LeaveLeveleditorTab();
        LeSubTab = tab < 0 || tab > 5 ? 0 : tab;
        BuildOptionsPage();
        return;
    }
    switch (LeSubTab) {
    case 0:
    case 5:
        if (GamePage->isElement(code, "liBegleitheft"))
            open_handbook();
        break;
    case 1:
        handle_words_event(code);
        break;
    case 2:
        handle_set_event(code, false);
        break;
    case 3:
        HandleLeTestEvent(code);
        break;
    case 4:
        HandleImportExportEvent(code);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Level sets on the page
// ---------------------------------------------------------------------------------------

void FillLevelSetCombo()
{
    if (!page() || GamePage->findElement("cbStufen") < 0)
        return;
    GamePage->clear("cbStufen");
    for (int i = 0; i < LevelSets.count; i++)
        GamePage->addLine("cbStufen", vxmarkup_listline(LevelSets.rows[i].name).c_str());
    GamePage->setValue("cbStufen", LeChosenSet);
    UpdateSetButtonCaptions();
}

void UpdateSetButtonCaptions()
{
    if (!page())
        return;
    bool own = LeChosenSet >= 0 && LeChosenSet < LevelSets.count && LevelSets.rows[LeChosenSet].number >= LeFirstOwnSet;
    if (own)
        GamePage->ungrey("btLoeschen");
    else
        GamePage->grey("btLoeschen");
    std::string name = chosen_name();
    set_caption("btKopieren", name, "kopieren");
    set_caption("btLoeschen", name, "l\366schen");  // "löschen"
}

void UpdateExportButtonCaption()
{
    if (page())
        set_caption("btSave", chosen_name(), "exportieren");
}

// ---------------------------------------------------------------------------------------
// Words
// ---------------------------------------------------------------------------------------

void LoadLeWords()
{
    vxRTFEdit* ed = word_editor();
    if (!ed)
        return;
    LogPrintf("LE: Lade W\366rter f\374r %s, Stufe %d", LeChosenFolder(), LeLevel);
    ed->clear();
    ed->loadFile(word_file(LeLevel).c_str());
    checked_words = ed->getText();
    bool same[LeLevels];
    FindSameWordFiles(vxplat_cp1252_to_utf8(chosen_path().c_str()), LeLevel, same);
    char name[16];
    for (int i = 1; i <= LeLevels; i++) {
        std::snprintf(name, sizeof name, "bt%d", i);
        if (i == LeLevel)
            GamePage->pressButton(name);
        else
            GamePage->releaseButton(name);
        std::snprintf(name, sizeof name, "cb%d", i);
        GamePage->setValue(name, same[i - 1] ? 1 : 0);
        if (i == LeLevel)
            GamePage->grey(name);
        else
            GamePage->ungrey(name);
    }
    g_loaded = shownWords(ed);
    // A word file a teacher saved in another editor may hold characters the game lacks.
    std::string lost = lost_characters(*ed);
    if (!lost.empty())
        check_words(lost);
}

void SaveLeWords()
{
    vxRTFEdit* ed = word_editor();
    if (!ed || !*LeChosenFolder())
        return;
    // Words that did not change are not written again: a page that stood for a while
    // would write its old words over newer ones.
    LeWordsShown now = shownWords(ed);
    if (now.text == g_loaded.text && now.ticked == g_loaded.ticked && now.folder == g_loaded.folder &&
        now.level == g_loaded.level)
        return;
    if (LeLockLost()) {
        TellLeLockLost();
        return;
    }
    LogPrintf("LE: Speichere W\366rter [%d] f\374r %s, Stufe %d", LeChosenSet, LeChosenFolder(), LeLevel);
    bool ticked[LeLevels];
    for (int i = 1; i <= LeLevels; i++)
        ticked[i - 1] = now.ticked[size_t(i - 1)];
    // The editor's plain text as its own save writes it (CR LF line ends).
    std::string temp = vxfile_randomname(chosen_path() + "/woerter.tmp-"), words;
    bool saved = !temp.empty() && ed->saveFile(temp.c_str()) && vxfile_readall(temp.c_str(), words);
    std::remove(vxplat_cp1252_to_utf8(temp.c_str()).c_str());
    if (!saved || !WriteLeWordFiles(vxplat_cp1252_to_utf8(chosen_path().c_str()), LeLevel, ticked, words)) {
        LogPrintf("  Fehler beim Speichern der W\366rter");  // "  Fehler beim Speichern der Wörter"
        ShowMessageBox(kFailure);
        return;
    }
    g_loaded = now;
    // Words typed since the last check are checked as they are saved.
    if (ed->getText() != checked_words)
        check_words();
}

void ScanWordSets()
{
    ScanWordSetsIn(ProgramDir);
}

void FillWordSetList()
{
    ScanWordSets();
    if (!page())
        return;
    GamePage->clear("lbWortlisten");
    for (int i = 0; i < LeWordSetCount(); i++)
        GamePage->addLine("lbWortlisten", vxmarkup_listline(LeWordSetAt(i)->name.c_str()).c_str());
}

void AppendWordSet()
{
    vxRTFEdit* ed = word_editor();
    const LeWordSet* set = ed ? LeWordSetAt(GamePage->getValue("lbWortlisten")) : nullptr;
    if (!set)
        return;
    char file[PathRoom + 40];
    std::snprintf(file, sizeof file, "%s/wortset%03d/woerter.txt", ProgramDir, set->number);
    std::string bytes;
    if (!vxfile_readall(file, bytes))
        return;
    // A word set a teacher added may be saved in UTF-8: read as the editor reads files.
    std::string text = AppendWordSetText(ed->getText(), vxtext_fromfile(bytes));
    ed->clear();
    ed->insertText(text.c_str());
    LogPrintf("Woerter \"%s\" aus %s dazugeladen", set->name.c_str(), file);
    check_words();
}

// ---------------------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------------------

void LoadLeSettings()
{
    vxTable* t = settings_table();
    if (!t)
        return;
    LogPrintf("LE: Lade Leveleinstellungen f\374r %s", LeChosenFolder());  // "LE: Lade Leveleinstellungen für %s"
    t->loadDbf((chosen_path() + "/levels01.dbf").c_str(), 0, 0);
    ShowLeShortForms(t);
}

void SaveLeSettings()
{
    vxTable* t = settings_table();
    if (!t || !*LeChosenFolder())
        return;
    if (LeLockLost()) {
        TellLeLockLost();
        return;
    }
    LogPrintf("LE: Speichere Leveleinstellungen f\374r %s", LeChosenFolder());
    // Written beside the table and renamed over it once whole.
    std::string path = chosen_path() + "/levels01.dbf";
    std::string temp = vxfile_randomname(chosen_path() + "/levels01.tmp-") + ".dbf";
    std::string platTemp = vxplat_cp1252_to_utf8(temp.c_str());
    bool ok = !temp.empty() && t->saveDbf(temp.c_str(), 0, 0) && vxfile_size(temp.c_str()) > 0 &&
              StoreLeShortForms(temp.c_str());
    if (ok) {
        vxXBase check;
        ok = check.open(temp.c_str()) && check.getRecordCount() == t->rows && check.getFieldCount() == t->columns;
        check.close();
    }
    ok = ok && SyncPath(platTemp.c_str()) &&
         std::rename(platTemp.c_str(), vxplat_cp1252_to_utf8(path.c_str()).c_str()) == 0;
    if (!ok) {
        std::remove(platTemp.c_str());
        LogPrintf("  Fehler beim Speichern von %s", path.c_str());
        ShowMessageBox(kFailure);
    }
}

// ---------------------------------------------------------------------------------------
// Test
// ---------------------------------------------------------------------------------------

void BuildLeTestPage(std::string& text)
{
    text += "<save=y0>Variante:\n\n<save=y1><listbox=lbVariante,xs=250,ys=400>"
            "<restore=y0><leftborder=300>"
            "Hier k\366nnen einzelne Spielstufen getestet werden.\n\n"
            "Gew\374nschte Stufe w\344hlen. Nach Beenden oder mit ESC gelangt man hierher zur\374ck.\n";
    static const char* const kinds[3] = {"leicht", "mittel", "schwer"};
    char tag[200];
    for (int i = 1; i <= LeLevels; i++)
        for (int j = 1; j <= 3; j++) {
            int red = j == 1 ? 20 * i - 20 : j == 2 ? 20 * i : 20 * i + 30;
            if (red > 255)
                red = 255;
            std::snprintf(tag, sizeof tag,
                          "<x=%d><y=%d><button=bttest_%02d_%d,Stufe %02d %s,xs=150,bgcolor=0x%02x%02x%02x,"
                          "textcolor=0x000000>",
                          220 * j + 80, 30 * i + 150, i, j, i, kinds[j - 1], red, 160, 0);
            text += tag;
        }
    text += "<leftborder=10>";   // the dialog's foot at the left again
}

void FillLeTestVariantList()
{
    fill_variant_list();
}

void HandleLeTestEvent(int code)
{
    std::string name;
    int level = 0, difficulty = 0;
    if (GamePage->nameOfCode(code, &name) && std::sscanf(name.c_str(), "bttest_%d_%d", &level, &difficulty) == 2 &&
        level >= 1 && level <= LeLevels && difficulty >= 1 && difficulty <= 3) {
        WriteLeTestPlayer(level, difficulty);
        return;
    }
    if (GamePage->isElement(code, "lbVariante") || GamePage->isElementChanged(code, "lbVariante")) {
        if (choose_line("lbVariante"))
            LeLevel = 1;
    }
}

// ---------------------------------------------------------------------------------------
// Import and export
// ---------------------------------------------------------------------------------------

void BuildImportExportPage(std::string& text)
{
    text += "Die erstellten Spielstufen k\366nnen im- und exportiert werden.\n\n"
            "<save=y0>Variante:\n\n<save=y1><listbox=lbVariante,xs=250,ys=400>"
            "<restore=y1><x=350><save=diy><xsave=dix>"
            "<leftborder=350><button=btSave,Markiertes Spiel exportieren,xs=300>\n\n\n\n"
            "<button=btLoad,Stufenset importieren,xs=300>\n\n\n\n<leftborder=10>";
}

void FillImportExportVariantList()
{
    fill_variant_list();
    UpdateExportButtonCaption();
}

void HandleImportExportEvent(int code)
{
    const char* ext = CurrentEdition().exchangeExtension;
    std::string file;
    if (GamePage->isElement(code, "btSave")) {
        if (vxfiledialog(&file, "save,filter=*.%s|QUORBEL-Dateien (*.%s),defaultext=%s", ext, ext, ext))
            ExportLevelSet(LeChosenSet, file.c_str());
    } else if (GamePage->isElement(code, "btLoad")) {
        if (vxfiledialog(&file, "load,filter=*.%s|QUORBEL-Dateien (*.%s),defaultext=%s", ext, ext, ext))
            ImportLevelSet(file.c_str());
        FillImportExportVariantList();
    } else if (GamePage->isElement(code, "lbVariante") || GamePage->isElementChanged(code, "lbVariante")) {
        choose_line("lbVariante");
        UpdateExportButtonCaption();
    }
}

void LeaveImportExportPage() {}
