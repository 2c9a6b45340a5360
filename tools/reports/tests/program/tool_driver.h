// A report tool run whole in a fresh process of the test program, on the headless
// backend's virtual time: its arguments and environment, a user's steps (clicks, keys,
// answers to its boxes) taken from a library timer while the tool waits, and what it
// showed. The check runs in that process after the tool's main function returned.
//
//   ToolRun run;
//   run.args = {"-code=11"};
//   run.env["XDG_DATA_HOME"] = data.path();
//   run.steps = {{"window", CrashWindowOpen, [] { ToolKey(vxkey_escape); }}};
//   run.check = [] { return Notices.empty() ? "" : "a box came"; };
//   run.in_fresh_process(CrashReportMain);
#pragma once

#include "vexa/core/app/entry.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct vxGUIScript;

struct ToolStep {
    std::string what;                 // named in a failure
    std::function<bool()> ready;      // the step waits until it holds (null: at once)
    std::function<void()> act;
};

struct ToolRun {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::vector<ToolStep> steps;
    int gapMs = 100;                  // virtual time before each step
    int limitMs = 120000;             // a step not ready this long after the one before, or the
                                      // tool still running this long after its last, fails the run
    std::string remove;               // a scratch folder the fresh process removes at its end
    std::string output;               // a file that gets the tool's standard output ("": none)
    // Runs in the fresh process after the tool's main returned: "" when all held, else
    // what went wrong.
    std::function<std::string()> check;

    // Runs the tool's main function through the library's entry in a fresh process and
    // expects it to end with every step taken and the check passed.
    void in_fresh_process(vxProgramMain main);
};

// What the tool showed in its boxes: "message: <text>" and "info: <text>", in order.
extern std::vector<std::string> Notices;
// The steps not taken, or the first step that was not ready in time ("" when all ran).
extern std::string DriverFailure;

// The topmost platform window and its client size.
int ToolTopWindow();
bool ToolTopWindowSized(int w, int h);
// Input to the topmost window (the one the current step aims at).
void ToolClick(int x, int y);
void ToolKey(int code);
// Typed one key a tick to the window the step aims at; the next step waits for the last.
void ToolType(const std::string& text);
// The user closes the topmost window (its close box).
void ToolCloseBox();
// Clicks the middle of the page's element of that name (its window's client coordinates).
void ToolClickElement(vxGUIScript* page, const char* name);
// The library's own file dialog is the topmost window: its selection line gets the name,
// then Return.
bool FileDialogOpen();
void AnswerFileDialog(const std::string& name);
// A message box (any window of the box's width) is on top of the tool's window.
bool MessageBoxOpen(int toolWindow);
// Saves the topmost window's screen as a PPM file.
void ToolScreenshot(const std::string& file);
// A port on 127.0.0.1 where nothing listens.
int ToolClosedPort();
