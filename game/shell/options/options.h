// The options dialog: a modal window over the game screen (GameDialogWindow) whose page
// (GamePage) is rebuilt for the tab shown (OptionsTab). The tabs: the edition's info
// page, window mode and colour sets, sounds, pictures, charset, the level editor, the
// copy to a USB stick, the word lists, the error-analysis sheet (D1) and the about page.
// Main thread only: the dialog runs nested in the menu's event handler.
//
// What differs by edition is data (OptionsEdition); D2's variant and D3 use the same
// functions with their record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The tab indexes of one edition's dialog; -1 where the edition has no such tab.
struct OptionsEdition {
    const char* tabTitles;       // the tab bar's "tabs=" value
    int32_t tabCount;
    const char* infoPage;        // tab 0: the program folder's HTML info page
    const char* windowTitle;     // "Quorbel-D1 Optionen"
    int32_t windowWidth;         // 950 (D1), 980
    int32_t closeButtonX;        // the footer's close button: 730 (D1), 700
    int32_t firstSchemeColor;    // the scheme colours set for the window: 0..1 (D1, D2),
    int32_t lastSchemeColor;     // 1..1 (D3)
    int32_t schemeColor;         // their colour
    int32_t soundRoles;          // sound roles offered: 7 lists (D1), 3 (D2, D3)
    int32_t startTab;            // the tab "goptions" opens: sounds (D1), pictures (D2, D3)
    int32_t sheetTab;            // the error-analysis sheet, -1 when none
    int32_t aboutTab;
    bool logOpenClose;           // "Optionen geöffnet" / "Optionen geschlossen"
    bool leaveEditorOnSwitch;    // the level editor is left on a tab switch too
};
extern const OptionsEdition OptionsD1;
extern const OptionsEdition OptionsD2;
extern const OptionsEdition OptionsD3;
// The record of the edition the program runs as.
const OptionsEdition& CurrentOptionsEdition();

// Fixed tab indexes that every edition shares.
enum OptionsTabIndex {
    TabInfo = 0,
    TabDisplay = 1,
    TabSounds = 2,
    TabPictures = 3,
    TabCharset = 4,
    TabLeveleditor = 5,
    TabUsbStick = 6,
    TabWordLists = 7,
};

// ---- the dialog ----
// The modal loop, opened by the menu (registered with SetOptionsDialog).
void RunOptionsDialog();
// Sets the scheme colours, opens the window on the desktop's top and builds the page.
// False when the window could not be opened (logged).
bool OpenOptionsWindow();
void CloseOptionsWindow();
// (Re)builds the page of OptionsTab.
void BuildOptionsPage();
// One event of the dialog: false when the dialog ends with it.
bool HandleOptionsEvent(int code);
// The colour-set-changed flag of the open dialog.
extern bool OptionsColorSetChanged;

// ---- tab 1: window mode and colour sets ----
// One row of the mode table: its text (the table's line) and the mode a press chooses,
// 0 for a row without a check box.
struct WindowModeRow {
    std::string line;
    int32_t mode;
};
// The rows for a screen: two when it is smaller than the game's picture, else four.
std::vector<WindowModeRow> WindowModeRows(int32_t screenWidth, int32_t screenHeight, bool tooSmall,
                                          int32_t fittedWidth, int32_t fittedHeight);
// The row (0-based) whose box shows the mode; -1 when none does.
int32_t WindowModeRowOf(const std::vector<WindowModeRow>& rows, int32_t mode, bool tooSmall);
void BuildDisplayPage(std::string& text);
void FillDisplayPage();
bool HandleDisplayEvent(int code);

// ---- tab 2: sounds ----
struct SoundRoleInfo {
    int32_t number;              // 1..9
    const char* label;           // "Wort richtig"
    const char* wave;            // "right"
};
extern const SoundRoleInfo OptionsSoundRoles[7];
void BuildSoundPage(std::string& text);
void FillSoundPage();
// Fills "lb<role>" with "aus" and the sound sets holding "<wave>.wav", selects the set in
// use and makes "bt<role>" the test button. The list's line n (from 1) is the n-th of
// those sets, in table order: SoundListSet(role, line) answers its number.
void FillSoundList(const char* role, const char* wave, int32_t setInUse);
int32_t SoundListSet(int32_t roleNumber, int32_t line);
void HandleSoundEvent(int code);

// ---- tabs 3 and 4: pictures and charset ----
void BuildPicturesPage(std::string& text);
void FillPicturesPage();
void HandlePicturesEvent(int code);
// A picture of w x h fitted into a cell of cw x ch: never enlarged, aspect kept, centred.
// False for an empty picture.
struct CellFit {
    int32_t x, y, w, h;
};
bool FitIntoCell(int32_t w, int32_t h, int32_t cw, int32_t ch, CellFit* fit);
// Tab 4 lists the charsets for the edition's letters (lbZeichensatz, btChangeColor,
// preview at yPreview); edition D2 has a second list for its small letters
// (lbZeichensatz2, btChangeColor2, yPreview2: settings slot 4, own set "typeforge-d2a").
// A choice sets its slot's folder and clears its own-charset flag.
void BuildCharsetPage(std::string& text);
void FillCharsetPage();
// False when the window could not be opened again after the own colours.
bool HandleCharsetEvent(int code);

// ---- tabs 7 and 8: the documents ----
// The words and levels of the level sets that the program folder ships for the edition.
struct WordListFigures {
    int32_t words = 0;
    int32_t levels = 0;
};
WordListFigures CountShippedWords(const char* programFolder);
void BuildWordListsPage(std::string& text);
void HandleWordListsEvent(int code);
void BuildSheetPage(std::string& text);
void HandleSheetEvent(int code);

// ---- the about page ----
constexpr const char* ProgramVersion = "6.2";
void BuildAboutText(std::string& text);
void OnAboutLink(int code);

// ---- shared helpers ----
// The link to the web page: "<link=NAME,CAPTION>".
std::string WebPageLink(const char* name);
// Opens the web page; false when it could not be opened (logged).
bool OpenWebPage();
