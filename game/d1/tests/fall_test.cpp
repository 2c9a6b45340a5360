// The falling letter: the turn-and-mirror table, the orientations, the start, the input,
// the motion on virtual time, the check, the blinking targets, autoplay and the loaders.
#include "game/d1/common/glyphs.h"
#include "game/d1/fall.h"
#include "game/d1/tests/support/d1_game.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/sound/gamesound.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/files/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests the falling-letter phases by calling their handlers directly and checking the game globals
// they change. The FallTest fixture resets those globals before each test and frees the images
// they own afterwards. start() runs the clear and init phases to reach a falling letter, and
// idleAt() parks a letter in a known cell. run() sends a GameFrameLogic, GameFrameStep or
// GameFrameDraw call to whichever phase is current. TestTable gives b the forms q, d and p at
// orientations 2, 4 and 6, and x itself at every even orientation.
const char TestTable[] = "b - q - d - p -\r\n"
                         "d - p - b - q -\r\n"
                         "x - x - x - x -\r\n";

// Parses a table and drops the row count, for tests that need only the parsed rows.
void parse(const std::string& bytes)
{
    ParseDrehSpiegelTab(bytes.data(), bytes.size());
}

// Returns the first DrehSpiegelTab row whose column 0 equals c, as its 8 characters, or an empty
// string when no row matches.
std::string row(char c)
{
    for (const char* r : DrehSpiegelTab)
        if (r[0] == c)
            return std::string(r, 8);
    return "";
}

