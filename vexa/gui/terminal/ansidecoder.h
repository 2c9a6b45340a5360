// vxAnsiDecoder: turns the characters written to a terminal into a queue of small commands
// (characters to show, colours, cursor moves, erasures, mode switches). It recognises ESC "["
// control sequences, a few two-character escapes and SO / SI, which switch letters to
// line-drawing stand-ins. The terminal feeds each character and then takes every queued
// command; the decoder draws nothing and knows nothing of the screen.
#pragma once

#include <cstdint>

// Commands and their arguments. Arguments are bytes: numbers above 255 travel as 255.
enum vxAnsiCommand {
    vxansi_char = 1,          // the character
    vxansi_reset = 2,         // "m" with a first parameter 0 or none: every attribute
    vxansi_foreground = 3,    // colour 0-8 (parameters 30-38)
    vxansi_background = 4,    // colour 0-8 (parameters 40-48)
    vxansi_resetlater = 5,    // "m" parameter 0 after other parameters
    vxansi_bold = 6,
    vxansi_defaultfg = 7,     // 39
    vxansi_defaultbg = 8,     // 49
    vxansi_reverse = 9,       // 7 or 27
    vxansi_eraselineend = 10, // "K" 0, 1, 2
    vxansi_eraselinestart = 11,
    vxansi_eraseline = 12,
    vxansi_erasescreenend = 13,   // "J" 0
    vxansi_erasescreen = 14,      // "J" 2
    vxansi_column = 15,       // 1-based, "G" and "H"
    vxansi_line = 16,         // 1-based, "d" and "H"
    vxansi_autowrap = 17,     // on / off
    vxansi_cursorvisible = 18,
    vxansi_cursorkeys = 19,
    vxansi_insertmode = 20,
    vxansi_savecursor = 21,
    vxansi_restorecursor = 22,
    vxansi_right = 23,        // by n: "C", "D", "A", "B"
    vxansi_left = 24,
    vxansi_up = 25,
    vxansi_down = 26,
    vxansi_erasechars = 27,   // "X"
    vxansi_insertchars = 28,  // "@"
    vxansi_deletechars = 29,  // "P"
};

constexpr int vxansi_seqsize = 52;     // room for a sequence's text after the ESC
constexpr int vxansi_ringsize = 48;    // queued pairs
constexpr int vxansi_maxparams = 5;

class vxAnsiDecoder {
public:
    char seq[vxansi_seqsize] = {};     // the sequence so far, without the ESC, NUL-ended
    int seqLen = 0;                    // characters of the sequence (also past the room)
    bool altCharset = false;           // SO received: letters become line-drawing stand-ins
    bool inEscape = false;             // an ESC came and its sequence is not complete
    uint8_t commands[vxansi_ringsize] = {};
    uint8_t arguments[vxansi_ringsize] = {};
    int count = 0;
    int readIndex = 0, writeIndex = 0;

    vxAnsiDecoder() { clear(); }

    // Flags off, no sequence, an empty ring.
    void clear();
    void feed(int ch);
    // The oldest command with its argument in *arg (when given); 0 when none is queued.
    int pop(int* arg);
    // Queues a pair; an argument above 255 becomes 255. With 48 pairs queued the new one
    // is dropped.
    void push(int command, int argument);

private:
    void decode();
};
