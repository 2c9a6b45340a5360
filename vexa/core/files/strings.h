// Small string helpers: the wildcard matcher, trimming, case changes (ASCII only),
// line ends, and the printable test of the text widgets. In place unless noted.
#pragma once

#include <cstdarg>
#include <string>

// The wildcard matcher of the file search ('*' and '?'). Without casesensitive both
// texts are compared lower-cased (ASCII). A '*' stands for at least one character
// unless it ends the pattern; the pattern "*" alone matches every name.
bool vxstr_match(const char* name, const char* pattern, bool casesensitive);

// Removes every blank and tab.
void vxstr_removeblanks(char* text);
// Remove leading / trailing blanks (not tabs).
void vxstr_trimleft(char* text);
void vxstr_trimright(char* text);
// Replaces every CR and LF by NUL, so the text ends at its first line break.
void vxstr_cutline(char* text);
void vxstr_replacechar(char* text, char from, char to);

// The value of a hexadecimal digit (either case), -1 for any other character.
int vxchar_hexvalue(int ch);

// ASCII letters only; bytes from 128 on are unchanged.
int vxchar_tolower(int ch);
int vxchar_toupper(int ch);
void vxstr_tolower(char* text);
void vxstr_toupper(char* text);

// Copies text; when it holds no CR, every LF becomes CR LF; a text with any CR is
// copied unchanged. The copy is cut to fit outsize (always ended by a NUL).
void vxstr_lftocrlf(char* out, int outsize, const char* text);
std::string vxstr_lftocrlf(const char* text);

// printf output of a format with its arguments as a growable string (ap is used up).
std::string vxstr_vformat(const char* format, va_list ap);

// Appends printf output; the char form keeps text within room bytes (NUL included).
void vxstr_catf(char* text, int room, const char* format, ...) __attribute__((format(printf, 3, 4)));
void vxstr_catf(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// 32-126 and the Windows-1252 codes 128, 132, 147, 149, 150, 167, 176, 181, 183 and
// 192-255 (the German umlauts and ß among them). A negative value is taken as the
// byte of a signed char.
bool vxchar_isprintable(int ch);

void vxswap_ptr(void** a, void** b);
// Swaps the pairs a[0], a[1] and b[0], b[1].
void vxswap_pair(int* a, int* b);