TEST(DrehSpiegelTab, LinesBecomeRows)
{
    // One parse per case: rows is the count ParseDrehSpiegelTab must return, and expected is the
    // row looked up by character afterwards.
    struct Case {
        const char* what;
        std::string bytes;
        int rows;
        char character;
        std::string expected;   // the row, empty when the character has none
    } cases[] = {
        {"full", "b 1 2 3 4 5 6 7\n", 1, 'b', "b1234567"},
        {"'-' forms", "b - q - d - p -\r\n", 1, 'b', "b q d p "},
        {"7 characters", "n - u -\r\n", 1, 'n', "n u     "},
        {"7 characters at the end", "n - u -", 1, 'n', "n u     "},
        {"NUL at column 0", std::string("\0 1 2 3 4 5 6 7\nb 1\n", 19), 1, '\0', ""},
        {"no forms", "z - - - - - - -\nb - q\n", 1, 'z', ""},
        {"after a row without forms", "z - - - - - - -\nb - q\n", 1, 'b', "b q     "},
        {"between columns", "bXqYdZpW\n", 1, 'b', "bqdp    "},
    };
    // A row is built from the line's even columns 0, 2, …, 14, with '-' read as a blank and
    // padding to 8. For example, "n - u -" gives n, blank, u, blank and then four pad blanks. A
    // line with NUL in column 0, or with no form besides its own character, makes no row.
    for (const Case& c : cases) {
        int rows = ParseDrehSpiegelTab(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(row(c.character), c.expected) << c.what;
    }
    // The line "bXqYdZpW" has forms only at the even columns 2, 4 and 6.
    parse("bXqYdZpW\n");
    // Orientation 1 reads the row's index 1, which was taken from line column 2.
    EXPECT_EQ(TurnedChar('b', 1), 'q');
    EXPECT_EQ(TurnedChar('b', 4), 0);   // column 8 lies past the line's end

    // 61 rows: the 61st is ignored.
    std::string many;
    // Each line starts with its own character, from '!' upward, so all 61 rows have different
    // keys.
    for (int i = 0; i < 61; i++)
        many += std::string(1, char(0x21 + i)) + " 1 2 3 4 5 6 7\n";
    EXPECT_EQ(ParseDrehSpiegelTab(many.data(), many.size()), 60);
    // The 60th row is kept: orientation 3 reads line column 6 of "X 1 2 3 …", which is '3'.
    EXPECT_EQ(TurnedChar(char(0x21 + 59), 3), '3');
    EXPECT_EQ(TurnedChar(char(0x21 + 60), 3), 0);
}

TEST(DrehSpiegelTab, TurnedChar)
{
    // Orientation 0 gives the character itself even without a row ('a'). Any other orientation
    // needs a row with a non-blank form there, so 'b' at 1 and 'k' at 2 give 0. Orientation 8 lies
    // outside the row's 0..7 and also gives 0.
    parse(TestTable);
    struct Case {
        char character;
        int orientation;
        char shows;
    } cases[] = {{'b', 2, 'q'}, {'b', 4, 'd'}, {'b', 6, 'p'}, {'b', 1, 0}, {'b', 0, 'b'}, {'x', 0, 'x'},
                 {'x', 2, 'x'}, {'a', 0, 'a'}, {'a', 4, 0},   {'k', 2, 0},   {'b', 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TurnedChar(c.character, c.orientation), c.shows) << c.character << " " << c.orientation;
}

// Fixture that gives every falling-letter setting a small known value, so the tests can count
// pixels and ticks exactly.
class FallTest : public D1Game {
protected:
    void SetUp() override
    {
        D1Game::SetUp();
        WallRows = 1;
        FieldScrollY = 0;
        // The pause between cell steps in the field, in logic ticks;
        // CellStepsAndThePauseBetweenThem counts it.
        fallgeschwindigkeit = 10;
        // Pixels a cell step moves per frame step.
        fallspeed = 3;
        // Pixels a sideways slide moves per frame step, as PressesOnTheField checks through
        // FallSlideRightSpeed.
        linksrechtsspeed = 3;
        wortpermanent = false;
        zielblinkt = false;
        drehenerlaubt = false;
        spiegelnerlaubt = false;
        auchzusaetzlichezeichen = false;
        verstuemmelterlaubt = false;
        // The extra-character table holds only 'x', so the tests take any falling 'x' to be an
        // extra letter.
        std::snprintf(zusaetzlichezeichentab, sizeof zusaetzlichezeichentab, "x");
        Autoplay = false;
        BlinkTicks = 0;
        // A fixed virtual time. Tests that draw many letters call vxdate_setnow(++now) before each
        // draw, so each draw sees a new time.
        now = 1700000000;
        vxdate_setnow(now);
        parse(TestTable);
        // Sound is on and every role uses set 1, so played sounds appear in the log as the "Spiele
        // Ton" lines the tests look for.
        SoundOn = true;
        for (int role = 0; role < SoundRoles; role++)
            SoundSet[role] = 1;
        LoadGameSounds();
    }
    void TearDown() override
    {
        // These globals outlive the test, so the second glyph sheet, the orientation images and
        // the word panel are freed and Autoplay is cleared. Otherwise they would carry into the
        // next test.
        Autoplay = false;
        HasGlyphSheet[1] = false;
        GlyphSheets[1].free();
        for (vxImage& image : OrientationImages)
            image.free();
        WordPanel.free();
        D1Game::TearDown();
    }
    // The word laid out as NewWord does, its letters cleared and the first letter chosen.
    void start(const char* w)
    {
        layOutWord(w);
        // Two logic ticks: the first clears the built word and the second chooses the letter. The
        // asserts stop the test if either phase does not follow.
        GamePhase = PhaseClearBuiltWord;
        run(GameFrameLogic);
        ASSERT_EQ(GamePhase.load(), PhaseInitNextBuchstabe);
        run(GameFrameLogic);
        ASSERT_EQ(GamePhase.load(), PhaseFallingLetter);
    }
    // A letter idle in a cell above the word row (no step under way).
    void idleAt(char c, int cell, int32_t y)
    {
        FallChar = c;
        FallX = cellX(cell);
        FallY = y;
        // No step under way and no move, drop or discard, so nothing but the test's own calls
        // moves the letter.
        FallStepping = false;
        FallMovingLeft = FallMovingRight = FallDropping = FallDiscarding = false;
        FallSlideLeftSpeed = FallSlideRightSpeed = 0;
        // The drop speed a fresh letter starts with, as
        // TheFirstLetterStartsOneCellAboveTheFieldOverTheMiddleCell checks.
        FallDropSpeed = 1;
        // Orientation 0, the letter as it stands.
        nextcharstate = 0;
    }
    // The phase row is looked up again on every call, so once a handler changes GamePhase, the
    // next call goes to the new phase's handler.
    static void run(int kind, int times = 1)
    {
        for (int n = 0; n < times; n++)
            FindPhaseRow(GamePhase.load())->handler(kind);
    }
    // Field x of word cell i; the cells lie side by side from WordX.
    static int32_t cellX(int i) { return WordX.load() + i * CellW; }
    // Some pixel of the underscore at position i.
    static bool underscoreShown(int i)
    {
        // Looks 5 pixels into the cell and two rows above the bottom of the cell under
        // WordBaseline. A white pixel there means the underscore is drawn.
        return fieldPixel(cellX(i) + 5, WordBaseline.load() + CellH - 2) == 0xFFFFFFu;
    }
    // The virtual clock last given to vxdate_setnow; tests increase it to vary each draw.
    int64_t now;
};

TEST_F(FallTest, TheFirstLetterStartsOneCellAboveTheFieldOverTheMiddleCell)
{
    start("baum");
    EXPECT_EQ(std::string(BuiltWord), "    ");
    EXPECT_EQ(FallX, WordX.load() + CellW);   // the second cell
    // The letter starts less than two cells and at least one cell above the field top. It also
    // starts a whole number of cells above the word row, so cell steps end exactly on
    // WordBaseline.
    EXPECT_GT(FallY, -2 * CellH);
    EXPECT_LE(FallY, -CellH);
    EXPECT_EQ((WordBaseline.load() - FallY) % CellH, 0);
    EXPECT_NE(std::strchr("baum", FallChar), nullptr);
    EXPECT_TRUE(FallStepping);
    EXPECT_EQ(FallDropSpeed, 1);
    EXPECT_TRUE(logged("InitNextBuchstabe"));
    EXPECT_TRUE(logged(std::string("  Zeichen: ") + FallChar));
    // Sheet 0 is flat in this fixture, so the measured border is 0.
    EXPECT_TRUE(logged("  Randbreite=0"));
    // The orientations hold the letter's cell.
    uint32_t colour = uint32_t(CellColour(GlyphIndex((unsigned char)FallChar)));
    for (vxImage& image : OrientationImages)
        EXPECT_EQ(uint32_t(image.getPixel(CellW / 2, CellH / 2)) & 0xFFFFFF, colour);

    // The start orientation follows the two flags.
    struct Case {
        bool turn, mirror;
        int32_t highest;
    } cases[] = {{false, false, 0}, {true, false, 3}, {false, true, 7}, {true, true, 7}};
    for (const Case& c : cases) {
        drehenerlaubt = c.turn;
        spiegelnerlaubt = c.mirror;
        int32_t highest = 0;
        // Each draw gets a new virtual time, so 60 draws are expected to reach the top
        // orientation.
        for (int k = 0; k < 60; k++) {
            vxdate_setnow(++now);
            GamePhase = PhaseInitNextBuchstabe;
            run(GameFrameLogic);
            EXPECT_GE(nextcharstate, 0);
            highest = std::max(highest, nextcharstate);
        }
        EXPECT_EQ(highest, c.highest) << c.turn << c.mirror;
    }
}

TEST_F(FallTest, OrientationsAreTurnedAndMirroredPixelByPixel)
{
    // Sizes the cell through chs_xs and chs_ys and clears every orientation image to the marker
    // 0xABCDEF, which shows untouched pixels. It then fills image 0 with 0x100000 + y * 256 + x,
    // so each pixel names its source; for example, (3, 2) holds 0x100203.
    auto make = [](int w, int h) {
        chs_xs = w;
        chs_ys = h;
        for (vxImage& image : OrientationImages) {
            ASSERT_TRUE(image.load("xs=%d,ys=%d,truecolor,nostdout", w, h));
            image.clear(0xABCDEF);
        }
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                OrientationImages[0].setPixel(x, y, 0x100000 + y * 256 + x);
    };
    auto at = [](int image, int x, int y) { return uint32_t(OrientationImages[image].getPixel(x, y)) & 0xFFFFFF; };
    auto source = [](int x, int y) { return uint32_t(0x100000 + y * 256 + x); };

    make(8, 8);
    // The arguments are source image, target image and border; image 1 gets a quarter turn of
    // image 0, and image 4 gets its mirror.
    RotateGlyph(0, 1, 0);
    MirrorGlyph(0, 4, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            // Source (x, y) goes to (7 - y, x) under the turn and to (7 - x, y) under the mirror;
            // for example, source (0, 0) goes to (7, 0) under both.
            EXPECT_EQ(at(1, 7 - y, x), source(x, y));   // a quarter turn clockwise
            EXPECT_EQ(at(4, 7 - x, y), source(x, y));   // left-right
        }
    // Turning image 1 a further quarter turn gives the half turn in image 2.
    RotateGlyph(1, 2, 0);
    EXPECT_EQ(at(2, 7, 7), source(0, 0));   // half a turn: top-left to bottom-right

    // Border 1: the inner rows and columns 1 .. 8 - 2 - 1 are turned, the rest kept.
    make(8, 8);
    RotateGlyph(0, 1, 1);
    MirrorGlyph(0, 4, 1);
    EXPECT_EQ(at(1, 6, 1), source(1, 1));
    EXPECT_EQ(at(1, 2, 5), source(5, 5));
    // The mapping stays (7 - y, x), but only sources with both coordinates in 1..5 are copied.
    // Target (1, 1) would need source (1, 6), whose row is outside that range, so the marker
    // stays.
    EXPECT_EQ(at(1, 2, 1), source(1, 5));
    EXPECT_EQ(at(1, 1, 1), 0xABCDEFu);
    EXPECT_EQ(at(1, 7, 0), 0xABCDEFu);
    EXPECT_EQ(at(1, 6, 6), 0xABCDEFu);
    EXPECT_EQ(at(4, 6, 1), source(1, 1));
    EXPECT_EQ(at(4, 2, 5), source(5, 5));
    // Target (1, 3) would need source (6, 3), and target (7, 3) would need source (0, 3). Both
    // columns lie outside 1..5, so both targets keep the marker.
    EXPECT_EQ(at(4, 1, 3), 0xABCDEFu);
    EXPECT_EQ(at(4, 7, 3), 0xABCDEFu);

    // A cell higher than wide: the turned rows right of the cell are left out.
    make(48, 56);
    // Images 1 to 3 are successive quarter turns of image 0, image 4 is image 0 mirrored, and
    // images 5 to 7 are successive quarter turns of image 4.
    for (int to = 1; to < 4; to++)
        RotateGlyph(to - 1, to, 0);
    MirrorGlyph(0, 4, 0);
    for (int to = 5; to < 8; to++)
        RotateGlyph(to - 1, to, 0);
    // With height 56, target x is 55 - y, so source rows 0..7 would land right of the 48-pixel
    // width and are left out; source row 8 lands at x 47.
    EXPECT_EQ(at(1, 47, 0), source(0, 8));
    EXPECT_EQ(at(1, 0, 47), source(47, 55));
    // Target y equals source x, which stops at 47, so target rows from 48 down keep the marker.
    EXPECT_EQ(at(1, 0, 50), 0xABCDEFu);
    // chs_xs and chs_ys are globals, so they are restored for the tests that follow.
    chs_xs = CellW;
    chs_ys = CellH;
}

TEST_F(FallTest, TheBorderIsTheRunOfTheBlankCellsTopColour)
{
    EXPECT_EQ(MeasureRandbreite(), 0);   // a flat cell
    // Two grey pixels at the top of the middle column of sheet 0's cell make the measured border
    // 2, and start() logs that value.
    GlyphSheets[0].setPixel(CellW / 2, 0, 0x808080);
    GlyphSheets[0].setPixel(CellW / 2, 1, 0x808080);
    EXPECT_EQ(MeasureRandbreite(), 2);
    start("ab");
    EXPECT_TRUE(logged("  Randbreite=2"));
}

TEST_F(FallTest, NormalizedTime)
{
    struct Case {
        int32_t letters, ticks, time;
    } cases[] = {{4, 1000, 206}, {2, 1000, 454}, {7, 1000, 102}, {11, 1000, 53}, {2, 0, 0}, {7, 7, 1}};
    // WordLength is a global input to NormalizedTime, so each case sets it before the call. No
    // ticks give 0 for any length.
    for (const Case& c : cases) {
        WordLength = c.letters;
        EXPECT_EQ(NormalizedTime(c.ticks), c.time) << c.letters;
    }
}

TEST_F(FallTest, InputTurnsMirrorsMovesDropsAndDiscards)
{
    start("baum");
    idleAt('b', 0, 0);
    auto input = [] { run(GameFrameLogic); };
    const FieldRect& f = CurrentEdition().field;
    PressX = f.x + 10;   // the buttons' presses inside the field
    PressY = f.y + 10;

    // From the leftmost cell a left press does nothing, and it is removed from the queue.
    QueueKeyPress(vxkey_left);   // the leftmost cell: ignored and not remembered
    KeyLeft = true;              // the flag beside it is taken unread
    input();
    EXPECT_FALSE(FallMovingLeft);
    // The queue is empty: the ignored press is taken, not kept for later.
    EXPECT_EQ(TakeKeyPress(), 0);
    EXPECT_FALSE(KeyLeft.load());
    // Cell 3 is the rightmost cell of "baum", so a right press there is ignored in the same way.
    FallX = cellX(3);
    QueueKeyPress(vxkey_right);
    input();
    EXPECT_FALSE(FallMovingRight);
    EXPECT_EQ(TakeKeyPress(), 0);
    QueueKeyPress(vxkey_left);
    input();
    // The move starts, with none of it done yet.
    EXPECT_TRUE(FallMovingLeft);
    EXPECT_EQ(FallLeftDone, 0);
    QueueKeyPress(vxkey_right);   // no second move while one runs: it waits for its end,
    QueueKeyPress(vxkey_up);      // and the keys after it with it
    input();
    EXPECT_FALSE(FallMovingRight);
    EXPECT_EQ(nextcharstate, 0);
    // Both presses stay queued in the order pressed.
    EXPECT_EQ(TakeKeyPress(), vxkey_right);
    EXPECT_EQ(TakeKeyPress(), vxkey_up);
    // Ends the move by hand so it does not hold up the turning presses below.
    FallMovingLeft = false;

    // Turning four times and mirroring twice return the letter.
    for (int32_t s = 0; s < 8; s++) {
        nextcharstate = s;
        std::vector<int32_t> seen;
        for (int k = 0; k < 4; k++) {
            QueueKeyPress(vxkey_up);
            input();
            seen.push_back(nextcharstate);
        }
        EXPECT_EQ(nextcharstate, s);
        // The first turn steps 0→1→2→3→0 within the plain group and 4→5→6→7→4 within the mirrored
        // group; for example, s = 7 gives 4 + 4 % 4 = 4.
        EXPECT_EQ(seen[0], s < 4 ? (s + 1) % 4 : 4 + (s - 3) % 4) << s;
        QueueKeyPress('s');
        input();
        // Mirroring swaps 0 with 4, 1 with 7, 2 with 6 and 3 with 5, so mirroring twice restores
        // s.
        static constexpr int32_t mirrored[8] = {4, 7, 6, 5, 0, 3, 2, 1};
        EXPECT_EQ(nextcharstate, mirrored[s]) << s;
        RightDown = true;   // the right button mirrors too
        input();
        EXPECT_EQ(nextcharstate, s);
        // The right button's flag is consumed by the mirror.
        EXPECT_FALSE(RightDown.load());
    }
    // Quick presses each act: four turns in one tick.
    nextcharstate = 1;
    for (int k = 0; k < 4; k++)
        QueueKeyPress(vxkey_up);
    input();
    // Four quarter turns from 1 end on 1, which shows that all four queued presses were taken in
    // the one tick.
    EXPECT_EQ(nextcharstate, 1);

    // Space, "x" and the middle button discard, with sound 9.
    for (int key : {int(vxkey_space), int('x'), 0}) {
        FallDiscarding = false;
        if (key)
            QueueKeyPress(key);
        else
            MiddleDown = true;
        input();
        EXPECT_TRUE(FallDiscarding) << key;
        EXPECT_FALSE(MiddleDown.load());
        // The discard press is taken from the queue and the middle flag is cleared.
        EXPECT_EQ(PeekKeyPress(), 0);
    }
    EXPECT_TRUE(logged("Spiele Ton 9"));

    // Everything waits while the letter is discarded or drops.
    FallDiscarding = false;
    QueueKeyPress(vxkey_down);
    QueueKeyPress(vxkey_up);
    // Down starts the drop; the up behind it stays queued and is not acted on.
    input();
    EXPECT_TRUE(FallDropping);
    EXPECT_EQ(PeekKeyPress(), vxkey_up);
    RightDown = true;
    for (int key : {int(vxkey_up), int('s'), int('x'), int(vxkey_left)}) {
        QueueKeyPress(key);
        input();
        EXPECT_FALSE(FallDiscarding);
    }
    // While the letter drops, keys neither discard nor turn it. The right button's flag stays set
    // because nothing reads it.
    EXPECT_TRUE(RightDown.load());
    RightDown = false;
    EXPECT_EQ(nextcharstate, 1);
    // Leaves no queued key behind for the next test.
    ClearKeyPresses();
}

TEST_F(FallTest, PressesOnTheField)
{
    start("baum");
    const FieldRect& f = CurrentEdition().field;
    // Coordinates are field-relative: press adds the field origin, sets the left button and runs
    // one logic tick.
    auto press = [&](int32_t x, int32_t y) {
        PressX = f.x + x;
        PressY = f.y + y;
        LeftDown = true;
        run(GameFrameLogic);
    };
    idleAt('b', 1, 0);
    press(cellX(1) + 5, WordBaseline.load() - 1);   // above the word row: a turn
    EXPECT_EQ(nextcharstate, 1);
    // The press is consumed whether or not it acts.
    EXPECT_FALSE(LeftDown.load());
    EXPECT_FALSE(FallDropping);

    press(cellX(3) + CellW + 1, WordBaseline.load() + 2);   // right of the cells: nothing
    // A press just left of cell 0 in the word row does nothing either.
    press(cellX(0) - 1, WordBaseline.load() + 2);
    EXPECT_FALSE(FallDropping);
    EXPECT_EQ(FallX, cellX(1));

    // Outside the field, its edges too: not the letter's. A left press is left for the
    // buttons there; a right or middle one does nothing.
    struct Outside {
        const char* what;
        int32_t x, y;
    } outside[] = {
        {"left", f.x - 1, f.y + 5},
        {"on the left edge", f.x, f.y + 5},
        {"right", f.x + f.w + 1, f.y + 5},
        {"below the word's cell", f.x + cellX(1) + 5, f.y + f.h + 5},
        {"on the bottom edge", f.x + cellX(1) + 5, f.y + f.h},
        {"above", f.x + cellX(1) + 5, f.y - 1},
    };
    for (const Outside& o : outside) {
        // Each button is tried at each outside point; the left flag stays set for the buttons,
        // while the right and middle flags are cleared.
        for (std::atomic<bool>* button : {&LeftDown, &RightDown, &MiddleDown}) {
            PressX = o.x;
            PressY = o.y;
            *button = true;
            run(GameFrameLogic);
            EXPECT_EQ(button->load(), button == &LeftDown) << o.what;
            *button = false;
        }
        EXPECT_EQ(nextcharstate, 1) << o.what;
        EXPECT_FALSE(FallDropping) << o.what;
        EXPECT_FALSE(FallDiscarding) << o.what;
    }

    // On a cell: the letter slides there by linksrechtsspeed, then drops.
    press(cellX(3) + CellW - 1, WordBaseline.load() + 3);
    EXPECT_TRUE(FallDropping);
    // The slide runs at linksrechtsspeed, 3.
    EXPECT_EQ(FallSlideRightSpeed, 3);
    EXPECT_EQ(FallTargetX, cellX(3));
    int32_t y = FallY, steps = 0;
    // The letter keeps its height for the whole slide; the 100-step limit only guards against a
    // slide that never ends.
    while (FallX != cellX(3) && steps < 100) {
        run(GameFrameStep);
        steps++;
        EXPECT_EQ(FallY, y);
    }
    // Cell 1 to cell 3 is two cell widths, covered 3 pixels per step and rounded up. For a
    // 25-pixel width that is (50 + 2) / 3 = 17 steps, the last one shortened so that the slide
    // ends exactly on cellX(3).
    EXPECT_EQ(steps, (2 * CellW + 2) / 3);
    run(GameFrameStep);
    // Only after arriving does the drop begin, at 1 pixel.
    EXPECT_EQ(FallY, y + 1);

    // On its own cell it drops at once.
    idleAt('b', 1, 0);
    FallDropping = false;
    FallDropSpeed = 1;
    // A press on the left edge of the letter's own cell starts the drop with no slide.
    press(cellX(1), WordBaseline.load());
    EXPECT_TRUE(FallDropping);
    EXPECT_EQ(FallSlideLeftSpeed, 0);
    run(GameFrameStep);
    EXPECT_EQ(FallY, 1);
}

TEST_F(FallTest, CellStepsAndThePauseBetweenThem)
{
    start("baum");
    fallspeed = 5;   // 5 steps of 5 pixels pass a 24-pixel cell by one
    int32_t y = FallY;
    // Four steps of 5 pixels move 20 pixels.
    run(GameFrameStep, 4);
    EXPECT_EQ(FallY, y + 20);
    run(GameFrameStep);
    EXPECT_EQ(FallY, y + CellH);   // the excess pulled back
    EXPECT_FALSE(FallStepping);
    // The next step's counter starts again at zero.
    EXPECT_EQ(FallStepDone, 0);
    // With no step under way, frame steps leave the letter where it is.
    run(GameFrameStep, 3);
    EXPECT_EQ(FallY, y + CellH);
    // Still above the field: the next step starts at the next logic tick.
    ASSERT_LT(FallY, 0);
    // Above the field there is no pause, so one logic tick starts the next step.
    run(GameFrameLogic);
    EXPECT_TRUE(FallStepping);
    run(GameFrameStep, 5);
    EXPECT_EQ(FallY, y + 2 * CellH);
    ASSERT_GE(FallY, 0);
    // In the field: a pause of fallgeschwindigkeit logic ticks after the tick that
    // started the step.
    run(GameFrameLogic, 10);
    EXPECT_FALSE(FallStepping);
    // The eleventh tick starts the step, and PhaseTicks reads 0 after it.
    run(GameFrameLogic);
    EXPECT_TRUE(FallStepping);
    EXPECT_EQ(PhaseTicks.load(), 0);

    // The last step lands the letter on the word row.
    idleAt('b', 1, WordBaseline.load() - 3);
    // Three pixels remain, so a 5-pixel step ends exactly on WordBaseline rather than below it.
    FallStepping = true;
    run(GameFrameStep);
    EXPECT_EQ(FallY, WordBaseline.load());
    EXPECT_EQ(GamePhase.load(), PhaseLetterLanded);
    run(GameFrameLogic);
    // The next logic tick enters the check with PhaseTicks at 0.
    EXPECT_EQ(GamePhase.load(), PhaseCheckLetter);
    EXPECT_EQ(PhaseTicks.load(), 0);
}

TEST_F(FallTest, TheDropSpeedsUpTo21)
{
    start("baum");
    // The letter starts 27 pixels above the field, in cell 1.
    idleAt('b', 1, -27);
    QueueKeyPress(vxkey_down);
    run(GameFrameLogic);
    std::vector<int32_t> steps;
    while (GamePhase.load() == PhaseFallingLetter && steps.size() < 100) {
        int32_t y = FallY;
        run(GameFrameStep);
        steps.push_back(FallY - y);
    }
    std::vector<int32_t> first(steps.begin(), steps.begin() + 13);
    // The drop speed starts at 1, grows by 2 each frame step and holds at 21. After 11 steps the
    // letter has fallen 1 + 3 + … + 21 = 121 pixels.
    EXPECT_EQ(first, (std::vector<int32_t>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 21, 21}));
    // The final step stops on the word row instead of passing it.
    EXPECT_EQ(FallY, WordBaseline.load());
    EXPECT_EQ(GamePhase.load(), PhaseLetterLanded);
}

// Each arrow press is one cell, pressed together, during the move or after it, in the
// order pressed; the presses of a letter do not move the next one.
TEST_F(FallTest, EachArrowPressMovesOneCellWhateverTheSpacing)
{
    start("baum");
    fallgeschwindigkeit = 1000000;   // the letter stays in its row
    // Runs 100 logic and frame-step pairs, enough to finish every queued move.
    auto settle = [] {
        for (int i = 0; i < 100; i++) {
            run(GameFrameLogic);
            run(GameFrameStep);
        }
    };
    struct Case {
        const char* what;
        int stepsBetween;
    } cases[] = {{"together", 0}, {"during the move", 3}, {"after the move", 30}};
    for (const Case& c : cases) {
        idleAt('b', 0, 0);
        QueueKeyPress(vxkey_right);
        run(GameFrameLogic);
        run(GameFrameStep, c.stepsBetween);
        QueueKeyPress(vxkey_right);
        settle();
        // Two right presses from cell 0 reach cell 2 in every case.
        EXPECT_EQ(FallX, cellX(2)) << c.what;
        EXPECT_FALSE(FallMovingRight) << c.what;
    }
    idleAt('b', 0, 0);
    for (int key : {vxkey_left, vxkey_right, vxkey_right, vxkey_left, vxkey_right})   // the first: nothing
        QueueKeyPress(key);
    settle();
    // From cell 0: the left is ignored, then right to 1, right to 2, left to 1 and right to 2.
    EXPECT_EQ(FallX, cellX(2));
    QueueKeyPress(vxkey_right);
    GamePhase = PhaseInitNextBuchstabe;
    run(GameFrameLogic);
    ASSERT_EQ(GamePhase.load(), PhaseFallingLetter);
    // A press still queued when the next letter starts is dropped, so it cannot move the new
    // letter.
    EXPECT_EQ(TakeKeyPress(), 0);
}

TEST_F(FallTest, ALetterLandingDuringASidewaysMoveEndsInTheCellItWasMovingTo)
{
    start("baum");
    // A cell above the word row: the move takes 7 frame steps, the drop 5.
    idleAt('a', 2, WordBaseline.load() - CellH);
    QueueKeyPress(vxkey_left);
    QueueKeyPress(vxkey_down);
    run(GameFrameLogic);
    ASSERT_TRUE(FallMovingLeft);
    ASSERT_TRUE(FallDropping);
    // The drop lands after 5 steps, before the 7-step move is done, yet the letter sits in the
    // move's target cell.
    run(GameFrameStep, 5);
    ASSERT_EQ(GamePhase.load(), PhaseLetterLanded);
    EXPECT_EQ(FallX, cellX(1));
    EXPECT_FALSE(FallMovingLeft);
    // One tick enters the check, and the next 101 finish it and start the next letter.
    run(GameFrameLogic);
    run(GameFrameLogic, 101);
    // 'a' matches the second letter of "baum", so it stays in cell 1.
    EXPECT_EQ(std::string(BuiltWord), " a  ");
    EXPECT_EQ(GamePhase.load(), PhaseInitNextBuchstabe);

    // To the right likewise, and a move alone ends in its cell.
    idleAt('m', 1, WordBaseline.load() - CellH);
    GamePhase = PhaseFallingLetter;
    QueueKeyPress(vxkey_right);
    run(GameFrameLogic);
    // The 7 frame steps a move takes bring the letter fully into cell 2.
    run(GameFrameStep, 7);
    EXPECT_EQ(FallX, cellX(2));
    EXPECT_FALSE(FallMovingRight);
}

TEST_F(FallTest, ADiscardedLetterShrinksAwayAlsoOnAnOddCellWidth)
{
    start("baum");
    // An odd cell width; it is restored before the asserts so that a failure cannot leave it
    // changed.
    chs_xs = 55;
    QueueKeyPress('x');
    run(GameFrameLogic);
    int steps = 0;
    while (GamePhase.load() == PhaseFallingLetter && steps < 1000) {
        run(GameFrameStep);
        steps++;
    }
    chs_xs = CellW;
    // 28 frame steps bring FallShrink to 56, the first even value past the width 55. At that point
    // the discard ends and the next letter is started.
    EXPECT_EQ(steps, 28);
    EXPECT_EQ(FallShrink, 56);
    EXPECT_EQ(GamePhase.load(), PhaseInitNextBuchstabe);
}

TEST_F(FallTest, TheCheckPlacesTheShownCharacterAndJudgesTheWord)
{
    // built is the word before the check, falling the letter with its orientation and cell, after
    // the word the check leaves, and phase the phase that follows.
    struct Case {
        const char* what;
        const char* built;
        char falling;
        int32_t orientation;
        int cell;
        const char* after;
        int32_t phase;
    } cases[] = {
        {"a mirrored b is a d", "  ", 'b', 4, 0, "d ", PhaseInitNextBuchstabe},
        {"a form the table lacks", "  ", 'a', 1, 1, "  ", PhaseWrongWord},
        {"a wrong letter", "  ", 'q', 0, 0, "q ", PhaseWrongWord},
        {"over a filled place", "da", 'b', 0, 0, "ba", PhaseWrongWord},
        {"the last letter", "d ", 'a', 0, 1, "da", PhaseRightWord},
        {"a mirrored b is the last d", " a", 'b', 4, 0, "da", PhaseRightWord},
    };
    for (const Case& c : cases) {
        start("da");
        // Each case starts from the two-letter word "da" with the given places filled.
        std::memcpy(BuiltWord, c.built, 2);
        idleAt(c.falling, c.cell, WordBaseline.load());
        nextcharstate = c.orientation;
        GamePhase = PhaseCheckLetter;
        PhaseTicks = 0;
        size_t sounds = log().size();
        // Sound 4 plays on the 20th check tick and not before.
        run(GameFrameLogic, 19);
        EXPECT_EQ(log().find("Spiele Ton 4", sounds), std::string::npos) << c.what;
        run(GameFrameLogic);
        EXPECT_NE(log().find("Spiele Ton 4", sounds), std::string::npos) << c.what;
        run(GameFrameLogic, 80);
        // After 80 more ticks the check is still running.
        EXPECT_EQ(GamePhase.load(), PhaseCheckLetter) << c.what;
        run(GameFrameStep);
        run(GameFrameLogic);
        // A frame step and a logic tick end it. The shown form goes into the cell even over a
        // filled place or a wrong letter, while a form missing from the table leaves the place
        // blank.
        EXPECT_EQ(std::string(BuiltWord, 2), c.after) << c.what;
        EXPECT_EQ(GamePhase.load(), c.phase) << c.what;
    }
    // No blank left: the next word.
    GamePhase = PhaseInitNextBuchstabe;
    run(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseNextWordPause);
}

TEST_F(FallTest, TheTargetPlacesBlink)
{
    // With target blinking on, the places of the falling letter in "anna", cells 0 and 3, blink,
    // while cells 1 and 2 stay.
    zielblinkt = true;
    start("anna");
    idleAt('a', 1, -CellH);
    for (int t = 1; t <= 100; t++) {
        run(GameFrameLogic);
        run(GameFrameDraw);
        // BlinkTicks counts t modulo 50, and the underscores are hidden for counts 26..49; for
        // example, t = 26 hides them and t = 50 shows them again at count 0.
        bool hidden = t % 50 >= 26;
        EXPECT_EQ(BlinkTicks, t % 50);
        EXPECT_EQ(underscoreShown(0), !hidden) << t;
        EXPECT_EQ(underscoreShown(3), !hidden) << t;
        EXPECT_TRUE(underscoreShown(1)) << t;
        EXPECT_TRUE(underscoreShown(2)) << t;
    }
    // An extra character has no places; a filled place shows its letter.
    FallChar = 'x';
    BuiltWord[1] = 'n';
    BlinkTicks = 30;
    run(GameFrameDraw);
    EXPECT_TRUE(underscoreShown(0));
    EXPECT_TRUE(underscoreShown(3));
    // The filled place shows the colour of the 'n' cell rather than an underscore.
    EXPECT_EQ(fieldPixel(cellX(1) + 5, WordBaseline.load() + 5), uint32_t(CellColour(GlyphIndex('n'))));
    // The check draws no blinking.
    FallChar = 'a';
    GamePhase = PhaseCheckLetter;
    run(GameFrameDraw);
    EXPECT_TRUE(underscoreShown(0));
    // The underscore is also checked on the screen itself, at the field's offset.
    EXPECT_EQ(pixel(CurrentEdition().field.x + cellX(0) + 5, CurrentEdition().field.y + WordBaseline.load() + CellH - 2),
              0xFFFFFFu);
}

TEST_F(FallTest, TheFallingLetterIsDrawnInItsOrientationAndShrinksWhenDiscarded)
{
    start("baum");
    uint32_t colour = uint32_t(CellColour(GlyphIndex((unsigned char)FallChar)));
    FallStepping = false;
    // Places the letter at a fixed height in the field, with no step under way.
    FallY = 100;
    run(GameFrameDraw);
    EXPECT_EQ(fieldPixel(cellX(1) + 10, 110), colour);
    FallDiscarding = true;
    FallShrink = 10;
    run(GameFrameDraw);
    // A shrink of 10 removes the cell's outer part: (2, 2) loses the colour, while (6, 6) and (10,
    // 10) keep it.
    EXPECT_NE(fieldPixel(cellX(1) + 2, 102), colour);
    EXPECT_EQ(fieldPixel(cellX(1) + 10, 110), colour);
    EXPECT_EQ(fieldPixel(cellX(1) + 6, 106), colour);
}

TEST_F(FallTest, ThePermanentWordIsWrittenInItsPanel)
{
    wortpermanent = true;
    wortpermanentcolor = 0xFFFF00;
    start("baum");
    // The panel image is made at the panel's fixed size.
    ASSERT_EQ(WordPanel.pxmap.width, WordPanelW);
    ASSERT_EQ(WordPanel.pxmap.height, WordPanelH);
    idleAt('b', 1, 200);
    run(GameFrameDraw);
    int yellowish = 0;
    for (int y = WordPanelY; y < WordPanelY + WordPanelH; y++)
        for (int x = WordPanelX; x < WordPanelX + WordPanelW; x++) {
            uint32_t p = fieldPixel(x, y);
            // Counts yellowish pixels: red and green above 0x80 and blue below 0x80.
            if ((p >> 16) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) < 0x80)
                yellowish++;
        }
    EXPECT_GT(yellowish, 20);
    // Right-aligned: nothing of the text in the panel's left quarter.
    for (int y = WordPanelY; y < WordPanelY + WordPanelH; y++)
        for (int x = WordPanelX; x < WordPanelX + WordPanelW / 4; x++)
            ASSERT_EQ(fieldPixel(x, y), uint32_t(FieldBackground.getPixel(x, y)) & 0xFFFFFF) << x << "," << y;
}

