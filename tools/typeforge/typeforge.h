// typeforge, the character-set generator: renders the game's letter sheets from a font
// of the system in chosen colours.
//
// A run works in its current folder: it reads "script.txt", renders a sheet of 16 x 14
// cells (the codes 32 to 255) for every "save=" line and saves it, a "c*.pcx" sheet cut to
// the game's 64-glyph order, derives the mutilated sheets "c2n.pcx", "c2m.pcx" and
// "c2p.pcx" from "c1n.pcx", "c1m.pcx", "c1p.pcx" and the mask "verstuemmelt.pcx", and
// ends. Every picture is written under a temporary name and renamed when whole, so a name
// never holds a part of a sheet or an uncut one. The shipped letter sheets are made by the
// same code (content/charsets).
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
struct vxpxmap;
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

// Why a font text makes no sheet for the game: it cannot be made (too large, given why),
// or it lacks a glyph of its own for a letter of the 64-glyph order (a colour emoji face,
// a symbol face); "" when it makes one.
std::string TypeforgeFontProblem(const std::string& fontText);

// A sheet of 16 x 14 cells cut to the 64-glyph order (16 x 4 cells) into cut. False when
// the sheet is smaller than 16 x 14 pixels.
bool TypeforgeCut(const vxpxmap& sheet, vxImage* cut);
// Re-cuts a saved sheet of 16 x 14 cells to the 64-glyph order over the file (saved
// whole). False when it does not load or cannot be saved.
bool TypeforgeRecut(const char* name);
// The index of a character code in the game's 64-glyph order, -1 when it has none.
int TypeforgeGlyphIndex(unsigned char code);
// The mutilated sheets: "c2n.pcx", "c2m.pcx" and "c2p.pcx" from the "c1" sheet of each that
// is there and the mask (without a mask, copies). Printed lines go to notes. False, said
// in a note beginning "Fehler: ", when the mask or a "c1" sheet is there but cannot be
// read, a "c1" sheet is smaller than a sheet's one pixel per cell, or a sheet could not
// be saved; the "c2" sheet of such a "c1" sheet is not made.
bool TypeforgeMutilate(std::vector<std::string>* notes);
constexpr int TypeforgeMinSheetWidth = 16;
constexpr int TypeforgeMinSheetHeight = 4;

// Saves a picture (its format by the name's extension) under a temporary name beginning
// TypeforgeTempPrefix in the name's folder, synced, and renames it over the name: the name
// never holds a part of a picture. SIGTERM, SIGHUP and SIGINT wait while it works, so a
// signal ends the program only once the picture is whole or its temporary file is gone.
// False, with the temporary file removed, when anything fails.
bool TypeforgeSaveWhole(vxpxmap* pm, const std::string& name);
constexpr const char* TypeforgeTempPrefix = ".typeforge-";
// Removes the temporary files (TypeforgeTempPrefix) of a run in the current folder that
// was cut off (killed outright).
void TypeforgeRemoveLeftovers();

// A whole run in the current folder (the steps printed to standard output, the progress
// window shown): 0, or 1 when a sheet is missing or wrong, each cause printed as a line
// beginning "Fehler: ": no script (missing, a folder, unreadable), a script character
// without a Windows-1252 byte, a font that cannot be made or lacks the letters (and each
// sheet not written for it), a "save=" name that may not be written, a sheet that could
// not be cut or saved, a mutilation that failed (TypeforgeMutilate), or the
// run flag cleared. A script in UTF-8 (with or without a byte-order mark) is read as well
// as one in Windows-1252. Sheets are saved whole (TypeforgeSaveWhole), a "c*.pcx" sheet
// already in the 64-glyph order; leftovers of a killed run are removed first.
int TypeforgeRun();
// The program's main function: TypeforgeRun, then the program ends with its code.
void TypeforgeMain();
