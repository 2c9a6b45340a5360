// The word parsers of the widget layer. Each walks the words of an option text from a
// start index (1 behind a label, else 0), compares each word without its blanks and tabs
// and without regard to case, takes (empties) the words it recognises and sets what they
// give; outputs that no word gives keep their value, so the caller sets its defaults first.
// Unless noted a parser looks at every word, so the later of two words wins. A class calls
// them in a fixed order; the first parser that knows a word takes it.
//
// Numbers come after the '='; colours follow vxcfgstr_colorvalue (hex with or without
// "0x", the colour names, "none"/"off" = -1). Texts (entries, default texts, file names,
// titles) are copied out as written, blanks and case kept, and outlive the words.
#pragma once

#include "vexa/core/options/cfgstr.h"   // vxcfgstr_bgcolor and the option-string core

#include <string>
#include <vector>

// ---- the words every element reads, in this order ------------------------------------

// The first word that begins with "border" (or is "noborder") ends the search:
// "border=N" (written in lower case) gives N, "border" alone 2, "noborder" 0; any other
// such word is taken and keeps the current width. Returns the width.
int vxcfgstr_border(char** words, int start, int current);
// The first word that begins with "font=" or "fontid=" ends the search and is taken:
// "fontid=N" gives N; "font=" a built-in short name (6x13, 6x13b, 9x15, 8x16b, 12x24,
// 5x7, 8x8, var13, ...) or the family name of a registered font. An unknown name
// prints "font not loaded/found: <name>" and keeps the font.
void vxcfgstr_font(char** words, int start, int* fontId);
// "nokeyfocus", "nofocus", "skip", "focus=0", "focus=no", "keyfocus=0", "keyfocus=no".
void vxcfgstr_nokeyfocus(char** words, int start, bool* flag);
// "grey", "greyed".
void vxcfgstr_grey(char** words, int start, bool* flag);
// "color=", "col=", "txtcol=", "textcol=", "textcolor="; true when one was given.
bool vxcfgstr_textcolor(char** words, int start, int* colour);
// "transcolor=", "transparentcol=", "transparentcolor=".
void vxcfgstr_transcolor(char** words, int start, int* colour);

// ---- colours of single classes ---------------------------------------------------------

// "color=", "col=" (the check box's tick, asked before the text colour).
void vxcfgstr_color(char** words, int start, int* colour);
// "highlightcolor=" / "activecolor=" (link-style buttons).
void vxcfgstr_highlightcolor(char** words, int start, int* colour);
void vxcfgstr_activecolor(char** words, int start, int* colour);

// ---- buttons and check boxes -----------------------------------------------------------

struct vxBtnAttr {
    bool skip = false, arrow = false, flat = false, defaultButton = false;
    int hotkey = 0, hotkeyModifiers = 0;
    bool smallArrow = false, bigArrow = false, mouseRepeat = false, thinBorder = false;
    bool linkStyle = false, keepPressed = false, toolButton = false, pressed = false;
};
// "arrow"; "bigarrow" (arrow and big); "smallarrow" (arrow and small); "flat"; "skip",
// "nofocus"; "default", "defaultbutton"; "mouserepeat"; "singleborder", "thinborder",
// "singleframe", "thinframe"; "hyperlink", "hyperlinkstyle", "hlink", "hlinkstyle", "text",
// "no3d", "2d" (link style); "switch", "keeppressed"; "toolbutton"; "pressed", "checked",
// "on"; "hotkey=" name (vxcfgstr_hotkey).
void vxcfgstr_btnattr(char** words, int start, vxBtnAttr* attr);
// A hotkey name: one character gives its code, "space" 32, "return" 10, "f1".."f12" their
// key codes; modifiers become 0. Any other name prints a message and keeps the code.
void vxcfgstr_hotkey(const char* name, int* code, int* modifiers);

