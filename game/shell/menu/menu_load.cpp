// Building the menu picture: colours, background, title, rotor, arrow, buttons, the
// level pictures; its rebuild after a game and its unloading before one.
#include "game/shell/menu/menu.h"

#include "game/shell/folders.h"
#include "game/shell/frames/buttons.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/picturefile.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/font/font.h"

#include <cstdio>
#include <string>

// Builds the menu picture from the colour set's files in ProgramDir/MenuColorSetDir and keeps the
// frames that the timer thread draws onto it. LoadMenu makes the first build: a black truecolor
// picture with the background, the colours and name font, the title, a still curtain, the rotor,
// the arrow, the six buttons, the info bar, the player list, the animal and the level pictures. It
// then converts the picture to ImageFormat with drawing paused. ReloadMenu rebuilds after a game,
// loading the buttons again under their stored names; UnloadMenu frees what a game does not need
// once two timer ticks have passed, and FreeMenuPictures frees the rotor and the list's pictures
// too.
MenuColorValues MenuColors;
MenuButton MenuButtons[MaxMenuButtons];
std::atomic<int32_t> MenuButtonCount{0};

namespace {

// Frame counts; the files are numbered from 1: r1.pcx to r60.pcx, pfeil-1.pcx to pfeil-22.pcx.
constexpr int RotorPictures = 60;
constexpr int ArrowPictures = 22;
constexpr int32_t RotorX = 892, RotorY = 42, ArrowX = 47, ArrowY = 245;
constexpr int32_t LevelX = 225, LevelY = 565, DifficultyX = 250, DifficultyY = 615;

struct ButtonPlace {
    const char* name;
    int32_t x, y;
};
// LoadMenu loads these in order into slots 0 to 5, so the order must match MenuButtonIndex: ende
// is ButtonEnd, laden ButtonStart, loeschen ButtonDelete.
constexpr ButtonPlace ButtonPlaces[] = {{"ende", 47, 473},     {"quorbel-hp", 47, 391}, {"optionen", 47, 310},
                                        {"name-neu", 620, 245}, {"laden", 620, 616},     {"loeschen", 797, 616}};

vxImage g_rotor[RotorPictures];
vxImage g_arrows[ArrowPictures];
vxImage g_levels[MaxLevel];
vxImage g_difficulties[3];
// g_arrowsShown lets DrawArrows draw; both flags are cleared before the pictures are freed.
std::atomic<bool> g_arrowsShown{false};
std::atomic<bool> g_picturesLoaded{false};

std::string menuFile(const char* name)
{
    return std::string(ProgramDir) + "/" + MenuColorSetDir + "/" + name;
}

void loadPicture(vxImage* picture, const std::string& path)
{
    LoadPictureFile(picture, path, ImageFormat.load());
}

// The picture file put onto the menu picture at (x, y); false when it did not load.
bool putFile(const std::string& path, int32_t x, int32_t y)
{
    // Loaded as truecolor and converted only once the menu picture itself is no longer truecolor,
    // as after LoadMenu's convert, when CheckTitleGag puts a new title.
    vxImage picture;
    if (!LoadPictureFile(&picture, path, "truecolor")) {
        LogPrintf("  %s nicht geladen", path.c_str());
        return false;
    }
    if (MenuPicture.pxmap.format != vxpxmap_truecolor)
        picture.convert(ImageFormat.load());
    MenuPicture.put(&picture, x, y);
    return true;
}

// A black picture of the game screen's size; a missing background leaves it black, and the result
// tells only whether the picture was made.
bool newMenuPicture()
{
    bool made = MenuPicture.load("xs=%d,ys=%d,truecolor,bgcolor=000000,nostdout", GameScreenWidth, GameScreenHeight);
    LogPrintf("Lade Hintergrund");
    putFile(menuFile("background.pcx"), 0, 0);
    LogPrintf("  ok");
    return made;
}

// The pictures a game does not need (the rotor and the list stay).
void freeGamePictures()
{
    FreeAvatarPictures();
    for (vxImage& p : g_arrows)
        p.free();
    for (vxImage& p : g_levels)
        p.free();
    for (vxImage& p : g_difficulties)
        p.free();
    FreeMenuButtons();
}

} // namespace

