// The start of a game that every edition shares: the editions differ by their level
// configuration, their charset reloads, the state they set once the level is loaded and
// the screen's dirty rectangles (GameStartSteps), and by the record of the edition
// (game/shell/edition.h).
//
// A start runs on the main thread when the menu starts a game (restart false) and on the
// frame timer's thread when a passed level or a lost game starts it again (true).
#pragma once

struct GameStartSteps {
    bool (*loadConfig)();      // the level's configuration; false ends the start
    // The deferred callback of a start from the menu (may be null: the deferred callback
    // is then left as it is).
    void (*reloadCharset)();
    void (*levelLoaded)();     // the edition's own state once the level is loaded (may be null)
    void (*drawRects)();       // the game screen's dirty rectangles
    // A restart's reload of the sheets at once, on the frame timer's thread, when the
    // level changed their size (may be null).
    void (*reloadCharsetNow)();
};

// Starts a game (restart false: from the menu, with the curtain and the charset's reload
// behind it) or starts it again (true). False when the level's configuration cannot be
// loaded or the game was ended meanwhile; the game then stays inactive.
bool StartEditionGame(bool restart, const GameStartSteps& steps);
