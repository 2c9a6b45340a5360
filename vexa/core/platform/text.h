// Conversions between the system's Windows-1252 text and UTF-8, for Linux's edges
// (window titles, text input, the clipboard, file names, process arguments, what child
// programs write).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Windows-1252 to UTF-8 (the five unassigned bytes become U+FFFD).
std::string vxplat_cp1252_to_utf8(const char* text);
// UTF-8 to Windows-1252; characters without a Windows-1252 byte and broken sequences
// are dropped.
std::string vxplat_utf8_to_cp1252(const char* text);
// Outside text to Windows-1252 (what a child program writes, typed text, the
// clipboard): each valid UTF-8 sequence becomes its Windows-1252 byte ('?' when it has
// none); every byte that begins no valid sequence passes as it stands (a program that writes Windows-1252 or Latin-1 is shown as it
// wrote). With carry, the bytes at the end that may begin a sequence the next piece
// completes are kept there, and carry's earlier bytes go first; without it they pass.
std::string vxplat_childtext_to_cp1252(std::string_view text, std::string* carry);
// The UTF-8 sequence at p (n bytes there): 1 for a byte below 0x80, 2 to 4 for a valid
// longer sequence (no overlong form, surrogate or code point beyond U+10FFFF), with its
// code point in cp; 0 when no valid sequence begins there, also one that is cut off.
int vxplat_utf8_sequence(const unsigned char* p, size_t n, unsigned* cp);
// The code point of a Windows-1252 byte; 0 for the five bytes without a character
// (0x81, 0x8D, 0x8F, 0x90, 0x9D).
unsigned vxplat_cp1252_codepoint(unsigned char code);
// One code point to its Windows-1252 byte; -1 when it has none.
int vxplat_codepoint_to_cp1252(unsigned cp);

// An argument vector for exec: each Windows-1252 argument in UTF-8, kept in storage,
// and the null-terminated pointer array into it.
std::vector<char*> vxplat_exec_argv(const std::vector<std::string>& args, std::vector<std::string>& storage);
