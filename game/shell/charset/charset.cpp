// Loading the letter sheets and the game colour set; making an own character set.
#include "game/shell/charset/charset.h"

#include "game/shell/charset/glyphorder.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/fatal.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/process/process.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The smallest first sheet: one pixel per cell, so the cell size is never 0.
constexpr int MinSheetWidth = 16;
constexpr int MinSheetHeight = 4;
constexpr int FieldHeight = 501;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buf[PathRoom + 200];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// Where a load takes its sheets from: a settings slot's charset folder, or the own
// set's work folder in the data folder.
struct SheetSource {
    int slot;                 // 0..3
    const char* ownFolder;    // "typeforge-d1"
};

// The normal sheet i and its companions, in the charset folder or the own set.
std::string sheetPath(const SheetSource& from, bool own, int i, char kind)
{
    if (own)
        return format("%s/%s/c%d%c.pcx", DataDir, from.ownFolder, i, kind);
    const char* dir = CharsetDir[from.slot];
    if (kind == 'n')
        return format("%s/chs%02d.pcx", dir, i);
    return format("%s/chs%02d_%c.pcx", dir, i, kind);
}

bool loadSheet(vxImage& image, const std::string& path)
{
    if (!image.load("truecolor,load=%s", vxcfgstr_quote(path.c_str()).c_str()))
        return false;
    if (!SheetToIndexed(image) && *ImageFormat.load())
        image.convert(ImageFormat.load());
    return true;
}

// A sheet that is there but does not load is logged, freed and not marked as present.
bool loadChecked(vxImage& image, const std::string& path)
{
    if (loadSheet(image, path))
        return true;
    LogPrintf("  nicht lesbar: %s", path.c_str());
    image.free();
    return false;
}

void loadCompanion(vxImage* images, std::atomic<bool>* present, int count, const std::string& path)
{
    if (!vxfile_exists(path.c_str()))
        return;
    LogPrintf("  Lade %s", path.c_str());
    if (!loadChecked(images[count], path))
        return;
    present[count] = true;
    LogPrintf("  [%d] -> %s", count, path.c_str());
}

bool usableFirstSheet(const vxImage& sheet)
{
    return sheet.pxmap.width >= MinSheetWidth && sheet.pxmap.height >= MinSheetHeight;
}

// An own set's sheet as the generator saves it: 16 x 4 cells, none more than twice as
// high as wide. The generator renders 16 x 14 cells and cuts them to 16 x 4; a sheet
// left uncut (by an older generator that was killed before its cut) would give cells
// three and a half times as high and draw every word as a stack of wrong glyphs.
bool cutLayout(const vxImage& sheet)
{
    int w = sheet.pxmap.width, h = sheet.pxmap.height;
    return usableFirstSheet(sheet) && w % GlyphColumns == 0 && h % GlyphRows == 0 &&
           h / GlyphRows <= 2 * (w / GlyphColumns);
}

// Loads the sheets 1 to 4 as long as they exist and load; false when the first one is
// missing, cannot be read or is smaller than 16 x 4.
bool loadSheets(const SheetSource& from, bool own)
{
    int count = 0;
    for (int i = 1; i <= 4; i++) {
        std::string path = sheetPath(from, own, i, 'n');
        if (!vxfile_exists(path.c_str()))
            break;
        LogPrintf("  Lade %s", path.c_str());
        bool loaded = i == 1 ? loadSheet(GlyphSheets[count], path) : loadChecked(GlyphSheets[count], path);
        if (i == 1 && (!loaded || !usableFirstSheet(GlyphSheets[0])))
            return false;
        if (i == 1 && own && !cutLayout(GlyphSheets[0])) {
            LogPrintf("  %s ist kein Zeichenblatt aus 16 x 4 Zeichen (%d x %d)", path.c_str(),
                      GlyphSheets[0].pxmap.width, GlyphSheets[0].pxmap.height);
            return false;
        }
        if (!loaded)
            break;   // the sheets after it would take its place
        LogPrintf("  [%d] -> %s", count, path.c_str());
        HasGlyphSheet[count] = true;
        loadCompanion(GlyphSheetsHover, HasGlyphSheetHover, count, sheetPath(from, own, i, 'm'));
        loadCompanion(GlyphSheetsPressed, HasGlyphSheetPressed, count, sheetPath(from, own, i, 'p'));
        count++;
        GlyphSheetCount = count;
    }
    return count > 0;
}

