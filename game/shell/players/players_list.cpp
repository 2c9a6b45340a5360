// The player list on the menu: its picture, the scroll bar, the info bar and the mouse
// (frame timer's thread, except the loads of the menu's build).
#include "game/shell/picturefile.h"
#include "game/shell/players/players.h"

#include "game/shell/log.h"
#include "game/shell/menu/menu.h"
#include "game/shell/state.h"
#include "vexa/core/font/font.h"

#include <cstdio>
#include <string>

// Made on the first DrawPlayerList at ListW x ListH in ImageFormat; BlitPlayerList copies it onto
// the menu picture only while its width is above 0.
vxImage PlayerListPicture;
std::atomic<bool> PlayerListLoaded{false};

namespace {

// Row i lies at y = 5 + 41 * i in the list picture, so row 6 spans 251..288, inside the 296
// pixels.
constexpr int32_t RowX = 4, RowY = 5, RowStep = 41, RowW = 294, RowH = 38;
constexpr int32_t ThumbWidth = 20;
constexpr int32_t InfoBarX = 45, InfoBarY = 690;

// DrawPlayerList picks index 1 or 0 for the up arrow and 3 or 2 for the down arrow by the held
// flags; the order matches LoadListArrows' file names.
vxImage g_arrows[4];   // up, up pressed, down, down pressed
// Kept at twice its file size so the text is drawn large and halved together with the bar.
vxImage g_infoBar;     // doubled
// True at start, after FreePlayerListPictures and after RequestListGraphics; DrawPlayerList then
// loads the arrows once the menu pictures are loaded.
std::atomic<bool> g_graphicsDue{true};

// Carries the press state from one menu tick to the next; heldTicks is shared by both arrows,
// which never count at once because each arrow is ignored while the other is held.
struct ListMouse {
    bool upHeld = false, downHeld = false;
    int32_t heldTicks = 0;
    bool pressTaken = false;      // the track's press acted once
    bool dragging = false;
    int32_t dragY = 0;
    bool wasHeld = false;
};
ListMouse g_mouse;

std::string menuFile(const char* name)
{
    return std::string(ProgramDir) + "/" + MenuColorSetDir + "/" + name;
}

// The row is drawn at twice its size and halved into place; a row past the table's end gets the
// background with a blank name, so stale names are overwritten.
void drawRow(int32_t i)
{
    int32_t row = FirstVisibleRow.load() + i;
    bool exists = row >= 0 && row < PlayerCount.load();
    bool selected = exists && PlayerTable[row].selected;
    int32_t bg = selected ? MenuColors.highlightBackground.load() : MenuColors.menuBackground.load();
    int32_t fg = !exists ? 0xFFFFFF : selected ? MenuColors.highlightText.load() : MenuColors.lowlightText.load();
    vxImage big;
    if (!big.load("xs=%d,ys=%d,truecolor,nostdout", RowW * 2, RowH * 2))
        return;
    big.clear(bg);
    int32_t font = MenuNameFont;
    big.setFontId(font > 0 ? font : vxfont_arial36());
    big.text(8, 14, fg, exists ? PlayerTable[row].name : " ");
    big.shrink2();
    big.convert(ImageFormat.load());
    PlayerListPicture.put(&big, RowX, RowY + RowStep * i);
}

// An already selected row is skipped, so holding the button over it does not reload the player's
// info every tick.
void selectRow(int32_t t)
{
    int32_t row = FirstVisibleRow.load() + t;
    if (row < 0 || row >= PlayerCount.load() || PlayerTable[row].selected)
        return;
    SelectOnlyPlayer(row);
    ScrollToSelection();
    LoadSelectedPlayerInfo();
}

// Both edges count, so the box is ListArrowBox + 1 pixels wide and high.
bool inArrow(int32_t x, int32_t y, int32_t ax, int32_t ay)
{
    return x >= ax && x <= ax + ListArrowBox && y >= ay && y <= ay + ListArrowBox;
}

// The arrow's hold: a release after fewer than 30 ticks steps once; held, every tenth
// tick from 40 on steps again. True when the selection moved.
bool arrow(bool over, bool* held, void (*step)())
{
    bool down = LeftHeld.load() && over;
    bool moved = false;
    if (down) {
        if (!*held)
            g_mouse.heldTicks = 0;
        *held = true;
        g_mouse.heldTicks++;
        // Because the count must exceed 30, the first repeat comes at tick 40; a release at 30..39
        // ticks steps not at all.
        if (g_mouse.heldTicks > 30 && g_mouse.heldTicks % 10 == 0) {
            step();
            moved = true;
        }
    } else if (*held) {
        *held = false;
        if (g_mouse.heldTicks < 30) {
            step();
            moved = true;
        }
        g_mouse.heldTicks = 0;
    }
    return moved;
}

void stepNext()
{
    SelectNextPlayer();
}
void stepPrevious()
{
    SelectPreviousPlayer();
}

} // namespace

