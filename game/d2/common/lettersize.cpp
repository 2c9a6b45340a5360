// Loading the letter sheets of the level's size.
#include "game/d2/common/lettersize.h"

#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"

#include <string>

std::atomic<bool> smallcharset{false};
std::atomic<int32_t> LoadedCharsetSize{-1};
void (*LoadCharsetBySizeHook)() = nullptr;

void LoadSmallCharset()
{
    const GameEdition& e = CurrentEdition();
    // Slots count from 1, so slot 4 becomes index 3; an edition whose small slot is 0 uses its
    // large slot.
    int slot = (e.smallCharsetSlot ? e.smallCharsetSlot : e.charsetSlot) - 1;
    std::string own = CustomCharsetFolder(true);
    LoadCharsetOf(slot, own.c_str());
}

void LoadCharsetBySize()
{
    // The hook runs before smallcharset is read, so a held test load sees the size set after it.
    if (LoadCharsetBySizeHook)
        LoadCharsetBySizeHook();
    bool small = smallcharset.load();
    // The size is noted before loading, whatever the load's outcome, so reloadCharsetNow compares
    // against it.
    LoadedCharsetSize = small ? 1 : 0;
    if (small)
        LoadSmallCharset();
    else
        LoadCharset();
}

void ReloadCharsetCallbackD2()
{
    LogVideoMemory();
    MenuPicture.free();
    LoadCharsetBySize();
}
