// vxTabBar: a row of captioned tabs of which one is active. A click on another tab makes
// it active and fires the main code. Style 1 draws rounded tabs with colour gradients,
// style 2 ("greystyle") flat tabs on a grey bar.
//
//   vxTabBar tabs;
//   tabs.open("x=0,y=0,greystyle,tabs=Allgemein|Wörter|Einstellungen");
//   ... a code arrives: show the page of tabs.active()
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"

#include <cstdint>

struct vxTab {
    static constexpr int captionRoom = 99;   // characters, the automatic number included

    char caption[captionRoom + 1] = {};
    int32_t width = 0;                       // pixels
    int32_t start = 0, end = 0;              // from the element's left edge, set by every paint
    bool active = false;
    int32_t textColor = 0;
};

struct vxTabBar {
    static constexpr int maxTabs = 100;

    vxElementHeader head;
    vxTab tabs[maxTabs];
    int32_t count = 0;                       // set only by a "tabs=" word
    int32_t style = 1;
    int32_t autoNumber = 0;                  // 0: off; else the number of the next tab

    vxTabBar();
    ~vxTabBar() { close(); }
    vxTabBar(const vxTabBar&) = delete;
    vxTabBar& operator=(const vxTabBar&) = delete;

    // The header's defaults, style 1, automatic numbering off; the tabs stay.
    void reset();
    // The element words, then "tabs="/"tabulators=" captions cut at '|' (at most 100, each
    // cut to 99 characters with its number), "greystyle" (or "graystyle", "style=2",
    // "style2"), "autonumber=" N. The first tab is active. False, closed, when no parent
    // is current.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    void paint() { vxelem_paint(&head); }
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }

    // Makes that tab the only active one (beyond the last: the last; below 0: none) and
    // paints; fires nothing.
    void select(int index);
    // The first active tab, -1 when none is.
    int active() const;

    // The element block.
    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void invalidate() { vxelem_invalidate(&head); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    void disable() { vxelem_disable(&head); }
    void enable(bool repaint) { vxelem_enable(&head, repaint); }
    void scrollIntoView() { vxelem_scrollintoview(&head); }
    int bottomEdge() { return vxelem_bottomedge(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void focusOut() { vxelem_focusout(&head); }
    bool focusIn() { return vxelem_focusin(&head); }
};
static_assert(vxelem_has_members<vxTabBar, vxrow_tabbar>);
