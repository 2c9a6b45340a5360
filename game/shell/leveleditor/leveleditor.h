// The level editor: tab 5 of the options dialog. The options dialog builds the tab's
// text with BuildLeveleditorPage, fills it with EnterLeveleditorTab once the page is
// shown, hands it every event while the tab is shown (the 10 ms events of GameTimer
// included) and calls LeaveLeveleditorTab when the tab is left or the dialog closes on it.
#pragma once

#include <string>

// Appends tab 5's page text to `text`.
void BuildLeveleditorPage(std::string& text);
void EnterLeveleditorTab();
void LeaveLeveleditorTab();
void HandleLeveleditorEvent(int code);
