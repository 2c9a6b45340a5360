// vxGUIScript: a mark-up page. A text of words and tags in angle brackets is laid out into
// the current graphic target (normally a window's page view): words flow from the left to the
// right margin in the library's bitmap fonts, tags change fonts, colours and the pen, draw
// rules and pictures, and create elements at the pen under a name by which the program finds
// them again. Every build first deletes the previous page's elements and erases its area.
//
//   vxGUIScript page;
//   page.show("<b>Name:</b> <lineinput=liName,,xs=200><br><button=btOK,OK>");
//   ... wait for a code ...
//   if (page.isElement(code, "btOK")) name = page.getText("liName");
//
// Data in page text (a player's name, a word a teacher typed, a log line) goes in through the
// helpers of splice.h: vxmarkup_literal for running text, vxmarkup_field for a tag's field.
// Pictures held in memory are registered (vxmarkup_registerpxmap / vxmarkup_registerxpm) and
// named in the page by the handle those give.
#pragma once

#include "vexa/core/image/target.h"
#include "vexa/gui/element/curwin.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct vxpxmap;
struct vxElementHeader;
struct vxPageClass;

// One entry of the page's element table: an element, or a saved point (no widget).
struct vxGUIScriptElement {
    bool inUse = false;
    void* widget = nullptr;            // the element object (its class is cls)
    int savedValue = 0;                // y ("ypoint") or x ("xpoint") of a saved point
    std::string name;
    std::string typeName;              // "button", "link", ..., "ypoint", "xpoint"
    const vxPageClass* cls = nullptr;  // null for saved points
    std::string target;                // a link's target: its url option, else its caption
};

struct vxGUIScript {
    bool destroying = false;
    bool built = false;
    int x = 10, y = 10;                 // the pen
    int leftMargin = 10, rightMargin = 20, bottomMargin = 10;
    int font = 0, normalFont = 0, boldFont = 0;
    int pushedFont = 0, pushedBoldFont = 0;
    int textColor = 0;
    int bgColor = 0xFFFFFF;
    bool centering = false;
    std::string centerBuffer;
    std::string fontName;
    int firstY = -1, lastY = 0;
    int lineOffset = 0;
    int linkColor = 0x000080, linkBackground = 0xFFFFFF, linkHighlight = 0x0000FF, linkActive = 0x800080;
    bool underline = false;
    bool halfSize = false;
    int lineY = 0, lineHeight = 0;
    vxpxmap* targetPxmap = nullptr;
    int width = 0, height = 0;          // W and H of the target, taken at each build

    // Tables (words between "table" and "/table").
    bool tableShadow = false, tableThick = false, tableSingle = false;
    int tableRowHeight = 20, tableMinColWidth = 0, tableLineColor = 0x808080, tableX = 0;
    int tableIndex = -1;
    bool tableCapture = false;
    std::string tableBuffer;

    std::vector<vxGUIScriptElement> elements;
    // Entries are taken from the front and never freed one by one: the first usedEntries
    // are in use. Each name leads to its entries in table order, so that finding an
    // element by name costs the entries of that name, not the table.
    size_t usedEntries = 0;
    struct NameEntries {
        std::vector<int> all;
        int firstValue = -1;   // the first saved point or element that has a value
    };
    std::unordered_map<std::string, NameEntries> names;
    // The system fonts made for pages that this page asked for since its last build.
    std::vector<int> heldFonts;

    // Where the build started: the page's own target and parent, brought back when a
    // "standardview" moved them into one of the page's views.
    vxGraphicSave homeTarget;
    vxCurWinSave homeParent;
    bool movedTarget = false;

    vxGUIScript();
    ~vxGUIScript();
    vxGUIScript(const vxGUIScript&) = delete;
    vxGUIScript& operator=(const vxGUIScript&) = delete;

    // Builds a page from the text; the pen's y after the last token.
    int show(const char* text);
    // The same for printf-style text (formatted once); an empty format builds nothing and
    // answers 0.
    int showf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // Deletes the page's elements and erases its area (when a page is built).
    void destroyPage();
    // The defaults: pen (10, 10), margins, Arial16 fonts, colours, an empty element table.
    void reset();

