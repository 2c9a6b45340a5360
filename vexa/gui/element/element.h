// Elements: the header and the block of operations that every widget class shares.
//
// A class (button, check box, list box, view, window, ...) is a plain record whose first
// member is a vxElementHeader: the fields every element has (codes, font, colours, flags,
// geometry, the parent's handler) and what the shared code needs (the class's ops table,
// a pointer back to the object, the guard frames of calls in progress). The block is the
// vxelem_* functions below; a class has a one-line forward for exactly the block members
// of its row in members.h, and a compile-time check holds it to that row.
//
//   // widgets/button.h
//   struct vxButton {
//       vxElementHeader head;                     // first member
//       char label[152] = {};                     // the class's own fields follow
//
//       vxButton();
//       ~vxButton() { close(); }                  // the header then leaves every registry
//       bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
//       bool openText(const char* text);          // ready text: a '%' in it is a '%'
//       void close();
//       void paint() { vxelem_paint(&head); }
//       void resetElement() { vxelem_reset(&head); }
//       void disable() { vxelem_disable(&head); }
//       bool requestFocus() { return vxelem_requestfocus(&head); }
//       ...                                       // the rest of its row, one line each
//       static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
//   };
//   static_assert(vxelem_has_members<vxButton, vxrow_button>);
//
//   // widgets/button.cpp
//   static void button_paint(vxElementHeader* h)      // reads only; called when open and enabled
//   {
//       auto* b = static_cast<vxButton*>(h->self);
//       ... draw into h->parentPxmap at h->geometry.x, .y ...
//       vxelem_invalidate(h);
//   }
//   static intptr_t button_event(vxElementHeader* h, int code, const vxEventArgs& a)
//   {
//       auto* b = static_cast<vxButton*>(h->self);   // mouse and keys of a disabled element
//       switch (code) {                              // never arrive here
//       case vxev_leftup:
//           b->pressed = false;
//           b->paint();
//           if (!vxelem_fire(h, 0))                  // main code; false: the callback closed
//               return 0;                            // or freed it, touch nothing of it
//           ...
//       }
//       return 0;
//   }
//   static constexpr vxelem_ops button_ops = {"button", button_event, button_paint};
//
//   vxButton::vxButton() : head(&button_ops, this) { reset(); }
//   VXELEM_OPEN(vxButton)                            // open(fmt, ...): formats once, openText
//   bool vxButton::openText(const char* text)
//   {
//       close();
//       head.bgColor = vxcolor_get(vxcolor_grey);
//       vxElementOpen o(text);
//       if (!vxelem_openbegin(&head, &o, true))      // no current parent: stays closed
//           return false;
//       vxcfgstr_btnattr(o.words.v, o.start, &attr); // the class's own words, in its order
//       vxgeom_defaultxs(&head.geometry, width);     // its natural size
//       vxgeom_compute(&head.geometry);
//       vxelem_attach(&head, true, !head.noKeyFocus, true, false, false);
//       paint();
//       return true;
//   }
//
// Data goes into option text through "%s" or vxcfgstr_quote, never as the format. A
// literal per cent sign in a format is written "%%" (the compiler checks the format).
//
// The header is the element's identity in every table: a parent enters the current-parent
// registry as (its pixel map, vxelem_eventcallback, &head, ...), the graphic target as
// (vxelem_eventcallback, &head), and an element starts its library timers with
// (vxelem_eventcallback, &head, ms, key); the header leaves all of them when it is destroyed.
//
// Any call out (a user callback, the event queue's about box, a child's handler, a
// parent's request) may close or free the element it came from. fire answers whether its
// element is still there; a loop over children guards its own header and reads the
// guard, never the object, after each call:
//
//   vxelem_guard g(&view->head);
//   for (int i = 0; i < view->childCount; i++) {
//       if (!view->children[i].inUse) continue;
//       vxcall(view->children[i].handler, view->children[i].object, code, cx, cy);
//       if (!g.alive())
//           return 0;                                // closed or freed meanwhile
//   }
#pragma once

#include "vexa/core/app/codes.h"
#include "vexa/gui/element/requests.h"
#include "vexa/gui/options/geometry.h"
#include "vexa/gui/options/words.h"