// The first rotor and arrow frames give the size for all frames.
void AddMenuDrawRects()
{
    AddDrawRect(RotorX, RotorY, g_rotor[0].pxmap.width, g_rotor[0].pxmap.height);
    AddDrawRect(ArrowX, ArrowY, g_arrows[0].pxmap.width, g_arrows[0].pxmap.height);
    AddMenuButtonDrawRects();
}

// The seven lines are read in the fixed order of lines. sscanf's %x takes "0xFF8000" or "FF8000"
// alike, and the mask keeps 24 bits ("1FF8000" gives FF8000). A line that does not parse keeps the
// old value, and the end of the file stops early.
bool ReadMenuColorSettings(const char* path)
{
    FILE* f = std::fopen(vxpath_resolve(path).c_str(), "rb");
    if (!f)
        return false;
    LogPrintf("Lade %s", path);
    struct Line {
        std::atomic<int32_t>* value;
        const char* log;
    };
    const Line lines[] = {{&MenuColors.infoBarText, "  infobar_textcolor=%06X"},
                          {&MenuColors.listColor1, "  Listenfarbe1=%06X"},
                          {&MenuColors.listColor2, "  Listenfarbe2=%06X"},
                          {&MenuColors.menuBackground, "  MenuBGColor=%06X"},
                          {&MenuColors.highlightBackground, "  ListeHighlightBG=%06X"},
                          {&MenuColors.highlightText, "  ListeHighlightText=%06X"},
                          {&MenuColors.lowlightText, "  ListeLowlightText=%06X"}};
    char text[100];
    for (const Line& line : lines) {
        unsigned value = 0;
        if (!std::fgets(text, sizeof text, f))
            break;
        if (std::sscanf(text, "%x", &value) == 1)
            *line.value = int32_t(value & 0xFFFFFF);
        LogPrintf(line.log, unsigned(line.value->load()));
    }
    std::fclose(f);
    LogPrintf("  ok");
    return true;
}

bool MenuPicturesLoaded()
{
    return g_picturesLoaded.load();
}

void LoadTitleGraphics()
{
    std::string title = menuFile(("ueberschrift" + std::string(EditionSuffix()) + ".pcx").c_str());
    LogPrintf("Lade %s", title.c_str());
    putFile(title, 32, 25);
    std::string line2 = menuFile(("ueberschrift2" + std::string(EditionSuffix()) + ".pcx").c_str());
    std::string gag = menuFile(("ueberschrift2" + std::string(EditionSuffix()) + "a.pcx").c_str());
    // The title's second line shows its "a" variant, where that file exists, until TitleGagSolved
    // is set.
    putFile(TitleGagSolved.load() == 0 && vxfile_exists(gag.c_str()) ? gag : line2, 47, 120);
    LogPrintf("  ok");
}

void LoadRotor()
{
    LogPrintf("Lade Rotor");
    for (int i = 0; i < RotorPictures; i++)
        loadPicture(&g_rotor[i], menuFile(("r" + std::to_string(i + 1) + ".pcx").c_str()));
    LogPrintf("  ok %dx%d", g_rotor[RotorPictures - 1].pxmap.width, g_rotor[RotorPictures - 1].pxmap.height);
}

void DrawRotor()
{
    int32_t frame = RotorFrame;
    if (frame >= 0 && frame < RotorPictures)
        MenuPicture.put(&g_rotor[frame], RotorX, RotorY);
}

// One frame per call while the countdown lasts, wrapping at 60: a countdown of 120 turns the rotor
// twice round and stops it on the frame it started from.
void StepRotor()
{
    if (RotorCountdown.load() != 0) {
        RotorFrame = (RotorFrame.load() + 1) % RotorPictures;
        RotorCountdown = RotorCountdown.load() - 1;
    }
}

