// The edition a game program runs as: one constant record per edition, chosen once at
// start, so the one shell serves D1, D2 and D3 and tests can run it as each.
#pragma once

#include <cstdint>

struct FieldRect {
    int32_t x, y, w, h;   // the playing field in BackBuffer, pixels
};

struct PanelPoint {
    int32_t x, y;
};

// Where the game screen's panels lie in BackBuffer where the editions differ; the
// other panels have one place in every edition (game/shell/panels/panels.h).
struct PanelGeometry {
    FieldRect animal;                // the animal area
    PanelPoint timeBar;              // the time bar; its pointer at (x + 1 + offset, y + 1)
    PanelPoint mainMenuButton;
    PanelPoint infoButton;           // only where infoButton is set
    PanelPoint levelIcon;            // the icons' backgrounds are sampled one pixel up and left
    PanelPoint difficultyIcon;
};

// What a line of a word file shows: its word, which falls letter by letter and must be
// 2 or more letters long (D1); its word as one of its wrong forms of the same length
// (D2, columns 1 to 8); or its spellings, up to ten, as rows of a group (D3).
enum class WordLineUse { FallingWord, WordAndForm, SpellingGroup };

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
    PanelGeometry panels;
    bool infoButton;                 // D1: the info button and its overlay
    bool separatorLine;              // D1: the line under the word row
    int32_t wordFileStartRows;       // first room of the word-file table: 200 (D1), 100
    bool chartAtRoundEnd;            // D2, D3: the chart, bars and times drawn as a round ends
    bool logInitGame;                // D2: "InitGame ok"
    bool logSuccessCount;            // D3: the success control's counts
    // The playing field's switches of the glyph drawing and the word animations.
    bool introLetters;               // D1: the intros draw the letters; D2: each letter's blank cell
    bool wall;                       // D1: the wall under the word row, drawn by every field frame
    bool glyphScroll;                // D1: glyphs move down by FieldScrollY (the game-over scroll)
    // After a solved word's exit animation: 4000 (D1, the wall check), 50 (D2, the pause).
    int32_t exitNextPhase;
    // D2, D3: the congratulation banner runs the start button first on every call.
    bool bannerStartButton;
    // What a line of the word files shows, for the level editor's check of the words.
    WordLineUse wordLineUse;
    // D2: the record of "levels01.dbf" whose level value 0 plays the small letters
    // (smallCharsetSlot); 0 in the editions with one letter size.
    int32_t largeLettersRecord;
};

extern const GameEdition EditionD1;
extern const GameEdition EditionD2;
extern const GameEdition EditionD3;

// Makes edition the one the program runs as and sets what starts from it (spielerstufenvz).
// Called once at start, before the frame timer runs; until then the program is D1.
void SelectEdition(const GameEdition& edition);
const GameEdition& CurrentEdition();
// True while the left button is held (LeftDown) with the pointer inside the current
// edition's field, its edges excluded: the press that cuts a wait on the field short.
bool PressInField();
// What an edition's rules give the shell, registered once before the game program runs
// (SetEditionRules). A null entry does nothing.
class vxImage;
struct EditionRules {
    // A game's start from the menu (restart false, main thread) or the edition's own
    // restart after a level or a lost game (true, frame timer's thread); false when the
    // level's configuration cannot be loaded.
    bool (*startGame)(bool restart);
    // The edition's frame entry (kinds of game/shell/frames/retracer.h).
    void (*frameTick)(int kind);
    // D1: the underscore glyph and the turn-and-mirror table, loaded by LoadGameGraphics.
    void (*loadUnderscore)();
    void (*loadTurnMirrorTable)();
    // The reset of the hidden typed sequences (InitGame).
    void (*resetTypedSequences)();
    // D1: requests the info overlay (the game's event handler, on the info button's release).
    void (*openInfoOverlay)();
    // D1: the info overlay's picture and the strip of the screen under it, freed at the
    // game's end and at the program's.
    vxImage* infoPicture;
    vxImage* infoBackground;
    // Called by EndGame once the frame timer has left the game: the edition puts back
    // what the game changed for a while (the hidden animal show's level).
    void (*gameEnded)();
};

// Registers the edition's rules: the frame entry with the frame timer and the shell's
// game event handler (HandleGameEvent) with the main loop. Before GameMain.
void SetEditionRules(const EditionRules& rules);
const EditionRules& CurrentEditionRules();
// Frees the edition's own pictures of the rules (the info overlay's). Main thread, while
// the frame timer does not draw them.
void FreeEditionPictures();

// "-d1", "-d2" or "-d3".
inline const char* EditionSuffix()
{
    return CurrentEdition().suffix;
}
