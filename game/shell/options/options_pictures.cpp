// Tabs 3 and 4: the picture (animal) set and the charset, each with its preview.
#include "game/shell/options/options.h"

#include "game/shell/boxes.h"
#include "game/shell/charset/charset.h"
#include "game/shell/charset/glyphorder.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/picturefile.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/dialogs/colorchooser.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int PreviewX = 10;
constexpr int CellW = 70, CellH = 105;
constexpr int PreviewRed = 0xFF0000;
constexpr const char* ProductName = "Quorbel";
constexpr int PreviewHeight = 150;
constexpr int SecondCharsetY = 320;   // edition D2's second charset list starts here

void sayMakingPreview(int y0, int w, int h, int background)
{
    GameDialogWindow->fillRect(PreviewX, y0, w, h, background);
    GameDialogWindow->setFont("var13");
    GameDialogWindow->drawText(PreviewX + 10, y0 + 10, PreviewRed, "Erstelle Vorschau...");
    GameDialogWindow->redraw();
}

void drawAnimalPreview()
{
    int y0 = GamePage->getValue("yPreview");
    sayMakingPreview(y0, 880, 330, 0);
    GameDialogWindow->stopRefresh();
    // The stretch takes "server" pictures (it has no true-colour path): the pictures are
    // stretched into a "server" preview, which turns true colour for the window's page.
    vxImage preview;
    if (!preview.load("xs=880,ys=330,server,nostdout")) {
        GameDialogWindow->startRefresh(true);
        return;
    }
    preview.clear(0);
    for (int level = 1; level <= MaxLevel; level++)
        for (int difficulty = 1; difficulty <= 3; difficulty++) {
            int cx = 73 * (level - 1) + 2, cy = 110 * (difficulty - 1);
            vxImage picture;
            CellFit fit;
            std::string file = std::string(ProgramDir) + "/" + PictureSetDir + "/avatar-" + std::to_string(level) +
                               "-" + std::to_string(difficulty) + ".pcx";
            if (!LoadPictureFile(&picture, file, "server") ||
                !FitIntoCell(picture.pxmap.width, picture.pxmap.height, CellW, CellH, &fit))
                continue;   // a missing picture leaves its black cell
            preview.stretchPut(&picture, cx + fit.x, cy + fit.y, fit.w, fit.h, 0, 0, picture.pxmap.width,
                               picture.pxmap.height);
        }
    preview.convert("truecolor");
    GameDialogWindow->mergeImage(&preview, PreviewX, y0, 0, 0, 0, 0);
    GameDialogWindow->startRefresh(true);
}

// One charset list of tab 4: its elements, the settings slot it sets and whether its own
// set is made as small letters. Edition D2 has a second list for its small letters.
struct CharsetList {
    const char* list;
    const char* button;
    const char* preview;   // the saved y of its preview
    int slot;
    bool small;
};

int charsetLists(CharsetList out[2])
{
    const GameEdition& e = CurrentEdition();
    out[0] = {"lbZeichensatz", "btChangeColor", "yPreview", e.charsetSlot - 1, false};
    if (e.smallCharsetSlot <= 0)
        return 1;
    out[1] = {"lbZeichensatz2", "btChangeColor2", "yPreview2", e.smallCharsetSlot - 1, true};
    return 2;
}