// Integer arithmetic, e.g. count 14: length 240 * 7 / 14 = 120, span 7; firstRow 3 gives offset
// 120 * 3 / 7 = 51 and about 17.1 pixels per row. firstRow is clamped to 0..span first.
bool PlayerListThumb(int32_t count, int32_t firstRow, ListThumb* thumb)
{
    if (count <= PlayerListRows) {
        *thumb = ListThumb{0, ListTrack, 0};
        return false;
    }
    int32_t length = ListTrack * PlayerListRows / count;
    int32_t span = count - PlayerListRows;
    if (firstRow < 0)
        firstRow = 0;
    if (firstRow > span)
        firstRow = span;
    *thumb = ListThumb{(ListTrack - length) * firstRow / span, length, double(ListTrack - length) / span};
    return true;
}

// The rightmost 25 pixels (the scroll column) and the edges are outside. Rows are taken as 296 / 7
// = 42 pixels high from y 306: y = 400 gives 94 / 42 = row 2.
int32_t PlayerListRowAt(int32_t x, int32_t y)
{
    if (x <= ListX || x >= ListX + ListW - 25 || y <= ListY || y >= ListY + ListH)
        return -1;
    int32_t t = (y - ListY - 4) / (ListH / PlayerListRows);
    return t >= 0 && t < PlayerListRows ? t : -1;
}

void RequestListGraphics()
{
    g_graphicsDue = true;
}

void LoadListArrows()
{
    const char* names[4] = {"listepfeilhochn.pcx", "listepfeilhochp.pcx", "listepfeilruntern.pcx",
                            "listepfeilrunterp.pcx"};
    for (int i = 0; i < 4; i++)
        LoadPictureFile(&g_arrows[i], menuFile(names[i]), ImageFormat.load());
}

// The clear repaints the whole list picture; the rows and the scroll column are drawn over it
// afterwards by DrawPlayerList.
void LoadListGraphics()
{
    LogPrintf("Lade Grafiken f\374r Liste");  // "Lade Grafiken für Liste"
    PlayerListPicture.clear(MenuColors.listColor1);
    LoadListArrows();
    g_graphicsDue = false;
    LogPrintf("  ok");
}

void LoadMenuInfoBar()
{
    LogPrintf("Lade Infobar");
    // Loaded in truecolor so text can be drawn on it before the bar is shrunk and converted.
    LoadPictureFile(&g_infoBar, menuFile("infobar.pcx"), "truecolor");
    g_infoBar.zoom2();
    LogPrintf("  ok %dx%d", g_infoBar.pxmap.width, g_infoBar.pxmap.height);
}

// Without a loaded bar or menu picture nothing is drawn; the text appears only when both the
// player's name and the level set's name are set, centred vertically in the doubled bar.
void DrawMenuInfoBar()
{
    int32_t w = g_infoBar.pxmap.width, h = g_infoBar.pxmap.height;
    if (w <= 0 || h <= 0 || MenuPicture.pxmap.width <= 0)
        return;
    vxImage bar;
    if (!bar.load("xs=%d,ys=%d,truecolor,nostdout", w, h))
        return;
    bar.put(&g_infoBar, 0, 0);
    if (PlayerName[0] && LevelSetName[0]) {
        char text[500];
        std::snprintf(text, sizeof text, "%s spielt \"%s\"", PlayerName, LevelSetName);
        bar.setFontId(vxfont_arial36());
        bar.text(15, (h - bar.fontHeight()) / 2, MenuColors.infoBarText, text);
    }
    bar.shrink2();
    // The menu picture is truecolor while it is composed, then in ImageFormat.
    if (MenuPicture.pxmap.format != vxpxmap_truecolor)
        bar.convert(ImageFormat.load());
    MenuPicture.put(&bar, InfoBarX, InfoBarY);
}

// Draws the rows, the scroll column and the info bar, then asks for two full presents.
void DrawPlayerList()
{
    if (PlayerListPicture.pxmap.width != ListW &&
        !PlayerListPicture.load("xs=%d,ys=%d,%s,nostdout", ListW, ListH, ImageFormat.load()))
        return;
    if (g_graphicsDue.load() && MenuPicturesLoaded())
        LoadListGraphics();
    for (int32_t i = 0; i < PlayerListRows; i++)
        drawRow(i);
    // The scroll column's place inside the list picture: (306, 4); the clear below covers it 286
    // pixels down.
    int32_t colX = ListUpArrowX - ListX, colY = ListUpArrowY - ListY;
    PlayerListPicture.fillRect(colX, colY, ListArrowBox, 286, MenuColors.menuBackground);
    ListThumb thumb;
    PlayerListThumb(PlayerCount, FirstVisibleRow, &thumb);
    int32_t trackTop = colY + g_arrows[0].pxmap.height;
    PlayerListPicture.fillRect(colX + 1, trackTop + thumb.offset + 1, ThumbWidth, thumb.length,
                               g_mouse.dragging ? MenuColors.listColor2 : MenuColors.listColor1);
    PlayerListPicture.put(&g_arrows[g_mouse.upHeld ? 1 : 0], colX, colY);
    PlayerListPicture.put(&g_arrows[g_mouse.downHeld ? 3 : 2], colX, ListDownArrowY - ListY);
    DrawMenuInfoBar();
    FullPresents = 2;
}