    // ---- the elements by name -------------------------------------------------------------
    // The name of the first element whose main code is code (buttons, links, switches, check
    // boxes, terminals, views, lists, tab bars, sliders, up-downs, line inputs, combo boxes).
    bool nameOfCode(int code, std::string* name) const;
    // The same for the change code of lists, line inputs and editors.
    bool nameOfChangeCode(int code, std::string* name) const;
    bool isElement(int code, const char* name) const;
    bool isElementChanged(int code, const char* name) const;
    // The object of the first entry of that name (null for a saved point or none).
    void* element(const char* name) const;
    int findElement(const char* name) const;
    // The text of the first text-bearing element of that name; false when none. A list box
    // without a selection answers true and leaves text as it was.
    bool getText(const char* name, std::string* text) const;
    std::string getText(const char* name) const;
    // Numbers: texts read as decimal numbers (locale-free, truncated toward zero, clamped to
    // the int range, NaN 0), lists their selected index, switches 0 or 1, saved points their
    // value; 0 when none.
    int getValue(const char* name) const;
    bool setText(const char* name, const char* text);
    int setValue(const char* name, int value);
    // A line of a list box or combo box: "%%" gives "%", any other '%' shows as it stands.
    bool addLine(const char* name, const char* text);
    bool clear(const char* name);
    bool setFocus(const char* name);
    void grey(const char* name);
    void ungrey(const char* name);
    void repaint(const char* name);
    void pressButton(const char* name);
    void releaseButton(const char* name);
    // Opens the target of the first link of that name: web and mail addresses, and relative
    // .html, .htm, .pdf and .txt names in the program's folder. 0 for anything else.
    int openLink(const char* name);

    // ---- internals shared by the page's files ----------------------------------------------
    // A free entry taken under the name (the table keeps 10 free); its index.
    int takeEntry(const std::string& name);
    // A free entry taken for a new object of the class, under the name; its index.
    int newEntry(const vxPageClass* cls, const std::string& name);
    // A saved point ("ypoint" or "xpoint") under the name.
    void newPoint(const std::string& name, const char* type, int value);
    void ensureFree();
    void clearEntries();
    // The entries of a name in table order (null when none has it).
    const std::vector<int>* entriesOf(const char* name) const;
    void putWord(const char* word, size_t n);
    void newLine();
    std::string wordBuffer;
    void doTag(const char* tag, size_t n);
    void takeTarget();                  // W, H and the pixel map of the current target
    int firstOf(const char* name, bool (*accepts)(const vxPageClass*)) const;
};

// ---- pictures held in memory ---------------------------------------------------------------
// A handle (from 1) by which "memimage" finds the pixel map; the map must live while pages
// name it. 0 when the table is full.
int vxmarkup_registerpxmap(vxpxmap* pxmap);
// A handle by which "image_xpm" finds XPM lines (ended by a null pointer).
int vxmarkup_registerxpm(const char* const* lines);
// Forgets a handle of either kind; pages naming it then show nothing.
void vxmarkup_unregister(int handle);

// ---- fonts ----------------------------------------------------------------------------------
// The sizes of the Arial and crnew names ("arial37") are clamped to this range.
constexpr int vxmarkup_minfontsize = 10;
constexpr int vxmarkup_maxfontsize = 48;
// The most system fonts made for pages that are kept at once.
constexpr int vxmarkup_maxsystemfonts = 32;
// The font of a face name of a page: the built-in fonts for the Arial and crnew names (any
// case, "b" for bold; an Arial size takes the nearest built-in size), builtin 8x16 for the
// crnew sizes without a built-in, the variable 13-pixel font for names with "var13", the
// system's fonts for other names. A system font is made once per name and kept while a page
// holds it (it asked for it since its last build); when vxmarkup_maxsystemfonts are made,
// the one asked for longest ago that no page holds is freed for a new one, and when every
// one is held a new name answers 0, as a face that cannot be made.
int vxmarkup_font(const char* name);
// The number of system fonts made for pages and kept.
int vxmarkup_systemfontcount();

// ---- links ------------------------------------------------------------------------------------
// The command a link target opens as: a web or mail address as it stands, or the full path of
// a relative document name in the program's folder; false for anything else.
bool vxmarkup_linktarget(const char* target, std::string* resolved, bool* isDocument);
