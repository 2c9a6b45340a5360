// The round flow that the editions share: the phases that prepare a game and wait for
// the start button, the pause between two words, the game's event handler, the word
// times of a round, the player's statistics file, the success control, raising the
// level, the congratulation, the end of a game, and the word files of a level set.
//
// The edition's dispatcher owns GamePhase and calls these from its phases on the frame
// timer's thread; HandleGameEvent and EndGame run on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

// Phases of the shared flow, the same in every edition.
enum SharedPhase : int32_t {
    PhaseInitGame = 10,
    PhaseWaitForStart = 20,
    PhaseNextWord = 30,        // the edition's next word
    PhaseNextWordPause = 50,
    PhaseRoundEnd = 4500,      // the edition's round end
    PhaseLevelEnd = 5000,      // the edition's level end
    PhaseCongratulation = 20000,
    PhaseBanner = 20100,
};

// Phase 10: resets the round and goes to 20.
void InitGame();
// Phase 20 with the call kind (2 draw, 3 logic tick): the start button, then 30 (20000
// when every level is passed).
void WaitForStart(int kind);
// Phase 50, logic ticks: a pause of 50 ticks, then the next word (30) or, after the
// round's last word, the round's end (4500).
void NextWordPause(int kind);
// The main loop's game entry (while GameRunning, no curtain): escape, the main-menu
// button, the info button, the banner's speed, the animal's effect.
void HandleGameEvent(int code);
// Ends the game and returns to the menu (main thread). It raises GameGeneration and
// clears GameRunning, GameActive and GameRestarting in one step.
void EndGame();
// A start's first step: clears GameRunning and GameActive; a restart (restarting) sets
// GameRestarting before them, unless the game of generation has ended.
void DeactivateGame(int32_t generation, bool restarting);
// A start's last step: sets GameRunning and GameActive and clears GameRestarting when the
// game of generation (GameGeneration when the start began) has not been ended meanwhile;
// false, with the flags left clear, when it has.
bool ActivateGame(int32_t generation);
// ---- what every edition's round shares (the start itself: game/d1/common/gamestart.h) ----

// The next entry of the count words read, from WordIndex (0 when past them) and wrapping,
// whose length (letters; entries of less than 1 are skipped) fits the field in cells of
// chs_xs: its index and the word's left x. logEntry logs each entry tried; one that does
// not fit logs "Wort zu lang!!". When none fits, the game ends and the menu says why: -1.
int32_t NextEntryThatFits(int32_t count, int32_t (*length)(int32_t index), void (*logEntry)(int32_t index),
                          int32_t* x);

// The panels' part of a frame call: the main-menu button's blink on frame steps; on draw
// calls the animal's effect and its return when requested, the main-menu button, the
// info button where the edition has one, and, when mean or fastest time changed since
// shown*, the new values noted and (editions without chartAtRoundEnd) the chart drawn.
void DrawGamePanels(int kind, std::atomic<int32_t>* shownMean, std::atomic<int32_t>* shownFastest);
// The dirty rectangles of a running game: the field, the start button (startButton),
// the time bar, the main-menu button and the info button where the edition has one.
void SetGameDrawRects(bool startButton);

// Held by a restart that loads on the frame timer's thread (an edition whose restart
// loads letter sheets there) until it has activated the game or given up; EndGame and
// the program's end take it before they free the pictures, so they wait for such a
// load. Recursive: a fatal error inside the load ends the program on that thread.
extern std::recursive_mutex GameLoadLock;
// A game that cannot go on (frame timer's thread): while the game of generation has not
// ended, GameRunning is kept (set) so that the game's event handler takes the request
// at its next event: the game ends, the curtain opens on the menu and a message box
// shows the message there; GameRestarting is cleared. False when the game had already
// ended.
bool EndGameLater(int32_t generation, const char* message);

