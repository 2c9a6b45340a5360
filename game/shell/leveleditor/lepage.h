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
// An edition's rows and its help page ("Erläuterung der Parameter", page text).
struct LeEditionPages {
    const LeParameterRow* rows;
    int rowCount;
    const char* help;
};
// Editions D2 and D3 register theirs before the options dialog opens; D1's are built in.
void RegisterLeEditionPages(int edition, const LeEditionPages& pages);
const LeEditionPages& LeCurrentEditionPages();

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
