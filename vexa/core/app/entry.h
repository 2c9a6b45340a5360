// Program entry, the run flag, the exit machinery, the argument vector and the
// program's own path.
#pragma once

#include <cstdint>
#include <string>

// Room of the argument vector (placeholder and terminator included) and of one argument.
constexpr int vxargs_max = 500;
constexpr int vxarg_buffer = 2048;

// The program's main function, supplied by each program through VXPROGRAM_MAIN.
typedef void (*vxProgramMain)();

// The library's entry: keeps the arguments (element 0 the placeholder), starts the
// library, calls the program's main function, runs the main loop when the program
// never waited while a window is open, shuts down and returns 0.
int vxentry_run(int argc, char** argv, vxProgramMain programmain);

// Each program names its main function once: VXPROGRAM_MAIN(GameMain)
#define VXPROGRAM_MAIN(fn) vxProgramMain vxprogram_main = (fn)
extern vxProgramMain vxprogram_main;

// Library start (called once by the entry).
void vxinit(int argc, char** argv);

// The argument vector: element 0 is "", then the arguments, then a null pointer.
int vxargcount();
char** vxargvector();

// Copies the next argument at or after pos of a command line into out (room outsize,
// at most 2047 characters kept) and returns the position where the next search starts;
// 0 when no argument is left (out is then empty).
int vxllgui_nextarg(const char* line, char* out, int outsize, int pos);
// Splits a command line into vector (room for vxargs_max pointers); returns the number
// of elements before the terminating null, the placeholder included.
int vxllgui_splitargs(const char* line, char** vector);

// True when an argument, without its blanks and tabs and cut at its first '=', is
// '-' or '+' followed by exactly name.
bool vxhascmdoption(const char* name);
// True when an argument, without the blanks before it, is '-' name '=' value; the value,
// blanks at either end included, is copied to out (room outsize). The first match wins;
// out is untouched when none matches.
bool vxgetcmdoption(const char* name, char* out, int outsize);
// True when an argument, with every blank and tab removed, is '-' name '=' and a decimal
// number (an optional sign, then digits); the number goes to out. The first argument of
// that name decides; out is untouched when it is missing or no number. 64 bits: a
// magnitude up to 2^64 - 1 is taken modulo 2^64, so an address written unsigned or
// signed reads the same.
bool vxgetcmdoptionint(const char* name, int64_t* out);
// That number, or def.
int64_t vxgetcmdoptionintdef(const char* name, int64_t def);

// The run flag.
bool vxrunning();
bool vxisrunning();
// Clears the run flag and nothing else (the platform's quit message).
void vxstoprunning();
// The has-waited flag (set by the first wait or poll).
bool vxhaswaited();
void vxsethaswaited(bool on);

// Clears the run flag; before the program ever waited it ends the process (code 0).
void vxquit();
// Records the code, clears the run flag, runs the exit functions and ends the process.
[[noreturn]] void vxfinish(int code);
// As vxfinish but returns.
void vxshutdown(int code);
// The exit code given to vxfinish / vxshutdown.
int vxexitcode();
// Calls the exit functions in order of registration, then removes the temporary files.
void vxrunexitfunctions();
// Appends an exit function (at most 100; false when the table is full).
bool vxatexit(void (*fn)());
// Ends the process with the code.
[[noreturn]] void vxexit(int code);

// Full path of the program file with '/' separators (room outsize).
void vxprogrampath(char* out, int outsize);
// The program file's folder without a trailing '/', computed once.
const char* vxgetprogramdir();

// Debug-log hook: does nothing.
void vxdebuglog(const char* format, ...);
