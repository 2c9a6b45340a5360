// The two letter sizes of edition D2: a level plays with the large letters (charset
// slot 2, own set "typeforge-d2") or the small ones (slot 4, "typeforge-d2a"). Editions
// with one size (D3) load the large path, which is their edition's slot.
//
// A game's start from the menu loads behind the curtain (ReloadCharsetCallbackD2, main
// thread); a restart across the sizes loads at once on the frame timer's thread. A load
// reads the slot's folder and flag where they are and never lends one slot's values to
// the other, so the settings stay as they are whatever the main thread saves meanwhile.
#pragma once

#include <atomic>
#include <cstdint>

// The level's letter size ("Große Zeichen" 0: small), set by the level configuration.
extern std::atomic<bool> smallcharset;
// The size of the sheets loaded now: 1 small, 0 large, -1 none yet.
extern std::atomic<int32_t> LoadedCharsetSize;

// Loads the sheets of the level's size (smallcharset) and notes it in LoadedCharsetSize.
void LoadCharsetBySize();
// The small letters: slot 4's charset folder, or the own set "typeforge-d2a" when slot
// 4's flag is set; an own set without a usable first sheet falls back to the folder and
// clears slot 4's flag.
void LoadSmallCharset();
// The deferred callback of a game's start from the menu: logs the video memory, frees
// the menu picture, then LoadCharsetBySize.
void ReloadCharsetCallbackD2();

// Tests: called at LoadCharsetBySize's start (a test holds a restart's load there).
extern void (*LoadCharsetBySizeHook)();