void LoadArrows()
{
    LogPrintf("Lade Pfeile");
    for (int i = 0; i < ArrowPictures; i++)
        loadPicture(&g_arrows[i], menuFile(("pfeil-" + std::to_string(i + 1) + ".pcx").c_str()));
    g_arrowsShown = true;
}

// The arrow moves on every third call, so its 22 frames take 66 calls; the divider persists across
// calls.
void StepArrows()
{
    static std::atomic<int32_t> divider{0};
    int32_t d = divider.load() + 1;
    if (d >= 3) {
        d = 0;
        ArrowFrame = (ArrowFrame.load() + 1) % ArrowPictures;
    }
    divider = d;
}

void DrawArrows()
{
    int32_t frame = ArrowFrame;
    if (g_arrowsShown.load() && frame >= 0 && frame < ArrowPictures)
        MenuPicture.put(&g_arrows[frame], ArrowX, ArrowY);
}

// Appends at MenuButtonCount and raises the count only once the slot is filled. Files name-1 to
// name-3 are the normal, hover and pressed pictures, and the normal one sets the size. The name is
// cut to 52 characters, and an eleventh button is refused.
bool LoadMenuButton(const char* name, int32_t x, int32_t y)
{
    int32_t n = MenuButtonCount;
    if (n >= MaxMenuButtons)
        return false;
    LogPrintf("Lade Button \"%s\"", name);
    MenuButton& b = MenuButtons[n];
    std::snprintf(b.name, sizeof b.name, "%s", name);
    for (int i = 0; i < 3; i++)
        loadPicture(&b.pictures[i], menuFile((std::string(name) + "-" + std::to_string(i + 1) + ".pcx").c_str()));
    b.x = x;
    b.y = y;
    b.xs = b.pictures[0].pxmap.width;
    b.ys = b.pictures[0].pxmap.height;
    b.hover = b.pressed = b.clicked = false;
    MenuButtonCount = n + 1;
    LogPrintf("  ok");
    return true;
}

// Positions, sizes and names stay from LoadMenu; only the pictures are loaded again.
void ReloadMenuButtons()
{
    int32_t n = MenuButtonCount;
    for (int32_t k = 0; k < n; k++)
        for (int i = 0; i < 3; i++)
            loadPicture(&MenuButtons[k].pictures[i],
                        menuFile((std::string(MenuButtons[k].name) + "-" + std::to_string(i + 1) + ".pcx").c_str()));
}

// Frees every slot's pictures but keeps the count, names and places for ReloadMenuButtons.
void FreeMenuButtons()
{
    for (MenuButton& b : MenuButtons)
        for (vxImage& p : b.pictures)
            p.free();
}

void AddMenuButtonDrawRects()
{
    int32_t n = MenuButtonCount;
    for (int32_t k = 0; k < n; k++)
        AddDrawRect(MenuButtons[k].x, MenuButtons[k].y, MenuButtons[k].xs, MenuButtons[k].ys);
}

void LoadLevelInfoGraphics()
{
    LogPrintf("Lade Stufeninfo");
    for (int i = 0; i < MaxLevel; i++)
        loadPicture(&g_levels[i], menuFile(("stufe-" + std::to_string(i + 1) + ".pcx").c_str()));
    for (int i = 0; i < 3; i++)
        loadPicture(&g_difficulties[i], menuFile(("lms-" + std::to_string(i + 1) + ".pcx").c_str()));
    LogPrintf("  ok %dx%d   %dx%d", g_levels[0].pxmap.width, g_levels[0].pxmap.height, g_difficulties[0].pxmap.width,
              g_difficulties[0].pxmap.height);
}

// Level and Difficulty count from 1; out of range nothing is put.
void DrawLevelInfo()
{
    int32_t level = Level, difficulty = Difficulty;
    if (level >= 1 && level <= MaxLevel)
        MenuPicture.put(&g_levels[level - 1], LevelX, LevelY);
    if (difficulty >= 1 && difficulty <= 3)
        MenuPicture.put(&g_difficulties[difficulty - 1], DifficultyX, DifficultyY);
}

