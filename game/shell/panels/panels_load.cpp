// Loading the panels' pictures from the game colour set.
#include "game/shell/panels/panels_internal.h"

#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/picturefile.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/random.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/options/cfgstr.h"

#include <cstdarg>
#include <cstdio>

PanelPictureSet PanelPictures;

namespace {

// The guard lasts only for this one load, so the picture is made without a colour key and stays
// opaque; the earlier flag comes back when the function returns.
void loadOpaque(vxImage* picture, const std::string& path)
{
    OpaquePictures opaque;
    LoadPanelPicture(picture, path, ImageFormat.load());
}

// "  ok %dx%d" with the first picture's size, or "  ok" without one.
void logLoaded(const vxImage& picture)
{
    if (HasPixels(picture))
        LogPrintf("  ok %dx%d", picture.pxmap.width, picture.pxmap.height);
    else
        LogPrintf("  ok");
}

// Draws a picture file of the colour set into BackBuffer at (x, y).
void drawIntoBackBuffer(const std::string& path, PanelPoint at)
{
    // The path is quoted as option text and passed through "%s", so a comma or per cent sign in a
    // folder's name is neither split into options nor read as a format.
    BackBuffer.loadAt(at.x, at.y, "%s", vxcfgstr_quote(path.c_str()).c_str());
}

} // namespace

std::string PanelFormat(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxstr_vformat(fmt, ap);
    va_end(ap);
    return text;
}

std::string ColorSetFile(const char* name)
{
    return PanelFormat("%s/%s/%s", ProgramDir, GameColorSetDir, name);
}

bool LoadPanelPicture(vxImage* picture, const std::string& path, const char* words)
{
    return LoadPictureFile(picture, path, words);
}

bool CutPicture(vxImage* target, vxImage* source, int x, int y, int w, int h)
{
    // The target loses its previous picture even when the cut then fails.
    target->free();
    if (!vxpxmap_duplicate(&target->pxmap, &source->pxmap, x, y, w, h))
        return false;
    // The picture was not made by load, so it is marked as loaded here by hand.
    target->loaded = 1;
    return true;
}

void LoadGameGraphics()
{
    LogPrintf("LoadGameGraphics");
    LogVideoMemory();
    ChdirProgramDir();
    // The back buffer is made first, at the game screen's size, because LoadBackground draws into
    // it and SaveAvatarArea and LoadGameField cut from it.
    BackBuffer.load("xs=%d,ys=%d,truecolor,bgcolor=000000,nostdout", GameScreenWidth, GameScreenHeight);
    RetracerGrace = 10000;
    LoadBackground();
    // Must follow LoadBackground, so the cut holds the background's pixels.
    SaveAvatarArea();
    LoadTimeBar();
    LoadBarChartBackground();
    RetracerGrace = 10000;
    const EditionRules& rules = CurrentEditionRules();
    // The edition's hooks may be absent; each is called only when set.
    if (rules.loadUnderscore)
        rules.loadUnderscore();
    LoadMainMenuButton();
    LoadInfoButton();
    LoadGameField();
    LoadSeparatorLine();
    RetracerGrace = 10000;
    LoadLevelIcons();
    LoadStartButton();
    RetracerGrace = 10000;
    if (rules.loadTurnMirrorTable)
        rules.loadTurnMirrorTable();
    RetracerGrace = 10000;
    LoadInfoBar();
    {
        // The conversion runs under OpaquePictures, so the converted back buffer gets no colour
        // key.
        OpaquePictures opaque;
        BackBuffer.convert(ImageFormat.load());
    }
    LogVideoMemory();
}

void RedrawGameScreen()
{
    // LoadGameGraphics makes the back buffer anew, so everything drawn before is gone; the calls
    // after it draw the animal, names, level, difficulty and progress over it again.
    LoadGameGraphics();
    ShowAnimal();
    LoadSuccessPicture();
    ShowNames(PlayerName, LevelSetName);
    ShowLevel(Level);
    ShowDifficulty(Difficulty);
    ZeigeBalkendiagrammZeitenFortschritt();
}

