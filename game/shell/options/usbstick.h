// Tab 6: the copy of one player's game to a prepared USB stick, which then runs as a
// portable copy. The stick is the first mounted removable volume labelled exactly
// "QUORBEL-T" (the platform's volume service); the program goes to
// "quorbel_dateien/quorbel" with "portable.txt" beside it, the starter "start.sh" to the
// stick's top folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void BuildUsbStickPage(std::string& text);
// The first poll tests at once, stick state untested, the players listed, the buttons
// greyed.
void InitUsbStickPage();
// GameTimer's events poll the stick; btCopy copies the list's player.
void HandleUsbStickEvent(int code);
// Tests the stick and shows its state at the first call and then at the first call once
// UsbPollMs have passed since the last test, however often the timer comes.
void PollUsbStick();

// The stick's mount point ("" when none was found).
extern std::string UsbStickPath;
bool FindUsbStick();
bool EjectUsbStick(const char* mountPoint);

// One step of the copy: every regular file of a folder, or one file, into a folder of
// the stick (relative to the stick's top folder).
struct UsbCopyStep {
    std::string source;       // an absolute folder or file
    std::string destination;  // "quorbel_dateien/success"
    bool singleFile;
    std::string fileName;     // a single file's name at the destination
};
// The layout for the player of the list's row, in copy order: the content sets, the
// program, the charsets (with an own set also its work folder), the player's folder, the
// player's own level set. The starter is copied last of all (CreateUsbStick).
std::vector<UsbCopyStep> UsbStickLayout(int32_t playerRow);
// The player's level-set folder from the player's own "settings.dbf" (record 3,
// field 2): a set folder's name only, else the edition's player set.
std::string PlayerOwnLevelSet(const char* playerDir);

// Copies the row's player onto the stick; false on a failure or a cancel. The folders a
// copy owns are cleared first; each file is written under a temporary name and renamed
// into place; the program's run bit, "portable.txt" and "start.sh" come last. A failed
// copy removes what it wrote, and so does one that the program's end (a logout,
// SIGTERM) stops; a cancelled one keeps it, without those three.
bool CreateUsbStick(int32_t playerRow);
// Copies every regular file of the folder (or the one file) into the folder; the bytes.
int64_t CopyFilesWithProgress(const UsbCopyStep& step, const std::string& stick);
void AddCopyProgress(int64_t bytes);
// Draws the bar; the percentage drawn (never below the last one drawn).
int32_t DrawCopyProgress(int32_t percent, int64_t bytes);
void PollCopyCancel();
// The bar's percentage of sum against the estimate: an estimate below 1 MB counts as
// 28 MB; 0..100.
int32_t CopyPercent(int64_t sum, int64_t estimate);
// The progress and the cancel flag cleared before a copy; whether Cancel was pressed.
void ResetCopyProgress();
bool CopyCancelled();
// The copy failed because the stick ran full (no room, or the user's quota).
bool UsbStickRanFull();
// The page's line after a copy: "USB-Stick erstellt.", "Der USB-Stick ist voll." or
// "Fehler oder abgebrochen.".
const char* UsbStickResultText(bool ok);
// Writes the stick's settings table into folder, whole or not at all; false when it
// cannot.
bool WriteStickSettings(const std::string& folder);
// Tests: the copy's file writes fail as on a full stick once bytes more bytes were
// written (-1: no limit).
void SetUsbStickWriteLimit(int64_t bytes);
// Tests: copied(n) is called after the copy's n-th file (0: no hook).
void SetUsbCopyTestHook(void (*copied)(int files));

constexpr const char* UsbStickLabel = "QUORBEL-T";
constexpr uint32_t UsbPollMs = 3000;
constexpr int64_t UsbFirstEstimate = 28LL * 1024 * 1024;
