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
    // A choice too long for a cell: its short form in the table, the text the table's
    // file keeps, and what the line under the table says of it (null for none).
    const char* const* shortForm = nullptr;
};
// The short form, the kept text and the explanation of a row's choice.
enum LeShortFormPart { LeShortShown, LeShortStored, LeShortMeaning };
// One paragraph of a help page: the bold title, then its text (indented to 200, or on
// every paragraph of the page further, right of its widest title).
struct LeHelpParagraph {
    const char* title;
    const char* body;
};
// An edition's help page "Erläuterung der Parameter": "<ysize=height>", the line that
// points to the handbook, the paragraphs, then stepsTitle ("" for none), the steps of
// making a training set that every edition's page shows, and closing ("" for none).
struct LeHelpPage {
    int height;
    const LeHelpParagraph* paragraphs;
    int paragraphCount;
    const char* stepsTitle;
    const char* closing;
};
// An edition's pages: the rows of its level table down to the stages, the rows that each
// harder stage repeats below its heading row ("Mittlere Stufe", "Schwierige Stufe"), the
// label column's header cell ("Stufe#bold width=240"; null for "Stufe#bold") and the
// help page.
struct LeEditionSheet {
    const LeParameterRow* rows;
    int rowCount;
    const LeParameterRow* stageRows;
    int stageRowCount;
    const char* heading;
    LeHelpPage help;
};
// The current edition's sheet (null while none is registered) and its help page's
// mark-up, fitted.
struct LeEditionPages {
    const LeEditionSheet* sheet;
    const char* help;
};
// Editions D2 and D3 register theirs before the options dialog opens; D1's are built in.
// The help page is built and fitted here once (the text is kept).
void RegisterLeEditionSheet(int edition, const LeEditionSheet& sheet);
const LeEditionPages& LeCurrentEditionPages();
// The cells of a number and of a check box.
extern const char LeNumberCell[];   // "#edit right"
extern const char LeBoxCell[];      // "#bool"

// Appends a help page's mark-up.
void BuildLeHelpPage(std::string& text, const LeHelpPage& page);
// Moves the text column of a page's paragraphs right of its widest title (in the options
// page's bold face), so that no title runs into its text; the registration does it.
void FitLeHelpColumn(std::string& text);

// The input box for a set's name: the library's unless a test sets another; false when
// it is cancelled.
typedef bool (*LeInputHook)(const char* prompt, std::string* typed);
void SetLeInputHook(LeInputHook hook);

// Sub-tab texts.
void BuildLeTestPage(std::string& text);
void BuildImportExportPage(std::string& text);
void BuildLeSettingsTable(std::string& text);
// The short forms of the rows' choices: shown in the table's cells for the kept texts
// after a load; written back as the kept texts into the table's file, before it replaces
// the set's (false when the file does not open).
struct vxTable;
void ShowLeShortForms(vxTable* t);
bool StoreLeShortForms(const char* file);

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