void LoadBackground()
{
    std::string path = ColorSetFile("background.pcx");
    LogPrintf("Lade Hintergrund %s", path.c_str());
    // Order matters: each later picture covers the one before it, the background first at (0, 0),
    // then the title and the optional second title.
    drawIntoBackBuffer(path, {0, 0});
    drawIntoBackBuffer(ColorSetFile(PanelFormat("titel%s.pcx", EditionSuffix()).c_str()), TitlePlace);
    std::string second = ColorSetFile(PanelFormat("titel%sa.pcx", EditionSuffix()).c_str());
    if (vxfile_exists(second.c_str()))
        drawIntoBackBuffer(second, SecondTitlePlace);
    drawIntoBackBuffer(ColorSetFile("infobg.pcx"), InfoBackgroundPlace);
    LogPrintf("  Hintergrund geladen %dx%d", BackBuffer.pxmap.width, BackBuffer.pxmap.height);
}

void SaveAvatarArea()
{
    const FieldRect& a = CurrentEdition().panels.animal;
    OpaquePictures opaque;
    // The animal's rectangle of the background is kept as its own picture; it is converted only
    // when the cut succeeded.
    if (CutPicture(&PanelPictures.animalArea, &BackBuffer, a.x, a.y, a.w, a.h))
        PanelPictures.animalArea.convert(ImageFormat.load());
}

void LoadSeparatorLine()
{
    if (!CurrentEdition().separatorLine)
        return;
    std::string path = ColorSetFile("trennlinie.pcx");
    LogPrintf("Lade Trennlinie");
    // When the file is missing or does not load, a line one pixel high and the field's width is
    // made with the background colour FFFFFF instead of leaving the picture empty.
    if (!vxfile_exists(path.c_str()) || !LoadPanelPicture(&SeparatorLine, path, ImageFormat.load()))
        SeparatorLine.load("xs=%d,ys=1,%s,bgcolor=FFFFFF,nostdout", CurrentEdition().field.w, ImageFormat.load());
    logLoaded(SeparatorLine);
}

void LoadTimeBar()
{
    std::string path = ColorSetFile("timebar.pcx");
    LogPrintf("Lade Zeitstrahl %s", path.c_str());
    // Load results are not checked; DrawTimeBar derives the pointer's range from both pictures'
    // widths.
    LoadPanelPicture(&PanelPictures.timeBar, path, ImageFormat.load());
    LoadPanelPicture(&PanelPictures.timePointer, ColorSetFile("timebar_t.pcx"), ImageFormat.load());
    LogPrintf("  Zeitstrahl geladen %dx%d / %dx%d", PanelPictures.timeBar.pxmap.width,
              PanelPictures.timeBar.pxmap.height, PanelPictures.timePointer.pxmap.width,
              PanelPictures.timePointer.pxmap.height);
}

void LoadBarChartBackground()
{
    LogPrintf("Lade Balkendiagramm HG");
    // Opaque, so black pixels of the bar chart are drawn too.
    loadOpaque(&PanelPictures.barChart, ColorSetFile("balkendiagramm.pcx"));
    logLoaded(PanelPictures.barChart);
}

void LoadMainMenuButton()
{
    // The order is the one DrawMainMenuButton reads: 0 normal, 1 blink frame, 2 pointer over, 3
    // pressed.
    static const char* const files[4] = {"hauptmenu.pcx", "hauptmenu2.pcx", "hauptmenu_m.pcx", "hauptmenu_p.pcx"};
    for (int i = 0; i < 4; i++) {
        std::string path = ColorSetFile(files[i]);
        LogPrintf(i == 0 ? "Lade Hauptmenuebutton: %s" : "  %s", path.c_str());
        LoadPanelPicture(&PanelPictures.mainMenu[i], path, ImageFormat.load());
    }
    logLoaded(PanelPictures.mainMenu[0]);
}

void LoadInfoButton()
{
    // The same check as DrawInfoButton, so an edition without the button loads none of its
    // pictures.
    if (!CurrentEdition().infoButton)
        return;
    // The order is drawButton's: 0 normal, 1 pointer over, 2 pressed.
    static const char* const files[3] = {"info.pcx", "info_m.pcx", "info_p.pcx"};
    for (int i = 0; i < 3; i++) {
        std::string path = ColorSetFile(files[i]);
        LogPrintf(i == 0 ? "Lade Infobutton: %s" : "  %s", path.c_str());
        LoadPanelPicture(&PanelPictures.info[i], path, ImageFormat.load());
    }
    logLoaded(PanelPictures.info[0]);
}

void LoadInfoBar()
{
    std::string path = ColorSetFile("infobalken.pcx");
    LogPrintf("Lade Infobalken: %s", path.c_str());
    LoadPanelPicture(&PanelPictures.infoBar, path, ImageFormat.load());
    logLoaded(PanelPictures.infoBar);
}

