// The edition a game program runs as: one constant record per edition, chosen once at
// start, so the one shell serves D1, D2 and D3 and tests can run it as each.
#pragma once

#include <cstdint>

struct FieldRect {
    int32_t x, y, w, h;   // the playing field in BackBuffer, pixels
};

struct GameEdition {
    int32_t number;                  // 1, 2 or 3
    const char* suffix;              // "-d1": file and folder names (EditionSuffix)
    const char* marker;              // "#D1#": a content set serves the edition when its "_compat.txt" holds it
    const char* programName;         // "quorbel-d1": the program file, "recentmodul", the log's start line
    const char* title;               // "Quorbel-D1": window titles
    const char* playerFolder;        // "data-d1": the players' folder in the data folder
    const char* defaultLevelSet;     // "levels001": spielerstufenvz before any player is read
    const char* playerLevelSet;      // "levels011": for a player whose settings table names no set
    const char* levelSetTemplate;    // "defaultlevel-d1": the program folder's template of a new set
    const char* exchangeExtension;   // "qd1": the level-set exchange file
    const char* defaultGameColorSet; // the edition's game colour set while the settings name none
    int32_t gameColorSetColumn;      // its column in the settings' "Graphicsets" row (1, 3 or 4)
    int32_t charsetSlot;             // CharsetDir / UseOwnCharset slot (1..4) of the letters
    int32_t smallCharsetSlot;        // slot of D2's small letters; 0 in the other editions
    FieldRect field;                 // 621 x 501 at (388, 12) in D1 and D3, 1000 x 225 at (10, 50) in D2
    int32_t rightWordPauseTicks;     // logic ticks a solved word stands before its exit
};

extern const GameEdition EditionD1;
extern const GameEdition EditionD2;
extern const GameEdition EditionD3;

// Makes edition the one the program runs as and sets what starts from it (spielerstufenvz).
// Called once at start, before the frame timer runs; until then the program is D1.
void SelectEdition(const GameEdition& edition);
const GameEdition& CurrentEdition();
// "-d1", "-d2" or "-d3".
inline const char* EditionSuffix()
{
    return CurrentEdition().suffix;
}
