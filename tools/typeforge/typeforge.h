// typeforge, the character-set generator: renders the game's letter sheets from a font
// of the system in chosen colours.
//
// A run works in its current folder: it reads "script.txt", renders a sheet of 16 x 14
// cells (the codes 32 to 255) for every "save=" line, re-cuts the sheets it saved to the
// game's 64-glyph order, derives the mutilated sheets "c2n.pcx", "c2m.pcx" and "c2p.pcx"
// from "c1n.pcx", "c1m.pcx", "c1p.pcx" and the mask "verstuemmelt.pcx", and ends. The
// shipped letter sheets are made by the same code (content/charsets).
//
//   script.txt:  font=Arial,points=20,bold
//                xs=56
//                save=c1n.pcx
//                hgfarbechg=40
//                save=c1m.pcx
//                unterstrich
#pragma once

#include <string>
#include <vector>

class vxImage;
struct vxfont_rasterlayout;

// The script's settings; the values before any line is read are the defaults.
struct TypeforgeScript {
    std::string font = "Arial,points=20";   // face, ",points=" size, "bold"
    int xs = 56, ys = 56;                     // glyph cell of the final sheet
    int block = 2;                            // bevel width, pixels of the final sheet
    int background = 0x008000;                // 0x00RRGGBB
    int glyph = 0x00FF00;
    int xoffs = 0, yoffs = 7;                 // glyph offset at double size
    int light = 32, dark = -32;               // bevel channel offsets
};

// Bounds of the script's values: a value out of range is printed and ignored, colours
// are clamped to 0..255.
constexpr int TypeforgeMinCell = 1;
constexpr int TypeforgeMaxCell = 160;
constexpr int TypeforgeMaxOffset = 100000;    // glyph offsets and bevel offsets, either sign
// Characters of a line that are read; the rest of a longer line is dropped.
constexpr size_t TypeforgeLineRoom = 998;

enum TypeforgeActionKind { tf_save, tf_bgchange, tf_underscore };
struct TypeforgeAction {
    TypeforgeActionKind kind;
    std::string value;   // the text after the line's first '='
};

// One line of the script (cut at its first CR, LF or NUL and to TypeforgeLineRoom
// characters): every key found anywhere in it acts, in the order of the key table, with
// the value after the line's first '='. Settings keys change s; the actions ("save=",
// "hgfarbechg=", "unterstrich") are appended in that order for the caller to run. A value
// out of range adds a note (a line to print) and changes nothing.
void TypeforgeReadLine(TypeforgeScript& s, const std::string& line, std::vector<TypeforgeAction>* actions,
                       std::vector<std::string>* notes);
// The lines of a script file's bytes: split at LF, each cut as above.
std::vector<std::string> TypeforgeSplitLines(const std::string& bytes);
// "hgfarbechg=": adds the number to each channel of the background, kept within 0..255.
void TypeforgeChangeBackground(TypeforgeScript& s, const std::string& value);
// A name that "save=" may write: a plain file name (no folder, no control character) in
// the current folder with the extension pcx, bmp, png, ppm or xpm (any case). The name is
// given back without its surrounding blanks; "" when it may not be written.
std::string TypeforgeSaveName(const std::string& value);
// The font text registered for a sheet: the face (up to the first ','), ",points=" and twice
// its points, and ",bold" when the text names bold.
std::string TypeforgeDoubleFont(const std::string& fontText);

// The current settings, the sheet picture and the fonts made for it.
extern TypeforgeScript TypeforgeSettings;
extern vxImage* GlyphSheet;
void InitGlyphSheetGlobals();
// Frees the sheet and the fonts made for it; the settings go back to the defaults.
void FreeGlyphSheetGlobals();
// Frees the fonts made for the sheets only (the next sheet makes its font anew).
void FreeGlyphSheetFonts();
// Renders the current settings into GlyphSheet: 16 x 14 cells of xs x ys (rendered at
// double size and halved). False, with no sheet, when the font cannot be made. A font is
// made once per distinct font text.
bool RenderGlyphSheet();
// The font made for the current settings' font text (its glyphs rendered once and drawn
// from where the font's raster would hold them), or null when no sheet has made it.
const vxfont_rasterlayout* GlyphSheetFont();
// The family of the face that a font text's face name finds (fontconfig's substitute for a
// face that is not installed).
std::string TypeforgeFaceFound(const std::string& fontText);
// Makes the missing-letter mark (xs x 6) of the current settings into image.
void RenderUnderscore(vxImage* image);

// Re-cuts a saved sheet of 16 x 14 cells to the 64-glyph order (16 x 4 cells) over the
// file. False when it does not load or cannot be saved.
bool TypeforgeRecut(const char* name);
// The index of a character code in the game's 64-glyph order, -1 when it has none.
int TypeforgeGlyphIndex(unsigned char code);
// The mutilated sheets: "c2n.pcx", "c2m.pcx" and "c2p.pcx" from the "c1" sheet of each that
// loads and the mask. Printed lines go to notes. False when a sheet could not be saved.
bool TypeforgeMutilate(std::vector<std::string>* notes);

// A whole run in the current folder (the steps printed to standard output, the progress
// window shown): 0, or 1 when there is no script, the font could not be made or a sheet
// could not be saved.
int TypeforgeRun();
// The program's main function: TypeforgeRun, then the program ends with its code.
void TypeforgeMain();