struct vxCheckBoxAttr {
    bool checked = false, round = false, boxOnly = false, no3d = false, lightFrame = false;
};
// "checked"; "round"; "boxonly"; "2d", "no3d"; "lightframe".
void vxcfgstr_checkbox(char** words, int start, vxCheckBoxAttr* attr);

// ---- lists ---------------------------------------------------------------------------

// "entries=" or "contents=" (on the word as written): the text after the '=' cut at every
// '|'. A word without '|' gives one entry; "a|b|" gives three, the last one empty.
void vxcfgstr_entries(char** words, int start, std::vector<std::string>* entries);
// "right", "align=right", "rightaligned".
void vxcfgstr_rightalign(char** words, int start, bool* flag);
// "tabs=" or "tabulators=" (the latter on the word as written): entries as above;
// "greystyle", "graystyle", "style=2", "style2" give style 2; "autonumber=" N.
void vxcfgstr_table(char** words, int start, std::vector<std::string>* entries, int* style, int* autoNumber);

struct vxMenuBarEntry {
    std::string text;
    bool separator = false;
};
// "menus=" or "entries=" (on the word as written): entries as above; an entry that is
// exactly "-" is a separator, except the last one.
void vxcfgstr_menubar(char** words, int start, std::vector<vxMenuBarEntry>* entries);

// ---- text elements ---------------------------------------------------------------------

struct vxLineInputAttr {
    int maxLen = 0;
    std::string defaultText;
    bool rightAlign = false, keepFocus = false, password = false;
};
// "maxlen=" N; "default=" text; "align=right", "alignright", "rightalign";
// "nofocusswitchwithenter", "keepfocus"; "password".
void vxcfgstr_lineinput(char** words, int start, vxLineInputAttr* attr);

struct vxEditorAttr {
    int lines = 0, columns = 0;
    bool colored = false;
    int tabs = 0;
    bool showLineNumbers = false, autoIndent = false, wordBreak = false;
};
// "lines=" N; "columns=" N; "tabspace=" or "tabs=" N; "colored"; "showlinenumbers";
// "autoindent"; "wordbreak".
void vxcfgstr_editor(char** words, int start, vxEditorAttr* attr);

struct vxTerminalAttr {
    int scrollback = 0, columns = 0, lines = 0;
    std::string logFile;
    bool wordBreak = false, cursor = false, drawDirect = false, noStandardView = false;
};
// "scrollback" (300); "scrollback=" N; "lines=" N; "columns=" N; "logfile=" name;
// "wordbreak"; "cursor", "cursor=on", "cursor=1", "cursoron"; "directdraw", "drawdirect";
// "nostandardview".
void vxcfgstr_terminal(char** words, int start, vxTerminalAttr* attr);

// ---- values ----------------------------------------------------------------------------

// "default=", "def=", "start=" give the value (a number with fraction); any word that
// begins with "showpos" sets showPos.
void vxcfgstr_slide(char** words, int start, double* value, bool* showPos);

struct vxUpDownAttr {
    int min = 0, max = 0, step = 0, value = 0, digits = 0, decimals = 0;
};
// "min=", "max=", "step=", "default="/"def="/"start=" (the value), "digits=", "decimal=".
void vxcfgstr_updown(char** words, int start, vxUpDownAttr* attr);

// ---- views and windows ---------------------------------------------------------------

// "noverticalscrollbar" clears vertical, "nohorizontalscrollbar" clears horizontal.
void vxcfgstr_scrollbars(char** words, int start, bool* vertical, bool* horizontal);

enum vxPxmapKeyword {
    vxpk_none = 0, vxpk_width = 1, vxpk_height = 2, vxpk_stretch = 3, vxpk_xstretch = 4,
    vxpk_ystretch = 5, vxpk_colours = 6, vxpk_format = 7,
};
// The pixel-map code of a word: the first keyword ("pxmapxs=", "pxs=", "colors=",
// "pxmap=", ...) that begins it without its blanks, any case; 0 for none.
int vxcfgstr_pxmapkeyword(const char* word);

