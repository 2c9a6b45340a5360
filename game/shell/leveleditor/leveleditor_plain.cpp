// Tab 5 before the level editor exists: a plain page that takes no events.
#include "game/shell/leveleditor/leveleditor.h"

void BuildLeveleditorPage(std::string& text)
{
    text += "Der Leveleditor ist in dieser Version nicht enthalten.\n";
}

void EnterLeveleditorTab() {}
void LeaveLeveleditorTab() {}
void HandleLeveleditorEvent(int) {}
