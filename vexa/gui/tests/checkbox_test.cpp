// Check boxes and switch buttons at element level: the recording parent sends them events
// and shows what they painted; fired codes are read from the event queue.
#include "vexa/core/font/font.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/queue.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/switchbutton.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using CheckBoxes = vxtest_elementfixture;
using SwitchButtons = vxtest_elementfixture;

using Step = std::pair<int, int>;   // an event and its first argument
// Each pointer step passes 12 as x, and every send passes 15 as y, so with the element at (10, 10)
// all clicks land inside it; leave carries no position and uses 0.
const Step down{vxev_leftdown, 12}, up{vxev_leftup, 12}, twice{vxev_leftdouble, 12}, leave{vxev_pointerleft, 0};
// Builds a key-down step whose first argument is the key code.
Step key(int code)
{
    return {vxev_keydown, code};
}

// Colours are 0xRRGGBB values, which is the form parent.pixel returns them in.
const int white = 0xFFFFFF, black = 0x000000;

TEST_F(CheckBoxes, PressesAndKeysToggleSetOrClearAndFireEachTime)
{
    // fires is how many copies of the box's first code the queue must hold afterwards, and nothing
    // else may be queued; focusNext counts vxreq_focusnext requests made during the case.
    struct Case {
        const char* name;
        const char* words;
        std::vector<Step> steps;
        int fires;
        bool checkedAfter;
        int focusNext;   // requests to move the focus on
    };
    // The words "checked" start the box ticked and "grey" greys it; each case opens a fresh box,
    // so no state carries from one row to the next.
    const Case cases[] = {
        {"click toggles on the press", "", {down}, 1, true, 0},
        {"releases do nothing", "", {up, {vxev_keyup, ' '}}, 0, false, 0},
        {"double click toggles twice", "", {down, up, twice}, 2, false, 0},
        {"Space", "", {key(' ')}, 1, true, 0},
        {"j on a ticked box fires again", "checked", {key('j')}, 1, true, 0},
        {"y and 1 tick", "", {key('y'), key('1')}, 2, true, 0},
        {"n and 0 clear", "checked", {key('n'), key('0')}, 2, false, 0},
        {"capitals do nothing", "checked", {key('J'), key('N'), key('Y')}, 0, true, 0},
        {"Enter moves the focus on", "", {key(vxkey_return), key(13)}, 0, false, 2},
        {"greyed", "grey", {down, twice, key(' '), key('j'), key(vxkey_return)}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxCheckBox box("Ton,x=10,y=10,%s", c.words);
        // The parent lives across all cases, so only the difference from this count belongs to the
        // current case.
        int before = parent.count(vxreq_focusnext);
        for (const Step& s : c.steps)
            parent.send(box.head.parentHandle, s.first, s.second, 15);
        // vxtest_queued drains the queue, so each case starts with an empty one.
        EXPECT_EQ(vxtest_queued(), std::vector<int>((size_t)c.fires, box.head.codes[0]));
        EXPECT_EQ(box.isChecked(), c.checkedAfter);
        // Enter is sent both as vxkey_return and as 13, so the Enter row expects two requests.
        EXPECT_EQ(parent.count(vxreq_focusnext) - before, c.focusNext);
    }
}

TEST_F(CheckBoxes, AClickTakesTheFocusAndSetCheckedFiresNothing)
{
    vxCheckBox box("Ton,x=10,y=10");
    // The seventh register argument is the attach mask: mouse and key focus only, without pointer
    // enter or leave.
    EXPECT_EQ(parent.of(vxreq_register)[0].a[6], vxattach_mouse | vxattach_keyfocus);   // no hover events
    parent.send(box.head.parentHandle, vxev_leftdown, 12, 15);
    EXPECT_TRUE(box.head.focused);
    // Drains the code the click fired, so the final check only sees what setChecked queued.
    vxtest_queued();
    // Clearing and then ticking again goes through both transitions, and neither may queue a code.
    box.setChecked(false);
    box.setChecked(true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(vxtest_queued().empty());
}

// The box's top-left corner of a check box opened with these words at (10, 10).
struct Opened {
    vxCheckBox box;
    int bx, by;
    // bx and by are read back from the geometry, so any x= or y= in words (which come after
    // x=10,y=10) is followed whatever value it sets.
    explicit Opened(const char* words) : box("Ton,x=10,y=10,%s", words)
    {
        const vxGeometry& g = box.head.geometry;
        // The square is 13 pixels wide. With boxonly it is centred in the element's width,
        // otherwise it sits at the left edge; vertically it is always centred. For example,
        // boxonly with xs=40 gives 10 + (40 - 13) / 2 = 10 + 13 = 23.
        bx = box.boxOnly ? g.x + (g.xs - 13) / 2 : g.x;
        by = g.y + (g.ys - 13) / 2;
    }
};

TEST_F(CheckBoxes, TheSquareTheTickAndTheirGreyedLook)
{
    const int dark = vxcolor_get(vxcolor_dark), veryLight = vxcolor_get(vxcolor_verylight);
    Opened o("");
    vxtest_parent& p = parent;
    // Sunken: dark outer top and left, very light outer right and bottom, black inner top.
    EXPECT_EQ(p.pixel(o.bx + 5, o.by), dark);
    EXPECT_EQ(p.pixel(o.bx, o.by + 5), dark);
    EXPECT_EQ(p.pixel(o.bx + 12, o.by + 5), veryLight);
    EXPECT_EQ(p.pixel(o.bx + 5, o.by + 1), black);
    // (9, 3) inside the square is where the tick's top is drawn once it is ticked.
    EXPECT_EQ(p.pixel(o.bx + 9, o.by + 3), white);   // white inside, no tick
    o.box.setChecked(true);
    EXPECT_EQ(p.pixel(o.bx + 9, o.by + 3), black);   // the tick's top
    EXPECT_EQ(p.pixel(o.bx + 5, o.by + 9), black);   // its bottom
    EXPECT_EQ(p.pixel(o.bx + 4, o.by + 4), white);
    // Greying keeps the tick but paints it in textgrey and the square's inside in grey.
    o.box.grey();
    EXPECT_EQ(p.pixel(o.bx + 9, o.by + 3), vxcolor_get(vxcolor_textgrey));
    EXPECT_EQ(p.pixel(o.bx + 4, o.by + 4), vxcolor_get(vxcolor_grey));

    // With no3d the frame is black on both the top and the right side, instead of dark and very
    // light.
    Opened flat("no3d,checked,x=100");
    EXPECT_EQ(p.pixel(flat.bx + 5, flat.by), black);
    EXPECT_EQ(p.pixel(flat.bx + 12, flat.by + 5), black);
    // With lightframe the outer top stays dark.
    Opened light("2d,lightframe,x=100,y=40");
    EXPECT_EQ(p.pixel(light.bx + 5, light.by), dark);
}

TEST_F(CheckBoxes, BoxOnlyIsCentredAndFramedWhenFocused)
{
    Opened o("boxonly,xs=40");
    // This is the worked case from Opened: (40 - 13) / 2 = 13.
    EXPECT_EQ(o.bx, 10 + 13);
    EXPECT_EQ(parent.pixel(23, o.by), vxcolor_get(vxcolor_dark));
    EXPECT_EQ(parent.pixel(22, o.by), 0x123456);   // the rest of the element is not filled
    // For a boxonly box the focus shows as a black top row on the square itself, since there is no
    // label to frame.
    parent.send(o.box.head.parentHandle, vxev_focusin);
    EXPECT_EQ(parent.pixel(23, o.by), black);
}

TEST_F(CheckBoxes, TheLabelKeepsTheSchemeColoursAndShowsTheFocus)
{
    Opened o("textcolor=ff0000,col=00ff00");
    // col sets the element's text colour, while textcolor is not used for the label, which keeps
    // the scheme's text colour; the tick stays black.
    EXPECT_EQ(o.box.head.textColor, 0x00FF00);
    EXPECT_EQ(o.box.labelColor, vxcolor_get(vxcolor_text));
    EXPECT_EQ(o.box.tickColor, black);
    const vxGeometry& g = o.box.head.geometry;
    // The width is the label's width plus 25 for the square and gaps; the height is the font
    // height plus 8.
    EXPECT_EQ(g.xs, vxfont_textwidth(o.box.head.fontId, "Ton") + 25);
    EXPECT_EQ(g.ys, vxfont_height(o.box.head.fontId) + 8);
    // The dotted frame's bottom row lies just below the label.
    int row = g.y + (g.ys - vxfont_height(o.box.head.fontId)) / 2 - 2 + g.ys - 8;
    auto dots = [&] {
        int n = 0;
        // Scans xs - 20 pixels starting 14 right of the square, which is where the dotted frame
        // runs.
        for (int x = o.bx + 14; x <= o.bx + 14 + g.xs - 21; x++)
            n += parent.pixel(x, row) == black;
        return n;
    };
    EXPECT_EQ(dots(), 0);
    parent.send(o.box.head.parentHandle, vxev_focusin);
    // More than 3 rather than every pixel, because the frame is dotted.
    EXPECT_GT(dots(), 3);
    parent.send(o.box.head.parentHandle, vxev_focusout);
    EXPECT_EQ(dots(), 0);
}

TEST_F(CheckBoxes, TheRoundLookShowsTheDot)
{
    Opened o("round");
    // (5, 4) lies in the round mark's inner area, which stays white until ticked.
    EXPECT_EQ(parent.pixel(o.bx + 5, o.by + 4), white);
    EXPECT_EQ(parent.pixel(o.bx + 4, o.by), black);
    o.box.setChecked(true);
    EXPECT_EQ(parent.pixel(o.bx + 5, o.by + 4), black);
    o.box.grey();
    // When greyed, the dot turns dark and the surrounding inside turns grey.
    EXPECT_EQ(parent.pixel(o.bx + 5, o.by + 4), vxcolor_get(vxcolor_dark));
    EXPECT_EQ(parent.pixel(o.bx + 3, o.by + 4), vxcolor_get(vxcolor_grey));
}

TEST_F(CheckBoxes, OpenedAgainItLooksTheSameAndTheLabelIsCutToItsRoom)
{
    Opened o("");
    // Reopening without the earlier words must reset the colours. A 250-character label is cut to
    // labelRoom characters.
    o.box.open("%s,x=10,y=10", std::string(250, 'a').c_str());
    EXPECT_EQ(o.box.head.bgColor, white);
    EXPECT_EQ(parent.pixel(o.bx + 4, o.by + 4), white);
    EXPECT_EQ(std::string(o.box.label), std::string(vxCheckBox::labelRoom, 'a'));
}

TEST_F(CheckBoxes, ABoxFreedOrClosedInItsOwnCallbackIsNotTouchedAgain)
{
    // These are static so the captureless lambdas, which the callback slot needs as plain
    // functions, can reach them.
    static int frees;
    auto free_it = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                      intptr_t) -> intptr_t {
        delete static_cast<vxCheckBox*>(data);
        frees++;
        return 0;
    };
    // Every step listed here fires on a ticked box, so each one reaches the callback exactly once.
    for (const Step& s : {down, twice, key(' '), key('j'), key('n')}) {
        frees = 0;
        // A new box for each step, because the callback deletes it.
        auto* box = new vxCheckBox("Ton,x=10,y=10,checked");
        box->head.userCallback = free_it;
        box->head.userData = box;
        parent.send(box->head.parentHandle, s.first, s.second, 15);
        EXPECT_EQ(frees, 1);
        // After the delete, the parent must hold no child in use.
        EXPECT_EQ(parent.children_in_use(), 0);

        // The second half closes the box inside its callback instead of freeing it; afterwards the
        // box must report itself closed.
        vxCheckBox kept("Ton,x=10,y=10");
        kept.head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                    intptr_t, intptr_t) -> intptr_t {
            static_cast<vxCheckBox*>(data)->close();
            return 0;
        };
        kept.head.userData = &kept;
        parent.send(kept.head.parentHandle, s.first, s.second, 15);
        EXPECT_FALSE(kept.head.isOpen);
    }
}

