// Edition D2's pages of the level editor: the parameter table of "Einstellungen" (the 14
// rows of D2's level table below the header row) and "Erläuterung der Parameter".
#pragma once

#include <string>

// Registers the rows and the help page with the level editor; quorbel-d2 calls it
// before the game starts.
void RegisterLeveleditorPagesD2();
// The level editor's tab with D2's pages (registers them first).
void BuildLeveleditorPageD2(std::string& text);
// Appends the help page's mark-up.
void BuildLeParameterHelpPageD2(std::string& text);