void clearSheetFlags()
{
    GlyphSheetCount = 0;
    for (int i = 0; i < MaxGlyphSheets; i++) {
        HasGlyphSheet[i] = false;
        HasGlyphSheetHover[i] = false;
        HasGlyphSheetPressed[i] = false;
    }
}

} // namespace

bool SheetToIndexed(vxImage& sheet)
{
    vxpxmap* pm = &sheet.pxmap;
    if (pm->format != vxpxmap_truecolor || !pm->pixels || !pm->palette || vxpxmap_countcolors(pm) > 255)
        return false;
    vxpxmap_truecolortopal8(pm, 0);
    if (pm->format != vxpxmap_palette)
        return false;
    pm->palette[vxpxmap_transparent] = 0;
    return true;
}

int SheetColour(vxImage& sheet, int x, int y)
{
    int v = sheet.getPixel(x, y);
    if (v < 0 || sheet.pxmap.format != vxpxmap_palette || !sheet.pxmap.palette)
        return v;
    return int(sheet.pxmap.palette[v]);
}

std::string CustomCharsetFolder(bool small)
{
    return format("typeforge%s%s", EditionSuffix(), small && CurrentEdition().smallCharsetSlot ? "a" : "");
}

void LoadCharset()
{
    std::string own = format("typeforge%s", EditionSuffix());
    LoadCharsetOf(CurrentEdition().charsetSlot - 1, own.c_str());
}

bool CharsetCellSize(int slot, const char* ownFolder, int* w, int* h)
{
    if (slot < 0 || slot >= CharsetSlots)
        return false;
    const SheetSource from{slot, ownFolder};
    for (bool own : {true, false}) {
        if (own && !UseOwnCharset[slot])
            continue;
        std::string path = sheetPath(from, own, 1, 'n');
        if (!own)
            path = std::string(ProgramDir) + "/" + path;   // the charset folder lies in the program folder
        int sw = 0, sh = 0;
        if (vxpxmap_pcxsize(path.c_str(), &sw, &sh) && sw >= MinSheetWidth && sh >= MinSheetHeight) {
            *w = sw / 16;
            *h = sh / 4;
            return true;
        }
    }
    return false;
}

void LoadCharsetOf(int slot, const char* ownFolder)
{
    const SheetSource from{slot, ownFolder};
    LogPrintf("Lade Zeichensatz");
    LogVideoMemory();
    clearSheetFlags();
    ChdirProgramDir();
    bool own = UseOwnCharset[slot];
    if (!loadSheets(from, own)) {
        std::string first = sheetPath(from, own, 1, 'n');
        if (!own)
            FatalError("Zeichensatz nicht lesbar: %s", first.c_str());
        // The own set has no usable first sheet: back to the charset folder, and the
        // choice is saved so with the settings.
        UseOwnCharset[slot] = false;
        own = false;
        LogPrintf("  %s existiert nicht, korrigiere", first.c_str());
        clearSheetFlags();
        if (!loadSheets(from, false))
            FatalError("Zeichensatz nicht lesbar: %s", sheetPath(from, false, 1, 'n').c_str());
    }
    if (own) {
        ChdirDataDir();
        LogPrintf("  c1w.pcx");
        loadSheet(WrongSheet, format("%s/c1w.pcx", ownFolder));
        LogPrintf("  c1r.pcx");
        loadSheet(RightSheet, format("%s/c1r.pcx", ownFolder));
    } else {
        LogPrintf("  wrong.pcx");
        loadSheet(WrongSheet, format("%s/wrong.pcx", CharsetDir[slot]));
        LogPrintf("  right.pcx");
        loadSheet(RightSheet, format("%s/right.pcx", CharsetDir[slot]));
    }
    chs_xs = GlyphSheets[0].pxmap.width / 16;
    chs_ys = GlyphSheets[0].pxmap.height / 4;
    LogPrintf("  chs_xs=%d chs_ys=%d", chs_xs.load(), chs_ys.load());
    LogVideoMemory();
    LogPrintf("  ok");
}