void LoadMenu()
{
    LogPrintf("Lade Menu");
    ChdirProgramDir();
    newMenuPicture();
    ForgetAvatarBackground();
    RequestListGraphics();
    ReadMenuColorSettings(menuFile("_settings.txt").c_str());
    std::string font = menuFile("namefont.fnt");
    LogPrintf("Lade Menu-Zeichensatz %s", font.c_str());
    int32_t id = vxfile_exists(font.c_str()) ? vxfont_loadfile(font.c_str()) : 0;
    MenuNameFont = id > 0 ? id : 0;
    LogPrintf("  menunamefontidx=%d", MenuNameFont.load());
    LoadTitleGraphics();

    // The curtain shows the menu picture and stands still (speed 0) while the menu is built; it
    // starts moving at speed -8 once the picture is converted.
    CurtainPos = GameScreenWidth / 2;
    CurtainSpeed = 0;
    CurtainNextPicture = &MenuPicture;
    ScreenPicture = &MenuPicture;
    CurtainRunning = true;
    PauseDrawing = false;

    LoadRotor();
    // The rotor turns through the build and is set to 120 steps, two turns, at its end.
    RotorCountdown = 6000;
    LoadArrows();
    // Starting from zero puts the six buttons in slots 0 to 5.
    MenuButtonCount = 0;
    for (const ButtonPlace& b : ButtonPlaces)
        LoadMenuButton(b.name, b.x, b.y);
    g_picturesLoaded = true;
    LoadMenuInfoBar();
    LoadPlayerList();
    ChdirProgramDir();
    LoadAvatarPicture(false);
    LoadLevelInfoGraphics();

    // The dirty rectangles are replaced by the rotor's, the arrow's and the buttons'.
    DelDrawRects();
    AddMenuDrawRects();
    // The closed curtain may be presenting the picture: it is converted while the
    // timer thread stays away from it.
    PauseDrawing = true;
    WaitTimerTicks();
    MenuPicture.convert(ImageFormat.load());
    BlitPlayerList();
    PauseDrawing = false;
    RetracerGrace = 1000;
    CurtainSpeed = -8;
    RotorCountdown = 120;
    DropActedInput();
    MenuRunning = true;
}

void ReloadMenu()
{
    LogPrintf("Menu neu laden, MenuRunning=%d", MenuRunning.load() ? 1 : 0);
    LogVideoMemory();
    ChdirProgramDir();
    // Everything is rebuilt with drawing paused after a timer tick; the buttons keep their slots,
    // and the rotor runs 50 steps.
    PauseDrawing = true;
    WaitTimerTicks();
    newMenuPicture();
    ForgetAvatarBackground();
    LoadTitleGraphics();
    LoadRotor();
    RotorCountdown = 50;
    LoadArrows();
    LoadLevelInfoGraphics();
    LoadListArrows();
    ReloadMenuButtons();
    g_picturesLoaded = true;
    LoadAvatarPicture(false);
    DrawPlayerList();
    MenuPicture.convert(ImageFormat.load());
    BlitPlayerList();
    PauseDrawing = false;
    LogVideoMemory();
    LogPrintf("  ok");
}

void UnloadMenu()
{
    LogPrintf("UnloadMenu");
    LogVideoMemory();
    // The flags go first and two timer ticks pass before the pictures are freed, so the timer
    // thread's draws are past them; the next animal load saves the background again.
    g_arrowsShown = false;
    g_picturesLoaded = false;
    ForgetAvatarBackground();
    WaitTimerTicks();
    WaitTimerTicks();
    freeGamePictures();
    LogVideoMemory();
    LogPrintf("  ok");
}

// Frees the rotor and the list's pictures as well, which UnloadMenu keeps.
void FreeMenuPictures()
{
    g_picturesLoaded = false;
    g_arrowsShown = false;
    for (vxImage& p : g_rotor)
        p.free();
    freeGamePictures();
    FreePlayerListPictures();
}