void BlitPlayerList()
{
    if (PlayerListPicture.pxmap.width > 0)
        MenuPicture.put(&PlayerListPicture, ListX, ListY);
}

void FreePlayerListPictures()
{
    PlayerListPicture.free();
    for (vxImage& a : g_arrows)
        a.free();
    g_infoBar.free();
    PlayerListLoaded = false;
    g_graphicsDue = true;
}

// Order per tick: the two arrows, then the row under the mouse, then the track; the list is
// redrawn only when something changed, including an arrow's pressed look.
void HandlePlayerListMouse()
{
    int32_t x = MouseX, y = MouseY;
    bool held = LeftHeld;
    bool changed = false;
    bool wasUp = g_mouse.upHeld, wasDown = g_mouse.downHeld;
    changed |= arrow(inArrow(x, y, ListUpArrowX, ListUpArrowY) && !g_mouse.downHeld, &g_mouse.upHeld, stepPrevious);
    changed |= arrow(inArrow(x, y, ListUpArrowX, ListDownArrowY) && !g_mouse.upHeld, &g_mouse.downHeld, stepNext);
    changed |= wasUp != g_mouse.upHeld || wasDown != g_mouse.downHeld;

    int32_t t = PlayerListRowAt(x, y);
    if (held && t >= 0) {
        int32_t before = SelectedPlayerRow();
        selectRow(t);
        changed |= before != SelectedPlayerRow();
        // Only a row holding a player asks for a start.
        if (TakeInput(LeftDoubleClick) && FirstVisibleRow.load() + t < PlayerCount.load())
            StartSelectedRequest = true;
    }

    ListThumb thumb;
    int32_t count = PlayerCount;
    // One pixel below the up arrow, as the thumb is drawn one pixel below the arrow too.
    int32_t trackTop = ListUpArrowY + g_arrows[0].pxmap.height + 1;
    int32_t trackBottom = ListDownArrowY;
    bool inColumn = x > ListUpArrowX && x < ListUpArrowX + ListArrowBox && y > trackTop && y < trackBottom;
    if (PlayerListThumb(count, FirstVisibleRow, &thumb) && inColumn) {
        int32_t top = trackTop + thumb.offset, bottom = top + thumb.length;
        // A double click beside the thumb jumps to the first or last player; clearing the flag and
        // taking the press keep it from acting again before the release.
        if (held && LeftDoubleClick.load() && !g_mouse.dragging && (y < top || y >= bottom)) {
            LeftDoubleClick = false;
            SelectOnlyPlayer(y < top ? 0 : count - 1);
            ScrollToSelection();
            LoadSelectedPlayerInfo();
            changed = true;
            g_mouse.pressTaken = true;
        } else if (held && !g_mouse.pressTaken && !g_mouse.dragging) {
            g_mouse.pressTaken = true;
            if (y < top) {
                SelectPreviousPlayer();
            } else if (y >= bottom) {
                SelectNextPlayer();
            } else {
                g_mouse.dragging = true;
                g_mouse.dragY = y;
            }
            changed = true;
        } else if (held && g_mouse.dragging) {
            // With 14 players the step is 17 pixels: a drag of 40 pixels scrolls two rows and
            // keeps 6 pending. Only the visible rows move, never the selection.
            int32_t step = int32_t(thumb.pixelsPerRow);
            if (step < 1)
                step = 1;
            while (y - g_mouse.dragY > step && FirstVisibleRow.load() < count - PlayerListRows) {
                FirstVisibleRow = FirstVisibleRow + 1;
                g_mouse.dragY += step;
                changed = true;
            }
            while (g_mouse.dragY - y > step && FirstVisibleRow.load() > 0) {
                FirstVisibleRow = FirstVisibleRow - 1;
                g_mouse.dragY -= step;
                changed = true;
            }
        }
    }
    // Releasing or leaving the column ends the drag; changed makes the thumb redraw in its normal
    // color.
    if (!held || !inColumn) {
        changed |= g_mouse.dragging;
        g_mouse.dragging = false;
    }
    if (!held)
        g_mouse.pressTaken = false;
    if (changed)
        DrawPlayerList();
}