TEST_F(FallTest, AutoplayBuildsTheWordAloneAndDiscardsExtras)
{
    // Extras and mirroring are enabled, so autoplay has to handle both discards and orientations.
    auchzusaetzlichezeichen = true;
    spiegelnerlaubt = true;
    Autoplay = true;
    start("baum");
    int extras = 0, ticks = 0;
    int32_t phase = GamePhase.load();
    // Ends on a judged word, or after 200000 ticks if none comes.
    while (ticks < 200000 && phase != PhaseRightWord && phase != PhaseWrongWord) {
        run(GameFrameStep);
        run(GameFrameLogic);
        // Moves the virtual clock every 100 ticks so that later draws see new times.
        if (++ticks % 100 == 0)
            vxdate_setnow(++now);
        // Counts each new falling letter that is the extra 'x'.
        if (GamePhase.load() == PhaseFallingLetter && phase != PhaseFallingLetter && FallChar == 'x')
            extras++;
        phase = GamePhase.load();
    }
    EXPECT_EQ(phase, PhaseRightWord);
    EXPECT_EQ(std::string(BuiltWord), "baum");
    EXPECT_GT(extras, 0);
    EXPECT_GT(WordTicks, 0);
}

TEST_F(FallTest, ExtraAndMutilatedLettersOverTenThousandLetters)
{
    // Sheet 2: each cell in a colour of its own.
    vxImage& mutilated = GlyphSheets[1];
    // Sheet two spans 16 by 4 cells, all in 0x0000F0, so any letter taken from it shows that
    // colour at its centre.
    ASSERT_TRUE(mutilated.load("xs=%d,ys=%d,directx,nostdout", 16 * CellW, 4 * CellH));
    mutilated.clear(0x0000F0);
    struct Case {
        bool extras, sheetTwo;
        int extraLow, extraHigh, mutilatedLow, mutilatedHigh;
    } cases[] = {{true, false, 800, 1200, 0, 0}, {false, true, 0, 0, 4500, 5500}};
    // Sets the word directly, without start(), so each draw only runs InitNextBuchstabe.
    std::snprintf(CurrentWord, sizeof CurrentWord, "baum");
    WordLength = 4;
    std::memcpy(BuiltWord, "    ", 5);
    verstuemmelterlaubt = true;
    for (const Case& c : cases) {
        auchzusaetzlichezeichen = c.extras;
        HasGlyphSheet[1] = c.sheetTwo;
        int extras = 0, fromSheetTwo = 0;
        for (int n = 0; n < 10000; n++) {
            vxdate_setnow(++now);
            GamePhase = PhaseInitNextBuchstabe;
            run(GameFrameLogic);
            // The centre pixel of orientation 0 shows which sheet the letter came from; any other
            // colour must be the letter's normal cell colour.
            uint32_t p = uint32_t(OrientationImages[0].getPixel(CellW / 2, CellH / 2)) & 0xFFFFFF;
            if (FallChar == 'x')
                extras++;
            if (p == 0x0000F0u)
                fromSheetTwo++;
            else
                ASSERT_EQ(p, uint32_t(CellColour(GlyphIndex((unsigned char)FallChar)))) << n;
        }
        EXPECT_GE(extras, c.extraLow);
        EXPECT_LE(extras, c.extraHigh);
        EXPECT_GE(fromSheetTwo, c.mutilatedLow);
        EXPECT_LE(fromSheetTwo, c.mutilatedHigh);
    }
    // "keine" leaves the extra letters off.
    auchzusaetzlichezeichen = false;
    for (int n = 0; n < 2000; n++) {
        vxdate_setnow(++now);
        GamePhase = PhaseInitNextBuchstabe;
        run(GameFrameLogic);
        ASSERT_NE(FallChar, 'x');
    }
}

