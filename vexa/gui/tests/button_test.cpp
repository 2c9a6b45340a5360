// The push button at element level: the recording parent sends it events and shows what
// it painted; fired codes are read from the event queue.
#include "vexa/core/font/font.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/services.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/tests/support/queue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Buttons = vxtest_elementfixture;

// What a step sends: an event and its first argument.
using Step = std::pair<int, int>;
// Each pointer step carries x 20; every send adds y 15, so the press lands inside a button opened
// at x 10, y 10 with size 60 by 20. The leave step carries 0 because it needs no place.
const Step down{vxev_leftdown, 20}, up{vxev_leftup, 20}, twice{vxev_leftdouble, 20}, leave{vxev_pointerleft, 0};
const Step spaceDown{vxev_keydown, vxkey_space}, spaceUp{vxev_keyup, vxkey_space};
const Step enterDown{vxev_keydown, vxkey_return}, enterUp{vxev_keyup, vxkey_return};

// Fired codes by name: the main code, codes[2] and againCode.
enum { fired_main, fired_release, fired_again };

// Turns fired-code names into the codes this particular button owns. Each open hands out new
// codes, as the reopen test shows, so the expected list has to be read from the button under test.
std::vector<int> expected_codes(const vxButton& b, const std::vector<int>& names)
{
    std::vector<int> out;
    for (int n : names)
        out.push_back(n == fired_main ? b.head.codes[0] : n == fired_release ? b.head.codes[2] : b.againCode);
    return out;
}

