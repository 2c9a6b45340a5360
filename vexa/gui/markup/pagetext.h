// Shared steps of the page's files: numbers and fields of tag arguments, the face change,
// and the tags that live in their own files (elements, links, pictures, tables).
#pragma once

#include <cstdint>
#include <string>

struct vxGUIScript;
struct vxPageClass;

// A decimal integer as atol reads it (blanks, a sign, digits), in 64 bits and clamped to
// +-1,000,000,000; end (when given) receives the number of characters read.
int64_t vxpage_atol(const char* text, size_t* end);
// Bare hex digits, clamped to 32 bits.
uint32_t vxpage_hex(const char* text, size_t* end);
// Pen positions and sizes stay within +-(1 << 26); other numbers within the int range.
int vxpage_clamppen(int64_t v);
int vxpage_clampnumber(int64_t v);
// The next field of a tag's argument from *pos: it ends at a single comma or a line feed
// (both consumed); a doubled comma is one comma of the field. Marks stay.
std::string vxpage_field(const std::string& arg, size_t* pos);
// A field with its marks turned back (for names the page itself uses).
std::string vxpage_unmarked(const std::string& field);
// vxmarkup_font for the page, which holds the font it gets until its next build.
int vxpage_font(vxGUIScript* p, const char* name);
// Lets go of the fonts the page holds.
void vxpage_releasefonts(vxGUIScript* p);
// The tag "font": the face and its bold face.
void vxpage_setface(vxGUIScript* p, const char* description);

void vxpage_element(vxGUIScript* p, const vxPageClass* cls, const std::string& arg);
void vxpage_link(vxGUIScript* p, const std::string& arg);
void vxpage_image(vxGUIScript* p, const std::string& arg);
void vxpage_imagexpm(vxGUIScript* p, const std::string& arg);
void vxpage_memimage(vxGUIScript* p, const std::string& arg);
void vxpage_bullet(vxGUIScript* p, const std::string& arg);
void vxpage_table(vxGUIScript* p, const std::string& arg);
void vxpage_endtable(vxGUIScript* p, const std::string& arg);
