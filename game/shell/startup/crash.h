// The crash hook: a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) is handled
// on an alternate stack by TopLevelExceptionFilter, which uses only async-signal-safe
// calls: it logs "!!!EXCEPTION: <signal> @ <address>" (hexadecimal), deletes "running"
// in the data folder (when it is the one the program holds), starts "quorbel_crashreport" from the program folder with
// "-code=<signal> -adr=<fault address>" (decimal), prints "crashed", pauses 2 seconds
// and ends the process with 128 + the signal number. Everything it needs (file names,
// the argument vector, the UTC offset of the log's times) is prepared beforehand.
//
// The sanitizer builds keep their own handlers: there the hook is not installed.
#pragma once

#include <csignal>
#include <cstdint>

// The hook can be installed in this build.
bool CrashHookAvailable();
// Installs the handler and its alternate stack (main thread). Once the folders are
// fixed, CrashHookSetFolders prepares the log, "running" and the reporter's names.
void InstallCrashHook();
void CrashHookSetFolders();

// The handler (never returns).
void TopLevelExceptionFilter(int signal, siginfo_t* info, void* context);

// ---- its pieces, async-signal-safe ----

// Writes value in decimal (signed) or lower-case hexadecimal into out (room bytes, at
// least 24) with its end mark; returns the number of characters.
int CrashFormatDecimal(char* out, int64_t value);
int CrashFormatHex(char* out, uint64_t value);
// The log line of a crash at time t (seconds since 1970, the UTC offset added) for
// signal and address, as LogPrintf writes it: "dd.mm.yyyy hh:mm:ss !!!EXCEPTION: b @ 10"
// and CR LF. Returns its length (room at least 100).
int CrashLogLine(char* out, int64_t localSeconds, int signal, uint64_t address);