// The first sheet of the list's charset (its own set's where the slot's flag is set) as a
// strip of the product's name in its letters on green, at (10, the list's preview y).
void drawCharsetPreview(const CharsetList& c, int height)
{
    int y0 = GamePage->getValue(c.preview);
    sayMakingPreview(y0, 600, height, 0xFFFFFF);
    vxImage sheet;
    bool loaded = UseOwnCharset[c.slot].load()
                      ? LoadPictureFile(&sheet, std::string(DataDir) + "/" + CustomCharsetFolder(c.small) + "/c1n.pcx",
                                        "truecolor")
                      : LoadPictureFile(&sheet, std::string(ProgramDir) + "/" + CharsetDir[c.slot] + "/chs01.pcx",
                                        "truecolor");
    GameDialogWindow->fillRect(PreviewX, y0, 600, height, 0xFFFFFF);
    int cw = sheet.pxmap.width / GlyphColumns, ch = sheet.pxmap.height / GlyphRows;
    if (!loaded || cw <= 0 || ch <= 0)
        return;
    int n = int(std::strlen(ProductName));
    vxImage strip;
    if (!strip.load("xs=%d,ys=%d,nostdout", n * cw + 10, std::min(ch + 10, height)))
        return;
    strip.clear(0xA2D043);
    for (int i = 0; i < n; i++) {
        int cell = GlyphOrderIndex(static_cast<unsigned char>(ProductName[i]));
        if (cell >= 0)
            strip.put(&sheet, 5 + i * cw, 5, cw, ch, (cell % GlyphColumns) * cw, (cell / GlyphColumns) * ch);
    }
    GameDialogWindow->mergeImage(&strip, PreviewX, y0, 0, 0, 0, 0);
}

// Lists the table's display names in table order and selects line selected.
void fillSetList(const char* list, const ContentSetTable& sets, int32_t selected)
{
    int32_t n = sets.count;
    for (int32_t i = 0; i < n; i++)
        GamePage->addLine(list, vxmarkup_listline(sets.rows[i].name).c_str());
    GamePage->setValue(list, selected >= 0 && selected < n ? selected : 0);
}

int32_t lineOfFolder(const ContentSetTable& sets, const char* folder)
{
    int32_t n = sets.count;
    for (int32_t i = 0; i < n; i++)
        if (std::strcmp(sets.rows[i].folder, folder) == 0)
            return i;
    return 0;
}

// The own colours of a list's letters: the background, then the letters; a cancel at
// either ends the step.
void changeColors(const CharsetList& c)
{
    CloseOptionsWindow();
    FullPresents = 4;
    vxplat_sleep_ms(250);
    FullPresents = 4;
    ShowMessageBox("Farben einstellen:\nzun\344chst die Hintergrundfarbe.");
    FullPresents = 4;
    int background = 0, glyph = 0;
    bool ok = vxchoosecolor_ok(0x008000, "Hintergrundfarbe des Zeichens", &background);
    FullPresents = 4;
    if (ok) {
        ShowMessageBox("Und jetzt die Zeichenfarbe.");
        FullPresents = 4;
        ok = vxchoosecolor_ok(0xFFFF00, "Zeichenfarbe", &glyph);
        FullPresents = 4;
    }
    if (ok) {
        std::string source = std::string(ProgramDir) + "/" + CharsetDir[c.slot];
        if (!CreateCustomCharset(source.c_str(), background, glyph, c.small))
            ShowMessageBox(("Der Zeichensatz konnte nicht erstellt werden.\n\n" + CustomCharsetProblem()).c_str());
        FullPresents = 4;
    } else {
        LogPrintf("Farbwahl abgebrochen");
    }
    ChdirProgramDir();
}

} // namespace

bool FitIntoCell(int32_t w, int32_t h, int32_t cw, int32_t ch, CellFit* fit)
{
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0)
        return false;
    int32_t fw = w, fh = h;
    if (fw > cw) {
        fh = int32_t(double(fh) * cw / fw + 0.5);
        fw = cw;
    }
    if (fh > ch) {
        fw = int32_t(double(fw) * ch / fh + 0.5);
        fh = ch;
    }
    if (fw < 1)
        fw = 1;
    if (fh < 1)
        fh = 1;
    *fit = {(cw - fw) / 2, (ch - fh) / 2, fw, fh};
    return true;
}

void BuildPicturesPage(std::string& text)
{
    text += "Jeder Spielstufe ist ein Bild zugeordnet. \n";
    // The homepage (the shipped info page) says how further sets are added: there is
    // nothing to download.
    text += "Es k\366nnen verschiedene Bildersets eingestellt werden. Auf der Homepage " + WebPageLink("liWWW_dl") +
            " steht, wie weitere Bildersets dazukommen.\n\n";
    text += "<save=y1><listbox=lbBilder,xs=300,markedlines,ys=100>\n<save=yPreview>";
}