TEST_F(Buttons, PressReleaseLeaveKeysAndKeepPressedFireWhatTheyShould)
{
    struct Case {
        const char* name;
        const char* words;
        std::vector<Step> steps;
        std::vector<int> fired;
        bool pressedAfter;
    };
    // The words go into the open string after ys=20. In the "keep-pressed clicked twice" row, the
    // first press fires codes[0], each release fires codes[2], and the second press fires
    // againCode; the button ends up pressed.
    const Case cases[] = {
        {"a press alone fires nothing", "", {down}, {}, true},
        {"click", "", {down, up}, {fired_main}, false},
        {"press, leave, release fires nothing", "", {down, leave, up}, {}, false},
        {"double click", "", {down, up, twice, up}, {fired_main, fired_main}, false},
        {"Space fires on key up", "", {spaceDown, spaceUp}, {fired_main}, false},
        {"Space held", "", {spaceDown, spaceDown}, {}, true},
        {"Enter", "", {enterDown, enterUp}, {fired_main}, false},
        {"other keys", "", {{vxev_keydown, 'a'}, {vxev_keyup, 'a'}}, {}, false},
        {"keep-pressed clicked twice", "keeppressed", {down, up, down, up},
         {fired_main, fired_release, fired_again, fired_release}, true},
        {"keep-pressed left stays down", "switch", {down, leave}, {fired_main}, true},
        {"keep-pressed fires on Space down", "keeppressed", {spaceDown, spaceUp}, {fired_main}, true},
        {"greyed", "grey", {down, up, spaceDown, spaceUp}, {}, false},
        {"greyed keep-pressed does not fire", "grey,keeppressed", {down, up, twice, up, enterDown, enterUp}, {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh button, but the fixture's recording parent is shared across
        // cases. The queue is read once per case, right after its steps.
        vxButton b("OK,x=10,y=10,xs=60,ys=20,%s", c.words);
        for (const Step& s : c.steps)
            parent.send(b.head.parentHandle, s.first, s.second, 15);
        EXPECT_EQ(vxtest_queued(), expected_codes(b, c.fired));
        EXPECT_EQ(b.isPressed(), c.pressedAfter);
    }
}

TEST_F(Buttons, ADisabledButtonNeitherPressesNorFiresAndAProgramReleaseIsQuiet)
{
    // Starting pressed through the words and later changing the state from the program must both
    // leave the queue empty; only events from the parent fire codes.
    vxButton b("OK,x=10,y=10,xs=60,ys=20,keeppressed,pressed");
    EXPECT_TRUE(b.isPressed());
    EXPECT_TRUE(vxtest_queued().empty());   // "pressed" in the words fires nothing
    b.release();
    b.setPressed(true);
    EXPECT_TRUE(vxtest_queued().empty());

    vxButton d("OK,x=100,y=10,xs=60,ys=20");
    d.disable();
    // x 110 falls inside d, which spans x 100 to 159. Without the disable call this press and
    // release would be a click.
    parent.send(d.head.parentHandle, vxev_leftdown, 110, 15);
    parent.send(d.head.parentHandle, vxev_leftup, 110, 15);
    EXPECT_FALSE(d.isPressed());
    EXPECT_TRUE(vxtest_queued().empty());
}

TEST_F(Buttons, AClickTakesTheFocusUnlessTheButtonSkipsIt)
{
    vxButton b("OK,x=10,y=10,xs=60,ys=20");
    vxButton skip("Skip,x=100,y=10,xs=60,ys=20,nofocus");
    // Register requests are recorded in open order, so entry 0 is b and entry 1 is skip. a[6]
    // holds the attach flags, whose keyfocus bit decides whether a click takes the focus.
    EXPECT_EQ(parent.of(vxreq_register)[0].a[6] & vxattach_keyfocus, vxattach_keyfocus);
    EXPECT_EQ(parent.of(vxreq_register)[1].a[6] & vxattach_keyfocus, 0);
    parent.send(b.head.parentHandle, vxev_leftdown, 20, 15);
    parent.send(skip.head.parentHandle, vxev_leftdown, 110, 15);
    EXPECT_TRUE(b.head.focused);
    EXPECT_FALSE(skip.head.focused);
    // Only b's click asks for the focus; the nofocus button sends no focus request.
    EXPECT_EQ(parent.count(vxreq_focus), 1);

    // setFocus does nothing while greyed.
    vxButton g("Grey,x=10,y=50,xs=60,ys=20,grey");
    // A greyed button ignores setFocus. It takes the focus only after ungrey.
    g.setFocus();
    EXPECT_FALSE(g.head.focused);
    g.ungrey();
    g.setFocus();
    EXPECT_TRUE(g.head.focused);
    EXPECT_EQ(parent.count(vxreq_show), 1);
}

TEST_F(Buttons, FaceFrameHoverPressedFocusAndDefaultLooks)
{
    // The rectangle covers x 10 to 69 and y 10 to 29. The default frame is drawn one pixel outside
    // it, at (9, 9) and (70, 30). Inside it, (69, 20) lies on the black right edge and (12, 10) on
    // the very light top edge.
    vxButton b("OK,x=10,y=10,xs=60,ys=20,default");
    const int grey = vxcolor_get(vxcolor_grey), light = vxcolor_get(vxcolor_light);
    const int dark = vxcolor_get(vxcolor_dark), veryLight = vxcolor_get(vxcolor_verylight);
    // Raised: very light outer top and left, black outer right and bottom, grey face.
    EXPECT_EQ(parent.pixel(12, 10), veryLight);
    EXPECT_EQ(parent.pixel(69, 20), 0x000000);
    EXPECT_EQ(parent.pixel(14, 13), grey);
    EXPECT_EQ(parent.pixel(9, 9), 0x000000);   // the default button's black frame outside
    EXPECT_EQ(parent.pixel(70, 30), 0x000000);

    parent.send(b.head.parentHandle, vxev_pointerentered);
    EXPECT_EQ(parent.pixel(14, 13), light);
    parent.send(b.head.parentHandle, vxev_leftdown, 20, 15);
    // Pressed: the face is not lit, the frame is sunken (dark outer top), the focus frame
    // dotted inside.
    EXPECT_EQ(parent.pixel(14, 14), grey);
    EXPECT_EQ(parent.pixel(12, 10), dark);
    // With the button at (10, 10), the focus dots start at (13, 13).
    EXPECT_EQ(parent.pixel(13, 13), 0x000000);   // focus dots at (x + 3, y + 3)
    parent.send(b.head.parentHandle, vxev_leftup, 20, 15);
    // Drops the code the click fired, so it does not sit in the queue for later reads.
    vxtest_queued();

    // Flat: no frame until the pointer comes.
    vxButton f("Flat,x=100,y=10,xs=60,ys=20,flat,nofocus");
    // With no pointer over it, the flat button shows face grey even where the frame would be, at
    // (102, 10).
    EXPECT_EQ(parent.pixel(102, 10), grey);
    parent.send(f.head.parentHandle, vxev_pointerentered);
    EXPECT_EQ(parent.pixel(104, 14), grey);   // flat: the face stays, the frame comes
    EXPECT_EQ(parent.pixel(102, 10), veryLight);
    // The bottom edge is at 10 + 20 - 1 = 29. It turns back to grey once the pointer leaves.
    EXPECT_EQ(parent.pixel(102, 29), 0x000000);
    parent.send(f.head.parentHandle, vxev_pointerleft);
    EXPECT_EQ(parent.pixel(102, 29), grey);

    // Thin border: a two-colour frame only.
    vxButton t("Thin,x=100,y=50,xs=60,ys=20,thinborder,nofocus");
    // The right edge is at 100 + 60 - 1 = 159 and is black. One pixel inside, at 158, is already
    // face grey, so the frame is a single pixel thick.
    EXPECT_EQ(parent.pixel(159, 60), 0x000000);
    EXPECT_EQ(parent.pixel(158, 60), grey);
}

TEST_F(Buttons, ADarkBackgroundGivesWhiteTextAndALighterHover)
{
    // With a dark face and no text colour given, the label turns white. The next button shows that
    // an explicit textcolor overrides this.
    vxButton dark("Dunkel,x=10,y=10,xs=80,ys=20,bgcolor=202020");
    EXPECT_EQ(dark.colours.labelColor, 0xFFFFFF);
    EXPECT_EQ(dark.colours.hoverColor, 0x404040);
    EXPECT_EQ(dark.colours.faceColor, 0x202020);
    vxButton told("Dunkel,x=10,y=40,xs=80,ys=20,bgcolor=202020,textcolor=ff0000");
    EXPECT_EQ(told.colours.labelColor, 0xFF0000);
    vxButton bright("Hell,x=10,y=70,xs=80,ys=20,bgcolor=f0f0e8");
    EXPECT_EQ(bright.colours.labelColor, vxcolor_get(vxcolor_text));
    EXPECT_EQ(bright.colours.hoverColor, 0xFFFFFF);   // every channel capped at 255
}

TEST_F(Buttons, LabelPlacementDefaultSizeAndToolButton)
{
    vxButton b("Weiter,x=10,y=10");
    // With no size given, the button measures its label: width + 20 and font height + 8. The label
    // then sits 10 pixels in and 3 pixels down.
    int lh = vxfont_height(b.head.fontId), lw = vxfont_textwidth(b.head.fontId, "Weiter");
    EXPECT_EQ(b.head.geometry.xs, lw + 20);
    EXPECT_EQ(b.head.geometry.ys, lh + 8);
    EXPECT_EQ(b.labelX, 10);
    EXPECT_EQ(b.labelY, 3);

    vxButton narrow("Weiter,x=10,y=40,xs=10,ys=10");
    // When the size is smaller than the label, the label position falls to 4 and 1 instead of
    // going negative.
    EXPECT_EQ(narrow.labelX, 4);
    EXPECT_EQ(narrow.labelY, 1);
    vxButton at("Weiter,x=10,y=60,xs=100,ys=30,textx=7");
    EXPECT_EQ(at.labelX, 7);
    vxButton tool("Werkzeug,x=100,y=10,xs=60,ys=40,toolbutton");
    // A tool button places its label at the bottom, 4 pixels above the lower edge.
    EXPECT_EQ(tool.labelY, 40 - 4 - lh);
}

TEST_F(Buttons, ArrowButtonsDrawTheirGlyphInTheLabelColour)
{
    // The arrow is centred: (21 - 7) / 2 = 7 gives a left column of 17 and a tip at 17 + 3 = 20,
    // and (20 - 4) / 2 = 8 gives rows 18 to 21. (17, 21) is the bottom-left corner.
    vxButton up("up,x=10,y=10,xs=21,ys=20,arrow");
    // The 7 x 4 up arrow centred in (10, 10, 21, 20): rows 18..21, its tip at x = 10 + 7 + 3.
    EXPECT_EQ(parent.pixel(20, 18), 0x000000);
    EXPECT_EQ(parent.pixel(19, 18), vxcolor_get(vxcolor_grey));
    EXPECT_EQ(parent.pixel(17, 21), 0x000000);
    up.grey();
    EXPECT_EQ(parent.pixel(20, 18), vxcolor_get(vxcolor_textgrey));
}

// A 4 x 4 ring in black with a transparent middle.
const char* const ring_xpm[] = {"4 4 2 1", "a c #000000", "b c None", "aaaa", "abba", "abba", "aaaa", nullptr};

TEST_F(Buttons, APictureSitsBesideTheLabelAndIsEtchedWhenGreyed)
{
    vxButton b;
    // The picture is 5 pixels in from x 10, so x 15. Centring 4 rows in 20 gives (20 - 4) / 2 = 8,
    // so y 18. (16, 19) lies in the transparent middle and shows the face.
    ASSERT_TRUE(b.openWithImage(ring_xpm, "Bild,x=10,y=10,xs=60,ys=20"));
    EXPECT_TRUE(b.hasImage);
    // 5 pixels from the left, centred in height: (15, 18).
    EXPECT_EQ(parent.pixel(15, 18), 0x000000);
    EXPECT_EQ(parent.pixel(16, 19), vxcolor_get(vxcolor_grey));   // transparent middle
    EXPECT_EQ(parent.pixel(14, 18), vxcolor_get(vxcolor_grey));
    b.grey();
    EXPECT_EQ(parent.pixel(15, 18), 0x808080);
    // Etching draws dark pixels in 0x808080 and puts white one pixel down-right of them. The ring
    // pixel (16, 18) gives white at (17, 19), and (18, 20) gives white at (19, 21).
    EXPECT_EQ(parent.pixel(17, 19), 0xFFFFFF);   // the white edge below-right of a dark pixel
    EXPECT_EQ(parent.pixel(19, 21), 0xFFFFFF);

    // Opened with a picture again while open, it keeps a picture; plain open drops it.
    ASSERT_TRUE(b.openWithImage(ring_xpm, "Bild,x=10,y=10,xs=60,ys=20"));
    EXPECT_TRUE(b.hasImage);
    EXPECT_EQ(parent.pixel(15, 18), 0x000000);
    // A plain open on the same object clears hasImage, and the face is repainted where the ring
    // was.
    ASSERT_TRUE(b.open("Bild,x=10,y=10,xs=60,ys=20"));
    EXPECT_FALSE(b.hasImage);
    EXPECT_EQ(parent.pixel(15, 18), vxcolor_get(vxcolor_grey));

    // Without a label the picture is centred.
    vxButton c;
    // With an empty label, the ring is centred in 24 by 24: (24 - 4) / 2 = 10 gives (110, 20).
    c.openWithImage(ring_xpm, ",x=100,y=10,xs=24,ys=24");
    EXPECT_EQ(parent.pixel(110, 20), 0x000000);
    EXPECT_EQ(parent.pixel(111, 21), vxcolor_get(vxcolor_grey));
}

TEST_F(Buttons, ALinkIsUnderlinedShowsTheHandAndKeepsItsAddressInLowerCase)
{
    // Clears the recorded cursor changes, so the list read below holds only this button's.
    vxheadless_clear_records();
    vxButton link("Hilfe,x=10,y=10,hyperlink,url=HTTPS://Example.ORG/Hilfe");
    int lh = vxfont_height(link.head.fontId), lw = vxfont_textwidth(link.head.fontId, "Hilfe");
    // The whole address is lower-cased, path included.
    EXPECT_STREQ(link.url, "https://example.org/hilfe");
    EXPECT_TRUE(link.head.noKeyFocus);
    // A link is sized to its label plus one pixel each way, leaving room for the underline and the
    // pressed shift.
    EXPECT_EQ(link.head.geometry.xs, lw + 1);
    EXPECT_EQ(link.head.geometry.ys, lh + 1);
    const int text = vxcolor_get(vxcolor_text);
    EXPECT_EQ(parent.pixel(10, 10 + lh - 1), text);   // underline in the text colour
    EXPECT_EQ(parent.pixel(10 + lw - 1, 10 + lh - 1), text);
    EXPECT_EQ(parent.pixel(10 + lw, 10 + lh - 1), 0x123456);

    parent.send(link.head.parentHandle, vxev_pointerentered);
    EXPECT_EQ(parent.pixel(10, 10 + lh - 1), 0x0000FF);
    parent.send(link.head.parentHandle, vxev_mousemove, 12, 12);
    parent.send(link.head.parentHandle, vxev_pointerleft);
    // Entering and each move inside set the hand cursor; leaving sets the arrow.
    EXPECT_EQ(vxheadless_cursors(), (std::vector<int>{vxcursor_hand, vxcursor_hand, vxcursor_arrow}));
    parent.send(link.head.parentHandle, vxev_leftdown, 12, 12);
    // Pressed, the label and underline are drawn one pixel down and to the right, in the active
    // colour.
    EXPECT_EQ(parent.pixel(11, 11 + lh - 1), 0x8000FF);   // pressed: active colour, one pixel down-right

    vxButton coloured("Mehr,x=10,y=40,hlink,highlightcolor=00ff00,activecolor=ff00ff");
    EXPECT_EQ(coloured.colours.highlightColor, 0x00FF00);
    EXPECT_EQ(coloured.colours.activeColor, 0xFF00FF);

    // Greyed, it shows no hand.
    vxheadless_clear_records();
    coloured.grey();
    parent.send(coloured.head.parentHandle, vxev_pointerentered);
    EXPECT_TRUE(vxheadless_cursors().empty());
}

TEST_F(Buttons, LabelAndAddressAreCutToTheirRoom)
{
    std::string longText(300, 'x');
    // The label is cut to labelRoom characters and the address to urlRoom. setText is cut the same
    // way, and getText fills at most size - 1 characters plus the terminator, so 10 bytes hold
    // nine 'y'.
    vxButton b("%s,x=10,y=10,xs=60,ys=20,url=%s", longText.c_str(), std::string(200, 'u').c_str());
    EXPECT_EQ(std::string(b.label), std::string(vxButton::labelRoom, 'x'));
    EXPECT_EQ(std::string(b.url), std::string(vxButton::urlRoom, 'u'));
    b.setText(std::string(400, 'y').c_str());
    char out[10];
    b.getText(out, sizeof out);
    EXPECT_STREQ(out, "yyyyyyyyy");
    char whole[200];
    b.getText(whole, sizeof whole);
    EXPECT_EQ(std::string(whole).size(), (size_t)vxButton::labelRoom);
}

TEST_F(Buttons, ResizedItFollowsItsParentAndReplacesItsLabel)
{
    // 50% of the parent's width gives 100. contains excludes x 100, which rightEdge reports as the
    // first column outside the button.
    vxButton b("OK,x=0,y=0,xs=50%%,ys=20");
    EXPECT_EQ(b.head.geometry.xs, 100);
    EXPECT_TRUE(b.contains(99, 19));
    EXPECT_FALSE(b.contains(100, 19));
    EXPECT_EQ(b.rightEdge(), 100);
    vxpxmap_resize(&parent.pxmap, 100, 100);
    // After the parent shrinks to 100, the resize event recomputes the width as 50, recentres the
    // label, and sends a move request whose a[3] is the new width.
    parent.send(b.head.parentHandle, vxev_resize);
    EXPECT_EQ(b.head.geometry.xs, 50);
    EXPECT_EQ(b.labelX, (50 - vxfont_textwidth(b.head.fontId, "OK")) / 2);
    EXPECT_EQ(parent.of(vxreq_move).back().a[3], 50);
}

TEST_F(Buttons, ReopenedAndResetItFiresNewCodes)
{
    vxButton b("OK,x=10,y=10,xs=60,ys=20,keeppressed");
    int oldMain = b.head.codes[0], oldAgain = b.againCode;
    // Reopening hands out fresh main and again codes. children_in_use staying at 1 shows the old
    // registration is replaced, not added to.
    b.open("OK,x=10,y=10,xs=60,ys=20,keeppressed");
    EXPECT_NE(b.head.codes[0], oldMain);
    EXPECT_NE(b.againCode, oldAgain);
    EXPECT_EQ(parent.children_in_use(), 1);
    b.close();
    EXPECT_EQ(parent.children_in_use(), 0);
    EXPECT_FALSE(b.head.isOpen);
}

// Each sequence makes the button fire; its callback frees it. The sanitizer run proves
// that nothing touches it afterwards.
TEST_F(Buttons, AButtonFreedOrClosedInItsOwnCallbackIsNotTouchedAgain)
{
    struct Case {
        const char* words;
        std::vector<Step> before;   // sent before the callback is set
        Step fires;
    };
    const Case cases[] = {
        {"", {down}, up},
        {"", {spaceDown}, spaceUp},
        {"keeppressed", {}, down},               // the main code, then the focus step
        {"keeppressed", {down}, up},             // codes[2]
        {"keeppressed", {down, up}, down},       // againCode, then the focus step
        {"keeppressed", {}, spaceDown},
    };
    // The callbacks are captureless lambdas converted to plain function pointers, so the counter
    // they bump has to be static rather than captured.
    static int frees;
    auto free_it = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                      intptr_t) -> intptr_t {
        delete static_cast<vxButton*>(data);
        frees++;
        return 0;
    };
    auto close_it = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                       intptr_t) -> intptr_t {
        static_cast<vxButton*>(data)->close();
        return 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        frees = 0;
        // The button is on the heap because its callback deletes it.
        auto* b = new vxButton("OK,x=10,y=10,xs=60,ys=20,%s", c.words);
        // The handle is read before the callback is set, because after the firing send b points to
        // freed memory.
        int handle = b->head.parentHandle;
        for (const Step& s : c.before)
            parent.send(handle, s.first, s.second, 15);
        b->head.userCallback = free_it;
        b->head.userData = b;
        parent.send(handle, c.fires.first, c.fires.second, 15);
        EXPECT_EQ(frees, 1);
        // Deleting the button inside its callback also ends its registration with the parent.
        EXPECT_EQ(parent.children_in_use(), 0);

        vxButton kept("OK,x=10,y=10,xs=60,ys=20,%s", c.words);
        for (const Step& s : c.before)
            parent.send(kept.head.parentHandle, s.first, s.second, 15);
        // The second button lives on the stack and is only closed by its callback. Its destructor
        // at the end of the loop body then runs on a closed button.
        kept.head.userCallback = close_it;
        kept.head.userData = &kept;
        parent.send(kept.head.parentHandle, c.fires.first, c.fires.second, 15);
        EXPECT_FALSE(kept.head.isOpen);
        // Drops the codes the kept button fired, so the next case starts with an empty queue.
        vxtest_queued();
    }
}

} // namespace