void LoadGameField()
{
    LogPrintf("Lade Spielfeld");
    const FieldRect& f = CurrentEdition().field;
    std::string path = ColorSetFile("gamefield.pcx");
    // A gamefield.pcx loads as true colour; without a readable one, the field's rectangle is cut
    // from the background already drawn in BackBuffer.
    if (!vxfile_exists(path.c_str()) || !LoadPanelPicture(&FieldBackground, path, "truecolor"))
        CutPicture(&FieldBackground, &BackBuffer, f.x, f.y, f.w, f.h);
    // FieldBuffer is cut only after FieldBackground is settled, so it comes from whichever source
    // won.
    CutPicture(&FieldBuffer, &FieldBackground, 0, 0, -1, -1);
    OpaquePictures opaque;
    // Both are converted under the guard above, so neither gets a colour key.
    FieldBackground.convert(ImageFormat.load());
    FieldBuffer.convert(ImageFormat.load());
    LogPrintf("  ok %dx%d", FieldBackground.pxmap.width, FieldBackground.pxmap.height);
}

void LoadLevelIcons()
{
    LogPrintf("Lade Stufeninfos");
    // The icons share one option text: the image format with black as the background colour.
    std::string bg = PanelFormat("%s,bgcolor=000000", ImageFormat.load());
    // Files are numbered from 1: stufe1.pcx goes into levelIcons[0], stufe12.pcx into
    // levelIcons[11].
    for (int i = 0; i < 12; i++)
        LoadPanelPicture(&PanelPictures.levelIcons[i], ColorSetFile(PanelFormat("stufe%d.pcx", i + 1).c_str()),
                         bg.c_str());
    for (int i = 0; i < 3; i++)
        LoadPanelPicture(&PanelPictures.difficultyIcons[i],
                         ColorSetFile(PanelFormat("schwierigkeit%d.pcx", i + 1).c_str()), bg.c_str());
    LogPrintf("  ok");
}

void LoadStartButton()
{
    // Indices 0 and 1 are the blink frames UpdateStartButton alternates; 2 is shown while the
    // button is held.
    static const char* const files[3] = {"startknopf1.pcx", "startknopf2.pcx", "Startknopf_gedrueckt.pcx"};
    std::string bg = PanelFormat("%s,bgcolor=000000", ImageFormat.load());
    for (int i = 0; i < 3; i++)
        LoadPanelPicture(&PanelPictures.startButton[i], ColorSetFile(files[i]), bg.c_str());
    // Called after the loads because it centres the button in the field by startButton[0]'s size.
    ResetStartButton();
    LogPrintf("  Startbutton geladen %dx%d", PanelPictures.startButton[0].pxmap.width,
              PanelPictures.startButton[0].pxmap.height);
}

void LoadSuccessPicture()
{
    // The success paths are relative, so the current folder must be the program folder.
    ChdirProgramDir();
    std::string name;
    // Up to 1000 random picks of 1..100 (vxrand() % 100 + 1); %03d turns 7 into "success007.pcx";
    // the loop stops at the first file that exists.
    for (int i = 0; i < 1000 && name.empty(); i++) {
        std::string candidate = PanelFormat("success/success%03d.pcx", vxrand() % 100 + 1);
        if (vxfile_exists(candidate.c_str()))
            name = candidate;
    }
    // When no pick existed, success001.pcx is tried anyway.
    if (name.empty())
        name = "success/success001.pcx";
    LogPrintf("Lade Erfolg: %s", name.c_str());
    LoadPanelPicture(&PanelPictures.success, name, PanelFormat("%s,bgcolor=000000", ImageFormat.load()).c_str());
    LogPrintf("  ok %dx%d", PanelPictures.success.pxmap.width, PanelPictures.success.pxmap.height);
}

void FreePanelPictures()
{
    PanelPictureSet& p = PanelPictures;
    // BackBuffer, FieldBackground, FieldBuffer and SeparatorLine are not in PanelPictures and are
    // not freed here.
    for (vxImage* one : {&p.timeBar, &p.timePointer, &p.barChart, &p.infoBar, &p.success, &p.animal, &p.effect,
                         &p.animalArea})
        one->free();
    for (vxImage& i : p.mainMenu)
        i.free();
    for (vxImage& i : p.info)
        i.free();
    for (vxImage& i : p.levelIcons)
        i.free();
    for (vxImage& i : p.difficultyIcons)
        i.free();
    for (vxImage& i : p.startButton)
        i.free();
    for (vxImage& i : p.meanDigits)
        i.free();
    for (vxImage& i : p.fastestDigits)
        i.free();
}