// Records a word time (1/100 s): MeanTime and FastestTime over every time of the round.
void AddRoundTime(int32_t t);
// The word times of the round forgotten.
void ResetRoundTimes();
// Every time of the round so far, also those beyond RoundTimes' room.
int32_t RoundTimesRecorded();
// Writes mean and fastest into the history's entry of the round in play.
void StoreRoundStats(int32_t mean, int32_t fastest);
// Appends the round to the player's statistics file (TimesPath in the data folder).
void SaveStatistic();
// Reads the player's last 19 rounds and adds the round in play.
void LoadStatistic();
// The success control of a round's end: true when the level is passed.
bool CheckSuccess();
// The success picture in the animal area and sound 3.
void ShowLevelPassed();
// The next difficulty or level, written into the player's settings table.
void RaiseLevel();
// The congratulation banner's text and start.
void SetCongratulationBanner();
// One logic tick of the hidden animal show.
void AnimalSlideshowGag();

// ---- word files --------------------------------------------------------------------

constexpr int WordFileColumns = 10;
constexpr int WordFileFieldRoom = 40;   // 39 characters and the end mark
// The columns of a row: their texts lie one after the other, each ended by a zero byte,
// in the table's text store, so a row takes as many bytes as its words.
struct WordFileColumnTexts {
    const char* text = nullptr;   // the first column's text; null while the row is empty
    int32_t count = 0;            // the columns the row holds
    // The text of a column ("" past the row's columns).
    const char* operator[](int column) const
    {
        if (column < 0 || column >= count)
            return "";
        const char* p = text;
        for (int c = 0; c < column; c++)
            p += std::strlen(p) + 1;
        return p;
    }
};
struct WordFileRow {
    WordFileColumnTexts column;
};
// The rows of the last word file read, their count and the table's room.
extern WordFileRow* WordFileRows;
extern int32_t WordFileRowCount;
extern int32_t WordFileCapacity;

// Reads a word file ("woerter%02d.txt" of a level set; relative names from the thread's
// folder) into WordFileRows: one row a line that holds a word, blanks, tabs and commas
// separate up to ten columns (game/shell/round/wordcolumns.h). The file is never
// written. Returns the number of rows (0 when it cannot be read).
int32_t LoadWordFile(const char* name);
// The steps every edition's level configuration shares: seeds the generator (the
// clock), opens the level set's "levels01.dbf" ("%s/%s" of the data folder and
// spielerstufenvz; false, logged, when it cannot be opened), lets readValues read the
// player's level (field Level) of it, sets the time bar to 0..erfolgskontrolle_sek,
// deletes "stat/times.txt" (unless keepStatTimes), sets TimesPath, reads the level's word
// file and fills picks with 1000 shuffled rows of it (false, logged, when it holds no
// row). The data folder is current afterwards.
//
// With a check, a word file whose rows hold no row the edition can play (check.usable
// false for every one) fails too: logged, and the reason, naming what the file lacks
// (check.lacks, such as "kein Wort mit mindestens zwei Buchstaben"), kept for the message
// that refuses the start (TakeLevelLoadProblem).
class vxXBase;
struct WordRowCheck {
    bool (*usable)(const WordFileRow& row);
    const char* lacks;
};
bool LoadLevelTableAndWords(void (*readValues)(vxXBase& table, int level), int32_t* picks,
                            bool keepStatTimes = false, const WordRowCheck* check = nullptr);
// The reason the last level configuration failed, in words for the pupil or the teacher,
// and forgotten; "" when the configuration said no more than that it failed.
std::string TakeLevelLoadProblem();
// Writes the picked word lines to "wrd.txt" in the data folder (the thread's current
// folder): to a temporary name, synced, then renamed. False, the old file kept, when
// that fails.
bool WriteWordLines(const std::string& lines);
// Frees the word-file table.
void FreeWordFile();
// Fills total entries of indices with random permutations of 0..n-1 laid end to end; the
// last one is cut at room (never beyond it). Nothing for n below 1.
void ShuffleIndices(int32_t* indices, int32_t n, int32_t total, int32_t room);

// ---- what the round flow calls of the menu and the players ----------------------------

// A message the frame timer's thread could not show (a failed write); the game's event
// handler shows it on the main thread.
void PostGameMessage(const char* text);