#include <cstdarg>
#include <cstdint>
#include <string>

struct vxpxmap;
struct vxElementHeader;

constexpr int vxelem_codecount = 16;

// Indexes of the header's copy of the scheme.
enum vxElementScheme {
    vxes_grey = 0, vxes_light, vxes_dark, vxes_white, vxes_black, vxes_text, vxes_textgrey,
    vxes_textsel, vxes_darkc0, vxes_verylight, vxes_blue, vxes_count,
};

// The eight arguments of an event (0 where the event has none).
struct vxEventArgs {
    intptr_t a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0, a8 = 0;
};

// A class's own functions: its name (for traces and test failures), its event handler
// (the class's handleEvent: shared routing has run) and its paint (drawing only; called
// only while the element is open and enabled). An empty slot does nothing.
struct vxelem_ops {
    const char* name;
    intptr_t (*event)(vxElementHeader* h, int code, const vxEventArgs& a);
    void (*paint)(vxElementHeader* h);
};

// A frame of a call in progress, on the caller's stack and linked to the header. Closing
// (resetting) or destroying the element marks it dead; after a call out, read the frame,
// never the object.
struct vxelem_guard {
    explicit vxelem_guard(vxElementHeader* h);
    ~vxelem_guard();
    vxelem_guard(const vxelem_guard&) = delete;
    vxelem_guard& operator=(const vxelem_guard&) = delete;

    // The element is still open or closed as it was, and still exists.
    bool alive() const { return header != nullptr; }

    vxElementHeader* header;   // null once dead
    vxelem_guard* next;
};

struct vxElementHeader {
    vxElementHeader(const vxelem_ops* ops, void* self);
    // Marks live guard frames dead and leaves every registry (parent, deferred redraw,
    // library timers, current parent, graphic target). A class's destructor closes first.
    ~vxElementHeader();
    vxElementHeader(const vxElementHeader&) = delete;
    vxElementHeader& operator=(const vxElementHeader&) = delete;

    int codes[vxelem_codecount] = {};   // codes fired; [0] is the main code
    int fontId = -2;
    int scheme[vxes_count] = {};        // copied from the scheme by open
    int border = 0;
    int bgColor = 0;
    int transparentColor = 0;           // the parent's background
    int textColor = 0;
    intptr_t lastFired[3] = {};         // the arguments of the last fire
    const char* const* xpm = nullptr;   // picture lines given before open (button)
    void* parentData = nullptr;
    vxElementCallback parentCallback = nullptr;
    void* userData = nullptr;
    vxElementCallback userCallback = nullptr;   // receives fired codes instead of the queue
    void (*notify)() = nullptr;                 // called after the main code was fired
    int parentHandle = 0;
    bool refreshOn = true;
    bool hover = false;
    bool greyed = false;
    bool isOpen = false;
    bool focused = false;
    bool enabled = true;
    bool noKeyFocus = false;
    bool captured = false;
    vxGeometry geometry;                // x, y, xs, ys: the rectangle in the parent's content
    vxpxmap* parentPxmap = nullptr;

    const vxelem_ops* const ops;
    void* const self;                   // the object whose first member this is
    vxelem_guard* guards = nullptr;     // frames of calls in progress
};

// ---- the block ------------------------------------------------------------------------