void ReloadCharsetCallback()
{
    LogVideoMemory();
    MenuPicture.free();
    LoadCharset();
    for (vxImage& o : OrientationImages)
        o.load("xs=%d,ys=%d,%s", chs_xs.load(), chs_ys.load(), ImageFormat.load());
    MaxWallRows = (FieldHeight / chs_ys) * 3 / 4;
}

void FreeGlyphSheets()
{
    for (int i = 0; i < MaxGlyphSheets; i++) {
        GlyphSheets[i].free();
        GlyphSheetsHover[i].free();
        GlyphSheetsPressed[i].free();
    }
    clearSheetFlags();
    WrongSheet.free();
    RightSheet.free();
}

void LoadColorSettings()
{
    static std::atomic<int32_t>* const colours[9] = {&wortpermanentcolor, &MeanTimeColor,     &FastestTimeColor,
                                                     &farbename,          &farbedatei,        &bargraph_mcol,
                                                     &bargraph_mcol2,     &bargraph_glinecol, &tierrandfarbe};
    static const char* const names[9] = {"wortpermanentcolor", "mittlere Zeit", "schnellste Zeit",
                                          "farbename",          "farbedatei",    "bargraph_mcol",
                                          "bargraph_mcol2",     "bargraph_glinecol", "tierrandfarbe"};
    ChdirProgramDir();
    std::string path = format("%s/_settings.txt", GameColorSetDir);
    LogPrintf("Lade Farbeinstellungen %s", path.c_str());
    std::FILE* f = vxfile_open(path.c_str(), "rb");
    if (!f) {
        LogPrintf("  Fehler!!");
        return;
    }
    char line[100];
    for (int i = 0; i < 9 && std::fgets(line, sizeof line, f); i++) {
        // A longer line goes on into the next read, as the line buffer is 100 bytes.
        unsigned value;
        if (std::sscanf(line, "%x", &value) == 1)
            colours[i]->store((int32_t)value);
        LogPrintf("  %s=%06X", names[i], (unsigned)colours[i]->load());
    }
    std::fclose(f);
    LogPrintf("  ok");
}

namespace {

// An own set is made in "typeforge-d1.tmp-XXXXXX" beside its work folder and takes the
// work folder's place only once it is whole. One untouched for an hour is what a killed
// program left behind.
constexpr const char* MakingMark = ".tmp-";
constexpr time_t LeftoverMakingAge = 3600;
// Where the file system cannot exchange two folders in one step, the old set waits in
// "typeforge-d1.swap-XXXXXX" while the new one moves in; a start that finds it without
// its work folder puts it back.
constexpr const char* SwapMark = ".swap-";

std::string g_charsetProblem;
void (*g_swapStep)(int) = nullptr;

void swapStep(int step)
{
    if (g_swapStep)
        g_swapStep(step);
}

std::string plat(const std::string& name)
{
    return vxplat_cp1252_to_utf8(name.c_str());
}

// The folders in data (platform name) whose names begin with prefix, and their ages.
std::vector<std::pair<std::string, time_t>> markedFolders(const std::string& data, const std::string& prefix)
{
    std::vector<std::pair<std::string, time_t>> found;
    DIR* d = opendir(data.c_str());
    if (!d)
        return found;
    while (struct dirent* e = readdir(d)) {
        struct stat st;
        std::string path = data + "/" + e->d_name;
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0 && lstat(path.c_str(), &st) == 0 &&
            S_ISDIR(st.st_mode))
            found.push_back({path, st.st_mtime});
    }
    closedir(d);
    return found;
}