struct vxPxmapAttr {
    int format = 3;   // the format words of vxcfgstr_pxmaptype first (default truecolor)
    int colours = 0, width = 0, height = 0;
    bool noRedraw = false, directDraw = false, noStandardView = false, openGl = false;
};
// The format word, then: width and height words; colour counts; "pxmap=" and the like with
// "palette"/"palette8"/"palette_8"/"indexed" (1), "palette16"/"palette_16" (2), "truecolor"
// (3), "server" (4), "screen" (5); "drawoff", "noredraw", "norefresh", "redraw=0",
// "refresh=0", "redraw=off", "refresh=off"; "directdraw"; "nostandardview"; "opengl".
// The stretch words are left to others. A palette of more than 256 colours becomes the
// 16-bit palette format.
void vxcfgstr_pxmap(char** words, int start, vxPxmapAttr* attr);

struct vxWindowAttr {   // the window's defaults
    bool sysMenu = true, quitOnClose = true;
    int bgColour = -1;
    bool fullScreen = false, modal = false, noResize = true, noStandardView = false, popup = false;
    bool maximized = false, closeOnClose = true, noTitle = false, redraw = true;
};
// "fullscreen"; "modal"; "nosysmenu"/"sysmenu=0"/"nosystemmenu"/"systemmenu=0" and
// "sysmenu"/"sysmenu=1"/"systemmenu"/"systemmenu=1"; "noresize", "resize"; "maximized",
// "max", "maximal"; "noquit" (neither quit nor close); "popup"; "notitle"; "noclose";
// "noredraw", "drawoff", "norepaint", "paintoff", "nopaint"; the background words;
// "nostandardview".
void vxcfgstr_window(char** words, int start, vxWindowAttr* attr);
// "menu", "toolbar", "statusbar" give the standard heights (guimetrics); "toolbar=" N
// and "statusbar=" N their own.
void vxcfgstr_bars(char** words, int start, int* menuHeight, int* toolbarHeight, int* statusbarHeight);
// "cxs=", "pxs=", "contentxs=", "contentwidth=", "cwidth=" and the same with y / height.
void vxcfgstr_contentsize(char** words, int start, int* width, int* height);

// ---- dialogs -----------------------------------------------------------------------------

struct vxFileDialogAttr {
    std::vector<std::string> filters, filterNames;   // one name for each filter
    std::string title, dir, defaultExt, suggestion;
    bool save = false, mustNotExist = false;
};
// "title=", "caption="; "filter=" pattern with an optional '|' and a name (each adds one
// filter and one name; without a name, the name is the pattern); "dir=", "directory=";
// "defaultext=", "defaultextension=", "extension=", "ext="; "suggestion="; "save",
// "savedialog"; "mustnotexist".
void vxcfgstr_filedialog(char** words, int start, vxFileDialogAttr* attr);

// ---- any word, the leftovers and values in them --------------------------------------------

// The given word (compared without blanks, any case) sets flag.
void vxcfgstr_flag(char** words, int start, const char* word, bool* flag);
// Every word not taken, each put behind a comma, into out (emptied first).
void vxcfgstr_rest(std::string* out, char** words, int start);
// Finds name anywhere in text (any case), skips one '=' behind it and gives the rest up to
// the next comma, lower-cased; false (and out empty) when the name does not occur.
bool vxcfgstr_getstring(const char* text, const char* name, std::string* out);

// ---- fixed sizes ---------------------------------------------------------------------------

// "menuheight", "toolbarheight" 20; "statusbarheight" the default element font's line
// height + 8; "scrollbarwidth", "scrollbarheight" 15; "screenwidth"/"screenxs",
// "screenheight"/"screenys", "maxwindowxs", "maxwindowys", "desktopy" from the display.
// Other names print "guimetrics: <name>" and give 0.
int guimetrics(const char* name);