// Header defaults: 16 fresh codes (in index order), the default font, border 0, grey
// background, text colour, no parent, no user callback or notify, enabled, refresh on,
// every other flag clear. Calls in progress on the element see it dead.
void vxelem_reset(vxElementHeader* h);
// Registers with the parent (request 8001) and keeps the handle it answers.
void vxelem_attach(vxElementHeader* h, bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab);
// Request 8002 with the element (every entry of it), when it has a parent.
void vxelem_detach(vxElementHeader* h);
// Computes the geometry against the parent's pixel map and tells the parent (8003).
void vxelem_relayout(vxElementHeader* h);
// When enabled: the element's rectangle grown by 2 on every side to the screen (8008).
void vxelem_invalidate(vxElementHeader* h);
void vxelem_invalidaterect(vxElementHeader* h, int x, int y, int width, int height);
// When enabled: code (0 = the main code) to the user callback with a, b, c, else to the
// event queue alone; then notify when it was the main code; then lastFired. False when
// the callback closed or freed the element: the caller touches nothing of it then.
bool vxelem_fire(vxElementHeader* h, int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);
// Asks for a repaint within 200 ms (the deferred-redraw registry).
void vxelem_requestredraw(vxElementHeader* h);
// The reaction to 2028: paint when open, refresh on and screen output has begun.
void vxelem_deferredredraw(vxElementHeader* h);
// Sends its own handler 2024 and 2042, gives up the focus with one paint, then stops
// painting, firing and asking for the focus or screen copies.
void vxelem_disable(vxElementHeader* h);
// Enabled again; its own handler receives 2048; paints when repaint is true.
void vxelem_enable(vxElementHeader* h, bool repaint);
// True when enabled and focused already or the parent grants the focus (8010).
bool vxelem_requestfocus(vxElementHeader* h);
// Set / clear the greyed look and paint; the previous state.
bool vxelem_grey(vxElementHeader* h);
bool vxelem_ungrey(vxElementHeader* h);
// Asks the parent to scroll the element into view (8012).
void vxelem_scrollintoview(vxElementHeader* h);
int vxelem_rightedge(const vxElementHeader* h);
int vxelem_bottomedge(const vxElementHeader* h);
// All the parent's mouse events to this element (8015) / no longer (8016).
void vxelem_capturemouse(vxElementHeader* h);
void vxelem_releasemouse(vxElementHeader* h);
// The one handler every element registers with its parent; data is the header. Mouse,
// wheel, key and clipboard events of a disabled element are dropped here; every other
// event reaches the class's handler.
intptr_t vxelem_eventcallback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                              intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);
// Focus out: when focused, clear it and paint. Focus in: false with noKeyFocus; true at
// once when focused; else focused, scrolled into view, painted, true.
void vxelem_focusout(vxElementHeader* h);
bool vxelem_focusin(vxElementHeader* h);
void vxelem_setfontid(vxElementHeader* h, int font);

// ---- shared steps of the classes ----------------------------------------------------------

// The class's paint, when the element is open and enabled.
void vxelem_paint(vxElementHeader* h);
// The class's own handler, without the shared routing.
intptr_t vxelem_handleevent(vxElementHeader* h, int code, const vxEventArgs& a = {});
// A request to the parent; 0 when the element has no parent.
intptr_t vxelem_request(vxElementHeader* h, int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                        intptr_t a4 = 0, intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0);

// An open in progress: the option text's words and what the common steps found.
struct vxElementOpen {
    explicit vxElementOpen(const char* text) : words(text) {}
    vxWordList words;
    int start = 0;               // the first option word (1 behind a label)
    const char* label = "";      // word 0 of a labelled class
    bool xGiven = false;         // the geometry words gave an x
    bool textColorGiven = false;
};
// The common steps of every open, after the class closed itself and set its own
// background: the default font; the current parent (its handler, data, pixel map, and its
// background as the transparent colour); the scheme; the geometry words against the
// parent's pixel map; the element words (border, font, nokeyfocus, grey, background, text
// and transparent colour); open. False, and the element stays closed, when no parent is
// current.
bool vxelem_openbegin(vxElementHeader* h, vxElementOpen* o, bool labelled);

// The format with its arguments, formatted once (plain printf rules).
std::string vxelem_vformat(const char* fmt, va_list ap);

// Defines Class::open(fmt, ...): formats once and hands the text to Class::openText.
#define VXELEM_OPEN(Class)                                   \
    bool Class::open(const char* fmt, ...)                   \
    {                                                        \
        va_list ap;                                          \
        va_start(ap, fmt);                                   \
        std::string text = vxelem_vformat(fmt, ap);          \
        va_end(ap);                                          \
        return openText(text.c_str());                       \
    }

// Defines the constructor Class(fmt, ...): constructs as Class() does, then opens at once.
#define VXELEM_OPENCONSTRUCTOR(Class)                        \
    Class::Class(const char* fmt, ...) : Class()             \
    {                                                        \
        va_list ap;                                          \
        va_start(ap, fmt);                                   \
        std::string text = vxelem_vformat(fmt, ap);          \
        va_end(ap);                                          \
        openText(text.c_str());                              \
    }