void removeLeftoverMakings(const std::string& data, const std::string& folder)
{
    time_t now = time(nullptr);
    for (const auto& [path, changed] : markedFolders(data, folder + MakingMark))
        if (changed < now - LeftoverMakingAge && RemoveSetFolder(path))
            LogPrintf("  Rest entfernt: %s", vxplat_utf8_to_cp1252(path.c_str()).c_str());
}

// A swap that a kill cut off (platform names): the old set back in the work folder's
// place when that is empty, else (the new one took it) the old one removed.
void restoreSwapped(const std::string& data, const std::string& folder)
{
    std::string work = data + "/" + folder;
    for (const auto& [path, changed] : markedFolders(data, folder + SwapMark)) {
        (void)changed;
        struct stat st;
        if (lstat(work.c_str(), &st) != 0 && errno == ENOENT && rename(path.c_str(), work.c_str()) == 0)
            LogPrintf("  Zeichensatz wiederhergestellt: %s", vxplat_utf8_to_cp1252(work.c_str()).c_str());
        else if (RemoveSetFolder(path))
            LogPrintf("  Rest entfernt: %s", vxplat_utf8_to_cp1252(path.c_str()).c_str());
    }
}

// The made set in the work folder's place (platform names): exchanged in one step where
// the file system can. Elsewhere (network shares, FUSE mounts) the old set is moved
// aside under its own mark first and put back when the new one cannot follow; a kill in
// between leaves it for the next start to put back. The old set goes once the new one is
// there.
bool putInPlace(const std::string& made, const std::string& work)
{
    swapStep(0);
    if (renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, work.c_str(), RENAME_EXCHANGE) == 0) {
        swapStep(1);
        RemoveSetFolder(made);   // the old set now
        swapStep(3);
        return true;
    }
    struct stat st;
    if (lstat(work.c_str(), &st) != 0 && errno == ENOENT)
        return rename(made.c_str(), work.c_str()) == 0;   // the first own set
    std::string aside = MakeRandomFolder(work + SwapMark);
    if (aside.empty() || rename(work.c_str(), aside.c_str()) != 0) {
        int error = errno;
        if (!aside.empty())
            rmdir(aside.c_str());
        errno = error;
        return false;
    }
    swapStep(1);
    if (rename(made.c_str(), work.c_str()) != 0) {
        int error = errno;
        rename(aside.c_str(), work.c_str());
        errno = error;
        return false;
    }
    swapStep(2);
    RemoveSetFolder(aside);
    swapStep(3);
    return true;
}

// The generator's causes: its lines that begin "Fehler: ", without that.
std::string generatorCauses(const std::string& output)
{
    static const char prefix[] = "Fehler: ";
    std::string causes;
    std::string text = vxplat_childtext_to_cp1252(output, nullptr);
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, sizeof prefix - 1, prefix) == 0) {
            LogPrintf("  %s", line.c_str());
            causes += (causes.empty() ? "" : "\n") + line.substr(sizeof prefix - 1);
        }
        at = end + 1;
    }
    return causes;
}

bool failMaking(const std::string& made, const std::string& cause)
{
    if (!made.empty())
        RemoveSetFolder(made);
    g_charsetProblem = cause;
    ChdirDataDir();
    return false;
}

} // namespace