// ---- switch buttons ---------------------------------------------------------------------

TEST_F(SwitchButtons, AClickTogglesAndFiresPressingAndLeavingDoesNot)
{
    struct Case {
        const char* name;
        const char* words;
        std::vector<Step> steps;
        int fires;
        bool onAfter;
    };
    // A switch fires on the release, not on the press, and a leave between the two cancels it.
    // "on" and "checked" both start it on: it is clicked back off in one row and stays on while
    // greyed in the other. Keys are ignored.
    const Case cases[] = {
        {"click", "", {down, up}, 1, true},
        {"press alone", "", {down}, 0, false},
        {"press, leave, release", "", {down, leave, up}, 0, false},
        {"double click toggles twice", "", {down, up, twice, up}, 2, false},
        {"on in the words, clicked", "on", {down, up}, 1, false},
        {"keys do nothing", "", {key(' '), {vxev_keyup, ' '}, key(vxkey_return)}, 0, false},
        {"greyed", "grey,checked", {down, up, twice, up}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This is default-constructed and then opened, which is the same path the chooser-free
        // tests use for switches.
        vxSwitchButton s;
        s.open("Licht,x=10,y=10,xs=80,%s", c.words);
        for (const Step& st : c.steps)
            parent.send(s.head.parentHandle, st.first, st.second, 15);
        EXPECT_EQ(vxtest_queued(), std::vector<int>((size_t)c.fires, s.head.codes[0]));
        EXPECT_EQ(s.isOn(), c.onAfter);
    }
}

TEST_F(SwitchButtons, TheLampLightsWhileOnAndSetOnFiresNothing)
{
    vxSwitchButton s;
    s.open("Licht,x=10,y=10,xs=80,ys=20");
    EXPECT_EQ(s.lampX, 15);
    EXPECT_EQ(s.lampY, 16);
    const int grey = vxcolor_get(vxcolor_grey);
    // The sunken lamp frame: black top and left, white right and bottom.
    EXPECT_EQ(parent.pixel(18, 16), black);
    EXPECT_EQ(parent.pixel(24, 20), white);
    EXPECT_EQ(parent.pixel(18, 19), grey);
    s.setOn(true);
    EXPECT_EQ(parent.pixel(18, 19), 0x00FF00);
    EXPECT_TRUE(vxtest_queued().empty());
    // Press and release at (20, 15) toggle the switch; the press alone shifts the lamp frame by
    // one pixel right and one down.
    parent.send(s.head.parentHandle, vxev_leftdown, 20, 15);
    EXPECT_EQ(parent.pixel(18, 17), black);   // pressed, the lamp moves down-right
    EXPECT_EQ(parent.pixel(25, 21), white);
    // The release toggles the switch off again, since setOn had turned it on, so the lamp goes
    // back to grey.
    parent.send(s.head.parentHandle, vxev_leftup, 20, 15);
    EXPECT_EQ(parent.pixel(18, 19), grey);

    // The pointer lights the face; it never takes the focus.
    parent.send(s.head.parentHandle, vxev_pointerentered);
    EXPECT_EQ(parent.pixel(40, 12), vxcolor_get(vxcolor_light));
    // send returns 0 for the focus request, and the head stays unfocused.
    EXPECT_EQ(parent.send(s.head.parentHandle, vxev_focusin), 0);
    EXPECT_FALSE(s.head.focused);
}

TEST_F(SwitchButtons, CaptionRoomLabelPlaceAndNoDefaultWidth)
{
    vxSwitchButton s;
    s.open("%s,x=10,y=10", std::string(60, 'c').c_str());
    // The caption keeps only captionRoom characters.
    EXPECT_EQ(std::string(s.caption), std::string(vxSwitchButton::captionRoom, 'c'));
    // Without xs the width stays 0; the height still follows the font, with 8 added.
    EXPECT_EQ(s.head.geometry.xs, 0);
    EXPECT_EQ(s.head.geometry.ys, vxfont_height(s.head.fontId) + 8);
    // With no width, the label starts 4 pixels past x=10.
    EXPECT_EQ(s.labelX, 14);

    vxSwitchButton wide;
    wide.open("Ein,x=10,y=40,xs=100,ys=20,bgcolor=000000,textcolor=ff0000");
    // Given a width, the label is centred in it and offset by x.
    EXPECT_EQ(wide.labelX, (100 - vxfont_textwidth(wide.head.fontId, "Ein")) / 2 + 10);
    EXPECT_EQ(wide.colours.faceColor, vxcolor_get(vxcolor_grey));   // colour words change nothing
    EXPECT_EQ(wide.colours.labelColor, vxcolor_get(vxcolor_text));
}

TEST_F(SwitchButtons, ASwitchFreedOrClosedInItsOwnCallbackIsNotTouchedAgain)
{
    // This is never reset, because this test frees only one switch.
    static int frees;
    auto* s = new vxSwitchButton;
    s->open("Licht,x=10,y=10,xs=80");
    s->head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t) -> intptr_t {
        delete static_cast<vxSwitchButton*>(data);
        frees++;
        return 0;
    };
    s->head.userData = s;
    // The handle is kept in a local so no later send reads s, which the callback frees on the
    // release.
    int handle = s->head.parentHandle;
    parent.send(handle, vxev_leftdown, 20, 15);
    parent.send(handle, vxev_leftup, 20, 15);
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(parent.children_in_use(), 0);

    vxSwitchButton kept;
    kept.open("Licht,x=10,y=10,xs=80");
    kept.head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t, intptr_t) -> intptr_t {
        static_cast<vxSwitchButton*>(data)->close();
        return 0;
    };
    kept.head.userData = &kept;
    parent.send(kept.head.parentHandle, vxev_leftdown, 20, 15);
    parent.send(kept.head.parentHandle, vxev_leftup, 20, 15);
    EXPECT_FALSE(kept.head.isOpen);
}

} // namespace
