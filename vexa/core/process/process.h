// Child processes with pipes, the shell's open of documents, programs and addresses,
// and commands whose output is collected while the caller waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "vexa/core/app/codes.h"

constexpr int vxllgui_childslots = 100;
// Bytes delivered per child and pump with one 2050.
constexpr int vxllgui_childchunk = 19001;

// ---- child slots ----

// Starts a command line in the first free slot; its output and end reach the handler as
// 2050 (a1 = the text, NUL-ended) and 2052 (a1 = exit code) from the pump. The output is
// converted from UTF-8 to Windows-1252 on its way (vxplat_childtext_to_cp1252; bytes that
// are no UTF-8 pass as they stand). The command
// line is split by the library's own splitter into an argument vector (never a shell).
// The child starts in the calling thread's current folder; a program name with a '/' is
// taken from that folder, a bare name is looked for in the program folder, then on PATH.
// -1 when all slots are used or the program cannot be started.
int vxllgui_processstart(vxElementCallback handler, void* object, const char* commandline);
// The same with the argument vector as it stands (Windows-1252; args[0] the program).
int vxllgui_processstartargs(vxElementCallback handler, void* object, const std::vector<std::string>& args);
// A command line split by the library's splitter (blanks separate, double quotes group).
std::vector<std::string> vxllgui_commandargs(const char* commandline);
// Delivers output and ends (every pump).
void vxllgui_processpoll();
// One waiting byte of the child's standard output, else of its standard error; -1.
int vxllgui_processread(int slot);
// Writes the text (without NUL) to the child's standard input; what the pipe does not take
// at once is kept and written by later pumps, so the pump never blocks.
void vxllgui_processwrite(int slot, const char* text);
// Ends the child and frees the slot (no 2052).
void vxllgui_processkill(int slot);
// Ends every child whose output goes to this handler and object (no 2052): an owner that
// closes leaves no child behind to call into it.
void vxllgui_processkillall(vxElementCallback handler, void* object);
// Frees the child table (first call); later calls keep children that still run.
void vxllgui_processinit();
// Number of slots in use.
int vxllgui_processcount();
// The open output pipes of the running children and the descriptors that tell their
// ends (at most max); their count. The pump's idle wait ends when one of them can be
// read.
int vxllgui_processwaitfds(int* out, int max);
// Every running child's end wakes an idle wait (false where the kernel has no call for
// it: the wait then looks again every half second).
bool vxllgui_processendswatched();

// ---- vxProcess ----

class vxProcess {
public:
    vxProcess();
    // Resets, then starts the formatted command line.
    explicit vxProcess(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~vxProcess();
    vxProcess(const vxProcess&) = delete;
    vxProcess& operator=(const vxProcess&) = delete;

    void init();
    bool start(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool startline(const char* commandline);
    void kill();
    bool isRunning() const;
    int exitCode() const;
    // One byte of the output, -1 when none waits.
    int getChar();
    // Up to n bytes into out, NUL-ended (out has room for n + 1); returns the count.
    int read(char* out, int n);
    void putChar(int ch);
    intptr_t onEvent(int code, intptr_t a1);
    static intptr_t eventCallback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                  intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);

    int slot = -1;
    bool running = false;
    // Output ring of 8192 bytes; it grows while the program has not read what arrived,
    // so no output is lost.
    int count = 0, readidx = 0, writeidx = 0;
    std::vector<uint8_t> ring;
    int exitcode = -1;
    int eventCode = 0;
};

// The bytes of output that vxrunoutputf keeps.
constexpr int vxrunoutput_max = 4990;

// Runs the program args[0] with the argument vector args (Windows-1252), never through a
// shell: a name with a '/' is taken from the calling thread's current folder (an
// absolute one as it stands), a bare name from the program folder, then PATH; the
// program starts in the thread's current folder. While it runs and the run flag is set,
// pumps, waiting between pumps for its output, its end, a timer or a message (no
// polling). Its output is drained as it comes (nothing piles up however long
// it runs or however much it writes) and its first max bytes are kept in output (may be
// null). Returns its exit code (128 + the signal that ended it); -1 at once when it
// cannot be started, and -1 when the run flag cleared first (the program is then
// killed).
int vxrunwait(const std::vector<std::string>& args, std::string* output, size_t max = vxrunoutput_max);
// vxrunwait that keeps the last max bytes of the output: what the program said last.
int vxrunwait_last(const std::vector<std::string>& args, std::string* output, size_t max = vxrunoutput_max);

// vxrunwait of the formatted command line split into an argument vector; copies its
// output to out (NUL-ended, room max + 1; empty when it could not start).
int vxrunoutput(char* out, int max, const char* format, ...) __attribute__((format(printf, 3, 4)));
// vxrunoutput with max = vxrunoutput_max.
int vxrunoutputf(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// vxllgui_shellopen of the formatted text.
bool vxstartprogram(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- shell ----

// Opens a program or document: a text holding ".exe" is the program up to the extension
// and its parameters after it; a program file is started with its parameters as an
// argument vector, anything else is opened with xdg-open. Never through a shell.
bool vxllgui_shellopen(const char* path);
// Opens a web or mail address (http, https, mailto, ftp; a text with one '@' is a mail
// address, one that starts with "www." a web address); other texts go to
// vxllgui_shellopen. Addresses with control characters or another scheme are refused.
bool vxllgui_openurl(const char* text);