bool CreateCustomCharset(const char* source, int background, int glyph, bool small)
{
    LogPrintf("Erzeuge Zeichensatz, Quelle=%s", source);
    g_charsetProblem.clear();
    std::string folder = CustomCharsetFolder(small);
    int slot = (small && CurrentEdition().smallCharsetSlot ? CurrentEdition().smallCharsetSlot
                                                            : CurrentEdition().charsetSlot) - 1;
    ChdirDataDir();
    std::string work = std::string(DataDir) + "/" + folder;
    restoreSwapped(plat(DataDir), plat(folder));
    removeLeftoverMakings(plat(DataDir), plat(folder));
    // The old set and the choice of it stay until the new one is whole.
    std::string madePlat = MakeRandomFolder(plat(work + MakingMark));
    if (madePlat.empty()) {
        LogPrintf("  Arbeitsordner kann nicht angelegt werden: %s", work.c_str());
        return failMaking("", "Der Ordner " + work + MakingMark + "... kann nicht angelegt werden.");
    }
    std::string made = vxplat_utf8_to_cp1252(madePlat.c_str());

    std::string script = made + "/script.txt";
    std::FILE* out = vxfile_open(script.c_str(), "wb");
    if (!out) {
        LogPrintf("  %s kann nicht geschrieben werden", script.c_str());
        return failMaking(madePlat, script + " kann nicht geschrieben werden.");
    }
    std::fprintf(out, "hgfarbe=(%d,%d,%d)\r\n", (background >> 16) & 0xFF, (background >> 8) & 0xFF,
                 background & 0xFF);
    std::fprintf(out, "zeichenfarbe=(%d,%d,%d)\r\n", (glyph >> 16) & 0xFF, (glyph >> 8) & 0xFF, glyph & 0xFF);
    ChdirProgramDir();
    std::string sourceScript = format("%s/script.txt", source);
    if (std::FILE* in = vxfile_open(sourceScript.c_str(), "rb")) {
        std::string text;
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
            text.append(chunk, n);
        std::fclose(in);
        std::fwrite(text.data(), 1, text.size(), out);
    } else {
        // Without a script of the set the generator renders with its own defaults.
        LogPrintf("  %s fehlt", sourceScript.c_str());
    }
    bool written = std::fclose(out) == 0;
    std::string mask = format("%s/verstuemmelt.pcx", source);
    vxfile_copytodir(mask.c_str(), made.c_str());
    if (!written) {
        LogPrintf("  %s kann nicht geschrieben werden", script.c_str());
        return failMaking(madePlat, script + " kann nicht geschrieben werden.");
    }

    // The generator by its argument vector: no name is ever read by a shell.
    vxdir_setcurrent(made.c_str());
    std::string output;
    int code = vxrunwait({std::string(ProgramDir) + "/typeforge"}, &output, vxrunoutput_max);
    if (code != 0) {
        LogPrintf("  typeforge endete mit %d", code);
        std::string causes = generatorCauses(output);
        if (causes.empty())
            causes = code == -1 ? "Das Programm typeforge kann nicht gestartet werden: " + std::string(ProgramDir) +
                                      "/typeforge"
                                : format("Das Programm typeforge endete mit %d.", code);
        return failMaking(madePlat, causes);
    }
    vxImage first;
    std::string firstSheet = made + "/c1n.pcx";
    if (!vxfile_exists(firstSheet.c_str()) || !loadSheet(first, firstSheet) || !cutLayout(first)) {
        LogPrintf("  c1n.pcx fehlt");
        return failMaking(madePlat, "Das Zeichenblatt c1n.pcx wurde nicht erstellt.");
    }
    if (!putInPlace(madePlat, plat(work))) {
        LogPrintf("  %s kann nicht ersetzt werden (%s)", work.c_str(), std::strerror(errno));
        return failMaking(madePlat, "Der Ordner " + work + " kann nicht ersetzt werden.");
    }
    UseOwnCharset[slot] = true;
    vxdir_setcurrent(work.c_str());
    LogPrintf("  ok");
    return true;
}

std::string CustomCharsetProblem()
{
    return g_charsetProblem;
}

void RestoreCustomCharsetsIn(const char* dataFolder)
{
    restoreSwapped(plat(dataFolder), plat(CustomCharsetFolder(false)));
    if (CurrentEdition().smallCharsetSlot)
        restoreSwapped(plat(dataFolder), plat(CustomCharsetFolder(true)));
}

void RestoreCustomCharsets()
{
    ChdirDataDir();
    RestoreCustomCharsetsIn(DataDir);
}

void SetCharsetSwapTestHook(void (*step)(int))
{
    g_swapStep = step;
}
