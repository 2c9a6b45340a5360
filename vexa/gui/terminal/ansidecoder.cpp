// The ANSI decoder: collecting escape sequences and decoding control sequences.
#include "vexa/gui/terminal/ansidecoder.h"

#include "vexa/core/console/console.h"

#include <climits>
#include <cstring>

namespace {

// Tells whether a byte ends an ESC "[" sequence: an upper-case letter or '@', a lower-case letter,
// or '~'.
bool isfinal(int ch)
{
    return (ch >= '@' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '~';
}

// The line-drawing stand-in of a letter while SO holds; every other byte stays itself.
int linedrawing(int ch)
{
    // Bytes of 128 and above and the NUL byte are never looked up, so strchr only sees ASCII
    // letters. For example 'l' becomes '+', while 'b' falls through and stays 'b'.
    if (ch > 0 && ch < 128 && strchr("LTjklmntuvw", ch))
        return '+';
    if (ch == 'a')
        return '#';
    if (ch == 'q')
        return '-';
    if (ch == 'x')
        return '|';
    return ch;
}

}  // namespace

void vxAnsiDecoder::clear()
{
    // Zeroing the whole buffer, not just its first byte, keeps any stale text from showing in a
    // later log of an unknown sequence.
    memset(seq, 0, sizeof seq);
    seqLen = 0;
    altCharset = false;
    inEscape = false;
    count = 0;
    readIndex = writeIndex = 0;
}

// Arguments travel as single bytes, so they are clamped to 0..255. A cursor move of 300 arrives as
// 255 and a negative one as 0.
void vxAnsiDecoder::push(int command, int argument)
{
    // When the ring is full the new pair is dropped and the queued ones are kept. The caller must
    // pop after each feed to keep from losing commands.
    if (count >= vxansi_ringsize)
        return;
    if (argument > 255)
        argument = 255;
    if (argument < 0)
        argument = 0;
    commands[writeIndex] = uint8_t(command);
    arguments[writeIndex] = uint8_t(argument);
    writeIndex = (writeIndex + 1) % vxansi_ringsize;
    count++;
}

// Commands start at 1, so a return of 0 can only mean the ring is empty.
int vxAnsiDecoder::pop(int* arg)
{
    if (count == 0)
        return 0;
    int command = commands[readIndex];
    if (arg)
        *arg = arguments[readIndex];
    readIndex = (readIndex + 1) % vxansi_ringsize;
    count--;
    return command;
}

void vxAnsiDecoder::feed(int ch)
{
    // Only the low byte counts, so a sign-extended char read as a negative int still becomes
    // 0..255.
    ch &= 0xFF;
    // While an escape is open, every byte goes into seq. The first byte after the ESC picks how
    // the sequence ends.
    if (inEscape) {
        // A sequence longer than the room is still read to its end, then ignored.
        if (seqLen < vxansi_seqsize - 1) {
            seq[seqLen] = char(ch);
            seq[seqLen + 1] = '\0';
        }
        // The length keeps counting past the buffer, so a sequence that did not fit can be told
        // apart and left undecoded.
        if (seqLen < INT_MAX)
            seqLen++;
        switch (seq[0]) {
        case '[':
            // A final byte ends the sequence only after at least one byte past the '['. Decoding
            // then runs only if the whole sequence fit in the buffer.
            if (seqLen > 1 && isfinal(ch)) {
                inEscape = false;
                if (seqLen < vxansi_seqsize)
                    decode();
            }
            break;
        case 27:
            // ESC ESC puts a literal ESC character in the queue.
            push(vxansi_char, 27);
            inEscape = false;
            break;
        case '(':
        case ')':
            if (seqLen == 2)
                inEscape = false;   // the character set's designation: no effect
            break;
        default:
            // Any other two-byte escape ends at once and queues nothing.
            inEscape = false;
            break;
        }
        return;
    }
    if (ch == 14) {
        altCharset = true;
    } else if (ch == 15) {
        altCharset = false;
    } else if (ch == 27) {
        inEscape = true;
        seqLen = 0;
        seq[0] = '\0';
    } else {
        push(vxansi_char, altCharset ? linedrawing(ch) : ch);
    }
}

void vxAnsiDecoder::decode()
{
    // Parameters that are left out read as 0. In "[;5H" the first parameter is 0 and the second is
    // 5.
    int params[vxansi_maxparams] = {};
    int given = 1;   // parameters written, counting empty ones
    int final = 0;
    for (int i = 1; i < seqLen; i++) {
        unsigned char c = static_cast<unsigned char>(seq[i]);
        // Digits build a number that stops at INT_MAX instead of overflowing. Digits after the
        // fifth parameter are ignored.
        if (c >= '0' && c <= '9') {
            if (given <= vxansi_maxparams) {
                int& p = params[given - 1];
                p = p > (INT_MAX - (c - '0')) / 10 ? INT_MAX : p * 10 + (c - '0');
            }
        } else if (c == ';') {
            // Each ';' opens the next parameter, up to one past the limit, and the count is cut
            // back to the limit below. "[1;31m" gives given 2 with params {1, 31}.
            if (given <= vxansi_maxparams)
                given++;
        } else {
            // Any other byte, such as '?' or '!', is taken as the final byte. The true final byte
            // overwrites it because it comes last.
            final = c;
        }
    }
    if (given > vxansi_maxparams)
        given = vxansi_maxparams;
    bool question = seq[1] == '?', bang = seq[1] == '!';
    int on = final == 'h';
    auto unknown = [&]() { vxconsole_log("AnsiDecoder not recognized: %s\n", seq); };
    if (final < '@' || final > 'v') {
        unknown();
        return;
    }
    switch (final) {
    case 'm':
        // A first parameter of 0 means a plain reset, and the rest is not read. "[0;1m" only
        // resets, while "[1;0m" gives bold and then resetlater.
        if (params[0] == 0) {
            push(vxansi_reset, 0);
            break;
        }
        for (int i = 0; i < given; i++) {
            int p = params[i];
            if (p >= 30 && p <= 38)
                push(vxansi_foreground, p - 30);
            else if (p >= 40 && p <= 48)
                push(vxansi_background, p - 40);
            else if (p == 0)
                push(vxansi_resetlater, 0);
            else if (p == 1)
                push(vxansi_bold, 0);
            else if (p == 39)
                push(vxansi_defaultfg, 0);
            else if (p == 49)
                push(vxansi_defaultbg, 0);
            else if (p == 7 || p == 27)
                push(vxansi_reverse, 0);
        }
        break;
    case 'K':
        // The three erase-line commands are numbered in a row, so "[2K" gives 10 + 2, which is
        // vxansi_eraseline.
        if (params[0] >= 0 && params[0] <= 2)
            push(vxansi_eraselineend + params[0], 0);
        break;
    case 'J':
        if (params[0] == 0)
            push(vxansi_erasescreenend, 0);
        else if (params[0] == 2)
            push(vxansi_erasescreen, 0);
        break;
    case 'H':
        // "H" carries row;column, so the column (the second parameter) is queued first, then the
        // line. Both are queued as given, 0 when left out.
        push(vxansi_column, params[1]);
        push(vxansi_line, params[0]);
        break;
    case 'G':
        push(vxansi_column, params[0]);
        break;
    case 'd':
        push(vxansi_line, params[0]);
        break;
    case 'A':
        push(vxansi_up, params[0]);
        break;
    case 'B':
        push(vxansi_down, params[0]);
        break;
    case 'C':
        push(vxansi_right, params[0]);
        break;
    case 'D':
        push(vxansi_left, params[0]);
        break;
    case 'X':
        push(vxansi_erasechars, params[0]);
        break;
    case '@':
        push(vxansi_insertchars, params[0]);
        break;
    case 'P':
        push(vxansi_deletechars, params[0]);
        break;
    case 's':
        push(vxansi_savecursor, 0);
        break;
    case 'u':
        push(vxansi_restorecursor, 0);
        break;
    case 'h':
    case 'l':
        // With '?', private modes 1, 7 and 25 are queued as on ('h') or off ('l'). Modes 47, 1000,
        // 1047 and 1048 are dropped silently, and any other is logged.
        if (question) {
            int mode = params[0];
            if (mode == 1)
                push(vxansi_cursorkeys, on);
            else if (mode == 7)
                push(vxansi_autowrap, on);
            else if (mode == 25)
                push(vxansi_cursorvisible, on);
            else if (mode != 47 && mode != 1000 && mode != 1047 && mode != 1048)
                unknown();
        } else if (params[0] == 4) {
            push(vxansi_insertmode, on);
        } else {
            unknown();
        }
        break;
    case 'p':
        if (bang) {
            altCharset = false;
            push(vxansi_cursorkeys, 0);
            push(vxansi_autowrap, 0);
            push(vxansi_cursorvisible, 1);
            push(vxansi_insertmode, 1);
        }
        break;
    // "g" and "r" are accepted but have no effect, so they are not logged as unknown.
    case 'g':
    case 'r':
        break;
    default:
        unknown();
        break;
    }
}