// Points charset 0 at a fresh folder under the program and removes the data folder both before and
// after. Each test therefore starts with no table and no underscore of its own.
class FallLoaders : public FallTest {
protected:
    void SetUp() override
    {
        FallTest::SetUp();
        folder = "charset_fall";
        std::snprintf(CharsetDir[0], SetDirRoom, "%s", folder.c_str());
        UseOwnCharset[0] = false;
        std::filesystem::remove_all(program() + "/" + folder);
        std::filesystem::remove_all(dataDir() + "/typeforge-d1");
        std::filesystem::create_directories(program() + "/" + folder);
    }
    void TearDown() override
    {
        UseOwnCharset[0] = false;
        std::filesystem::remove_all(program() + "/" + folder);
        std::filesystem::remove_all(dataDir() + "/typeforge-d1");
        FallTest::TearDown();
    }
    std::string folder;
};

TEST_F(FallLoaders, AMissingTableOrUnderscoreEndsTheProgramNamingIt)
{
    // The child runs the test again in a process of its own (its end removes only its
    // own fixture folders).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The loader exits with code 1, and its message names the missing file's path.
    EXPECT_EXIT(LoadDrehSpiegelTab(), ::testing::ExitedWithCode(1),
                "DrehSpiegelTab kann nicht geladen werden:\n.*charset_fall/drehspiegeltab.txt");
    EXPECT_EXIT(LoadUnderscore(), ::testing::ExitedWithCode(1),
                "Unterstrich kann nicht geladen werden:\n.*charset_fall/unterstrich.pcx");
    // With an own set enabled, the message still names the file in the charset folder.
    UseOwnCharset[0] = true;
    EXPECT_EXIT(LoadUnderscore(), ::testing::ExitedWithCode(1),
                "Unterstrich kann nicht geladen werden:\n.*charset_fall/unterstrich.pcx");
}