void FillPicturesPage()
{
    fillSetList("lbBilder", PictureSets, BilderSet);
    drawAnimalPreview();
}

void HandlePicturesEvent(int code)
{
    if (!GamePage->isElementChanged(code, "lbBilder"))
        return;
    int32_t line = GamePage->getValue("lbBilder");
    if (line < 0 || line >= PictureSets.count.load())
        return;
    BilderSet = line;
    std::snprintf(PictureSetDir, sizeof PictureSetDir, "%s", PictureSets.rows[line].folder);
    BuildOptionsPage();
}

void BuildCharsetPage(std::string& text)
{
    text += "Hier wird der Zeichensatz eingestellt. Wie weitere Zeichens\344tze dazukommen, steht unter " +
            WebPageLink("liWWW_dl") + ".\n";
    text += "<b>Achtung:</b> Bei gro\337en Zeichens\344tzen k\366nnen lange W\366rter nicht dargestellt werden und sind dann "
            "ausgeblendet.\n\n";
    CharsetList lists[2];
    if (charsetLists(lists) == 1) {
        text += "<save=y1><listbox=lbZeichensatz,xs=600,markedlines,ys=100>\n<save=yPreview>";
        text += "<restore=y1><x=650><button=btChangeColor,Farben \344ndern,xs=200>";
        return;
    }
    // The large letters, then the small ones: each level of a set plays one size (its
    // "Große Zeichen" in the level editor's table), whatever the difficulty.
    // "1. große Zeichen für die Stufen, in denen "Große Zeichen" gewählt ist:"
    text += "1. gro\337e Zeichen f\374r die Stufen, in denen \"Gro\337e Zeichen\" gew\344hlt ist:\n<yinc=8>";
    text += "<save=y1><listbox=lbZeichensatz,xs=600,markedlines,ys=70>\n<save=yPreview>";
    text += "<restore=y1><x=650><button=btChangeColor,Farben \344ndern,xs=200>";
    // "2. kleine Zeichen für die übrigen Stufen:"
    text += "<y=" + std::to_string(SecondCharsetY) + ">\n2. kleine Zeichen f\374r die \374brigen Stufen:\n<yinc=8>";
    text += "<save=y2><listbox=lbZeichensatz2,xs=600,markedlines,ys=70>\n<save=yPreview2>";
    text += "<restore=y2><x=650><button=btChangeColor2,Farben \344ndern,xs=200>";
}

void FillCharsetPage()
{
    CharsetList lists[2];
    int n = charsetLists(lists);
    for (int i = 0; i < n; i++) {
        fillSetList(lists[i].list, Charsets, lineOfFolder(Charsets, CharsetDir[lists[i].slot]));
        // The first preview ends where the second list's heading begins.
        int height = PreviewHeight;
        if (i + 1 < n)
            height = std::max(0, std::min(height, SecondCharsetY - GamePage->getValue(lists[i].preview)));
        drawCharsetPreview(lists[i], height);
    }
}

bool HandleCharsetEvent(int code)
{
    CharsetList lists[2];
    int n = charsetLists(lists);
    for (int i = 0; i < n; i++) {
        const CharsetList& c = lists[i];
        if (GamePage->isElementChanged(code, c.list)) {
            int32_t line = GamePage->getValue(c.list);
            if (line < 0 || line >= Charsets.count.load())
                return true;
            UseOwnCharset[c.slot] = false;
            std::snprintf(CharsetDir[c.slot], SetDirRoom, "%s", Charsets.rows[line].folder);
            BuildOptionsPage();
            return true;
        }
        if (GamePage->isElement(code, c.button)) {
            changeColors(c);
            return OpenOptionsWindow();
        }
    }
    return true;
}
