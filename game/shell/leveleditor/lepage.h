// The level editor's page: the sub-tabs' texts, their filling and their events on
// GamePage. Every function does nothing where the page lacks its element (no page built,
// another sub-tab shown).
#pragma once

#include <string>

// One row of the parameter table on "Einstellungen": the label, then the kind of its
// twelve cells as table options ("#edit right", "#bool", "#combobox entries=a|b"; ""
// for a heading row that holds only its label). first, when set, replaces the cell
// of level 1.
struct LeParameterRow {
    const char* label;
    const char* cells;
    const char* first;
};
// An edition's rows and its help page ("Erläuterung der Parameter", page text); heading
// is the label column's header cell ("Stufe#bold width=240"), null for "Stufe#bold".
struct LeEditionPages {
    const LeParameterRow* rows;
    int rowCount;
    const char* help;
    const char* heading = nullptr;
};
// Editions D2 and D3 register theirs before the options dialog opens; D1's are built in.
void RegisterLeEditionPages(int edition, const LeEditionPages& pages);
// The same with the help page's builder, run once here (the text is kept).
void RegisterLeEditionRows(int edition, const LeParameterRow* rows, int rowCount, const char* heading,
                           void (*buildHelp)(std::string& text));
const LeEditionPages& LeCurrentEditionPages();
// The cells of a number and of a check box.
extern const char LeNumberCell[];   // "#edit right"
extern const char LeBoxCell[];      // "#bool"

// Pieces of the help pages: a parameter's paragraph (bold title, text indented to 200, or
// on every paragraph of the page further, right of its widest title)
// and the closing steps of making a training set that every edition's page shows.
void AppendLeParagraph(std::string& text, const char* title, const char* body);
// Moves the text column of a page's paragraphs right of its widest title (in the options
// page's bold face), so that no title runs into its text; the registration does it.
void FitLeHelpColumn(std::string& text);
void AppendLeWordListSteps(std::string& text);

// The input box for a set's name: the library's unless a test sets another; false when
// it is cancelled.
typedef bool (*LeInputHook)(const char* prompt, std::string* typed);
void SetLeInputHook(LeInputHook hook);

// Sub-tab texts.
void BuildLeTestPage(std::string& text);
void BuildImportExportPage(std::string& text);
void BuildLeSettingsTable(std::string& text);

// Filling and events.
void FillLevelSetCombo();
void UpdateSetButtonCaptions();
void UpdateExportButtonCaption();
void LoadLeWords();
void SaveLeWords();
void ScanWordSets();
void FillWordSetList();
void AppendWordSet();
void LoadLeSettings();
void SaveLeSettings();
void FillLeTestVariantList();
void HandleLeTestEvent(int code);
void FillImportExportVariantList();
void HandleImportExportEvent(int code);
void LeaveImportExportPage();
