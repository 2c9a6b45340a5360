// The time bar, the main-menu and info buttons and the start button.
#include "game/shell/panels/panels_internal.h"

#include "game/shell/edition.h"
#include "game/shell/state.h"

#include <atomic>

namespace {

// Frame timer's thread, but for the resets of a game's start (main thread, while the
// frame timer does not run the game).
struct ControlState {
    int32_t timeBarCount = 0;        // calls since the time bar's reset
    double timeBarSum = 0;           // the smoothing accumulator
    int32_t timeBarOffset = 0;
    bool mainMenuBlink = false;
    int32_t mainMenuSteps = 0;
    int32_t startTicks = 0;
    int32_t startFrame = 0;          // 0 or 1: the blink frame shown
    bool startHeld = false;          // pressed on the button, not yet released
    FieldRect start{};
};
ControlState g_c;
// The start button's place for other threads (a test's player).
std::atomic<int32_t> g_startX{0}, g_startY{0}, g_startW{0}, g_startH{0};

void drawPointer(int32_t offset)
{
    PanelPoint at = CurrentEdition().panels.timeBar;
    BackBuffer.put(&PanelPictures.timePointer, at.x + 1 + offset, at.y + 1);
}

// (x, y) over the picture's rectangle at the place, edges excluded.
bool over(const vxImage& picture, PanelPoint at, int32_t x, int32_t y)
{
    return at.x < x && x < at.x + picture.pxmap.width && at.y < y && y < at.y + picture.pxmap.height;
}

bool pointerOver(const vxImage& picture, PanelPoint at)
{
    return over(picture, at, MouseX, MouseY);
}

// Draws a button of three states (normal or blink frame, pointer over, pressed); true
// when it is pressed.
bool drawButton(vxImage* normal, vxImage* over, vxImage* pressed, PanelPoint at)
{
    bool isOver = pointerOver(*normal, at);
    bool isPressed = isOver && LeftDown.load();
    vxImage* shown = isPressed ? pressed : isOver ? over : normal;
    BackBuffer.put(shown, at.x, at.y);
    return isPressed;
}

} // namespace

void DrawTimeBar(int32_t t)
{
    PanelPoint at = CurrentEdition().panels.timeBar;
    BackBuffer.put(&PanelPictures.timeBar, at.x, at.y);
    if (t == 0) {
        g_c.timeBarCount = 0;
        g_c.timeBarSum = 0;
        g_c.timeBarOffset = 0;
        drawPointer(0);
        return;
    }
    int32_t range = PanelPictures.timeBar.pxmap.width - PanelPictures.timePointer.pxmap.width - 2;
    int32_t min = TimeBarMin, max = TimeBarMax;
    double v = double(t) - min;
    if (v < 0)
        v = 0;
    if (v > max)
        v = max;
    // Equal limits (a level without a target time) leave the pointer at the start.
    double pos = max != min ? range * v / (double(max) - min) : 0;
    if (pos > range)
        pos = range;
    g_c.timeBarCount++;
    g_c.timeBarSum += pos / g_c.timeBarCount;
    double offset = g_c.timeBarSum < range ? g_c.timeBarSum : range;
    g_c.timeBarOffset = offset > 0 ? int32_t(offset) : 0;
    drawPointer(g_c.timeBarOffset);
}

int32_t TimeBarOffset()
{
    return g_c.timeBarOffset;
}

// The pressed flags are stored once per draw (never cleared first), so the main thread
// never reads a press that is still held as released.
void DrawMainMenuButton()
{
    vxImage* b = PanelPictures.mainMenu;
    MainMenuButtonPressed =
        drawButton(g_c.mainMenuBlink ? &b[1] : &b[0], &b[2], &b[3], CurrentEdition().panels.mainMenuButton);
}

void DrawInfoButton()
{
    if (!CurrentEdition().infoButton)
        return;
    vxImage* b = PanelPictures.info;
    InfoButtonPressed = drawButton(&b[0], &b[1], &b[2], CurrentEdition().panels.infoButton);
}

bool OverMainMenuButton(int32_t x, int32_t y)
{
    return over(PanelPictures.mainMenu[0], CurrentEdition().panels.mainMenuButton, x, y);
}

bool OverInfoButton(int32_t x, int32_t y)
{
    return CurrentEdition().infoButton && over(PanelPictures.info[0], CurrentEdition().panels.infoButton, x, y);
}

void BlinkMainMenuButton()
{
    if (!BannerRunning.load()) {
        g_c.mainMenuBlink = false;
        return;
    }
    if (++g_c.mainMenuSteps % 21 == 0)
        g_c.mainMenuBlink = !g_c.mainMenuBlink;
}

void ResetStartButton()
{
    const FieldRect& f = CurrentEdition().field;
    int32_t w = PanelPictures.startButton[0].pxmap.width, h = PanelPictures.startButton[0].pxmap.height;
    g_c.start = FieldRect{f.x + (f.w - w) / 2, f.y + (f.h - h) / 2, w, h};
    g_startX = g_c.start.x;
    g_startY = g_c.start.y;
    g_startW = w;
    g_startH = h;
    g_c.startTicks = 0;
    g_c.startFrame = 0;
    g_c.startHeld = false;
    StartPressed = false;
}

void ClearStartButtonPress()
{
    g_c.startHeld = false;
}

FieldRect StartButtonRect()
{
    return FieldRect{g_startX.load(), g_startY.load(), g_startW.load(), g_startH.load()};
}

void UpdateStartButton(int kind)
{
    const FieldRect& s = g_c.start;
    if (kind == 3) {
        if (++g_c.startTicks % 20 == 0)
            g_c.startFrame ^= 1;
        int32_t mx = MouseX, my = MouseY;
        if (s.x <= mx && mx <= s.x + s.w && s.y <= my && my <= s.y + s.h) {
            if (LeftDown.load()) {
                g_c.startHeld = true;
            } else if (g_c.startHeld) {
                g_c.startHeld = false;
                StartPressed = true;
            }
        }
        return;
    }
    if (kind != 2 || StartPressed.load())
        return;
    const FieldRect& f = CurrentEdition().field;
    BackBuffer.put(&FieldBackground, f.x, f.y);
    BackBuffer.put(&PanelPictures.startButton[g_c.startHeld ? 2 : g_c.startFrame], s.x, s.y);
}

