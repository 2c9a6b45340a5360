// The falling letter's glyph: the turn-and-mirror table, the eight orientations, the
// cells' border and the underscore.
#include "game/d1/fall.h"

#include "game/d1/common/glyphs.h"
#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/fatal.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"
#include "vexa/core/options/cfgstr.h"

#include <cstring>
#include <string>

char DrehSpiegelTab[DrehSpiegelRows][8];

namespace {

constexpr int FormColumns = 7;
constexpr size_t LineLimit = 998;   // a line is read in pieces of at most 998 bytes

// The character set folder of the edition's slot in the program folder.
std::string charsetFolder()
{
    int slot = CurrentEdition().charsetSlot - 1;
    return std::string(ProgramDir) + "/" + CharsetDir[slot];
}

// A row from one line (without its end): the forms at columns 2, 4 ... 14; "-", a blank
// or a column past the line's end is no form. False when no form is set.
bool parseRow(const char* line, size_t length, char* row)
{
    bool any = false;
    row[0] = line[0];
    for (int k = 1; k <= FormColumns; k++) {
        size_t column = size_t(2 * k);
        char c = column < length ? line[column] : '-';
        if (c == '-' || c == ' ' || c == '\0')
            c = ' ';
        else
            any = true;
        row[k] = c;
    }
    return any;
}

} // namespace

int ParseDrehSpiegelTab(const char* bytes, size_t size)
{
    std::memset(DrehSpiegelTab, ' ', sizeof DrehSpiegelTab);
    int rows = 0;
    size_t at = 0;
    while (at < size && rows < DrehSpiegelRows) {
        size_t end = at;
        while (end < size && end - at < LineLimit && bytes[end] != '\n')
            end++;
        size_t next = end < size && bytes[end] == '\n' ? end + 1 : end;
        size_t length = end - at;
        while (length > 0 && (bytes[at + length - 1] == '\r'))
            length--;
        char row[8];
        if (length > 0 && bytes[at] != '\0' && parseRow(bytes + at, length, row))
            std::memcpy(DrehSpiegelTab[rows++], row, sizeof row);
        at = next;
    }
    return rows;
}

void LoadDrehSpiegelTab()
{
    std::string path = charsetFolder() + "/drehspiegeltab.txt";
    std::string bytes;
    if (!vxfile_readall(path.c_str(), bytes))
        FatalError("DrehSpiegelTab kann nicht geladen werden:\n%s", path.c_str());
    ParseDrehSpiegelTab(bytes.data(), bytes.size());
    LogPrintf("DrehSpiegelTab %s geladen", path.c_str());
}

void LoadUnderscore()
{
    int slot = CurrentEdition().charsetSlot - 1;
    std::string path = charsetFolder() + "/unterstrich.pcx";
    if (UseOwnCharset[slot].load()) {
        std::string own = std::string(DataDir) + "/typeforge" + EditionSuffix() + "/unterstrich.pcx";
        if (vxfile_exists(own.c_str()))
            path = own;
        else
            // The generator writes the underscore only when its script asks for it.
            LogPrintf("  %s existiert nicht, korrigiere", own.c_str());
    }
    std::string options = "load=" + vxcfgstr_quote(path.c_str()) + ",bgcolor=000000," + ImageFormat.load();
    if (!vxfile_exists(path.c_str()) || !UnderscoreGlyph.load("%s,nostdout", options.c_str())) {
        UnderscoreGlyph.free();
        FatalError("Unterstrich kann nicht geladen werden:\n%s", path.c_str());
    }
    LogPrintf("Lade Unterstrich: %s   xs=%d ys=%d", options.c_str(), UnderscoreGlyph.pxmap.width,
              UnderscoreGlyph.pxmap.height);
}

char TurnedChar(char character, int32_t orientation)
{
    if (orientation == 0)
        return character;
    if (orientation < 1 || orientation > FormColumns || character == ' ')
        return 0;
    for (const char* row : DrehSpiegelTab)
        if (row[0] == character)
            return row[orientation] == ' ' ? 0 : row[orientation];
    return 0;
}

void RotateGlyph(int from, int to, int32_t border)
{
    int32_t w = chs_xs.load(), h = chs_ys.load();
    vxImage& source = OrientationImages[from];
    vxImage& target = OrientationImages[to];
    // A quarter turn clockwise; on a cell higher than wide the turned rows that would
    // lie right of the cell are left out (setPixel clips them).
    for (int32_t i = border; i < h - 2 * border; i++)
        for (int32_t j = border; j < w - 2 * border; j++)
            target.setPixel(h - 1 - i, j, source.getPixel(j, i));
}

void MirrorGlyph(int from, int to, int32_t border)
{
    int32_t w = chs_xs.load(), h = chs_ys.load();
    vxImage& source = OrientationImages[from];
    vxImage& target = OrientationImages[to];
    for (int32_t i = border; i < h - 2 * border; i++)
        for (int32_t j = border; j < w - 2 * border; j++)
            target.setPixel(w - 1 - j, i, source.getPixel(j, i));
}

int32_t MeasureRandbreite()
{
    vxImage* sheet = LetterSheetPicture(LetterSheet[0]);
    int32_t x = chs_xs.load() / 2, h = chs_ys.load();
    int colour = SheetColour(*sheet, x, 0);
    for (int32_t y = 0; y < h; y++)
        if (SheetColour(*sheet, x, y) != colour)
            return y;
    return 0;
}
