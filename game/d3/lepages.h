// Edition D3's pages of the level editor: the parameter table of "Einstellungen" (the 13
// rows of D3's level table below the header row, a label column of 240 pixels) and
// "Erläuterung der Parameter".
#pragma once

#include <string>

// Registers the rows and the help page with the level editor; quorbel-d3 calls it
// before the game starts.
void RegisterLeveleditorPagesD3();
// The level editor's tab with D3's pages (registers them first).
void BuildLeveleditorPageD3(std::string& text);
// Appends the help page's mark-up.
void BuildLeParameterHelpPageD3(std::string& text);