TEST_F(FallLoaders, TheLoadersFillTheTableAndTheUnderscoreAnOwnSetFallsBack)
{
    std::string charset = program() + "/" + folder;
    {
        // Binary mode keeps the "\r\n" line end exactly as written.
        std::ofstream f(charset + "/drehspiegeltab.txt", std::ios::binary);
        f << "p - d - q - b -\r\n";
    }
    LoadDrehSpiegelTab();
    // Orientation 4 reads line column 8 of "p - d - q - b -", which is q.
    EXPECT_EQ(TurnedChar('p', 4), 'q');
    EXPECT_TRUE(logged("DrehSpiegelTab " + charset + "/drehspiegeltab.txt geladen"));

    game_folder::PutPlainPicture(charset + "/unterstrich.pcx", 30, 5, 0xFFFFFF);
    UseOwnCharset[0] = true;   // an own set without an underscore takes the folder's
    LoadUnderscore();
    std::string own = dataDir() + "/typeforge-d1/unterstrich.pcx";
    EXPECT_TRUE(logged("  " + own + " existiert nicht, korrigiere"));
    // The underscore is loaded from the charset folder with its 30 by 5 size.
    EXPECT_TRUE(logged("Lade Unterstrich: load=" + charset + "/unterstrich.pcx,bgcolor=000000,directx   xs=30 ys=5"));
    EXPECT_EQ(UnderscoreGlyph.pxmap.width, 30);
    // The own-set flag stays set after the fallback.
    EXPECT_TRUE(UseOwnCharset[0].load());

    // The game goes on with it: the underscore stands under the word row's cells.
    start("ab");
    idleAt('a', 0, -CellH);
    run(GameFrameDraw);
    // The 30-pixel underscore reaches x 25 of cell 1 on the cell's bottom row.
    EXPECT_EQ(fieldPixel(cellX(1) + 25, WordBaseline.load() + CellH - 1), 0xFFFFFFu);

    // Once the own set has an underscore, that file is loaded instead, 12 pixels wide.
    game_folder::PutPlainPicture(own, 12, 3, 0xFFFFFF);
    LoadUnderscore();
    EXPECT_EQ(UnderscoreGlyph.pxmap.width, 12);
}

} // namespace
