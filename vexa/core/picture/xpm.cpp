// XPM pictures: the values string, colour strings with keys of one or two characters,
// and one string per pixel row.
#include "vexa/core/picture/xpm.h"
#include "vexa/core/picture/filedata.h"
#include "vexa/core/files/files.h"
#include "vexa/core/pixmap/merge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Key characters of the writer: number 0 (a blank) is the transparent colour.
const char key_alphabet[] = " .+@*-()[]!#$%&'_/:;<>=?,{}0123456789abcdefghijklmnopqrstuvwxyz"
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ|^";
// One-character keys run from 0 to 90 (up to 90 colours plus None), so 91 characters are needed;
// two-character keys use n / 90 and n % 90, which for n up to 255 give 0..2 and 0..89.
static_assert(sizeof key_alphabet - 1 == 91);

// The four numbers of the values string: width, height, number of colour lines and characters per
// pixel key.
struct xpm_values {
    int width, height, colours, cpp;
};

// Reads up to four blank-separated decimal numbers; false when fewer than four.
bool read_values(const char* s, xpm_values* v)
{
    if (!s)
        return false;
    long n[4];
    for (int i = 0; i < 4; i++) {
        while (*s == ' ' || *s == '\t')
            s++;
        // Only a digit may start a number, so a sign or a missing value rejects the string;
        // anything after the fourth number is ignored.
        if (*s < '0' || *s > '9')
            return false;
        char* end;
        n[i] = std::strtol(s, &end, 10);
        // The bound keeps each value within int before the casts below and also rejects an
        // overflowing run of digits, which strtol saturates at LONG_MAX.
        if (n[i] > 1000000)
            return false;
        s = end;
    }
    v->width = int(n[0]);
    v->height = int(n[1]);
    v->colours = int(n[2]);
    v->cpp = int(n[3]);
    return true;
}

// Returns -1 for a non-hex character; callers use that as the end of a digit run.
int hexdigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The colour text of a colour string: -1 for none, 0x00RRGGBB otherwise (names are black).
// Sets ok to false when the string has no colour.
long parse_colour(const char* s, size_t from, bool& ok)
{
    ok = false;
    size_t len = std::strlen(s);
    const char* text = nullptr;
    // The colour key is a 'c' followed by a blank or control character; the search starts after
    // the pixel key so that a key character 'c' is not taken for it. In "ab\tc #FF0000", from 2, i
    // = 3 matches and the text starts at "#FF0000".
    for (size_t i = from; i + 1 < len; i++) {
        if (s[i] == 'c' && static_cast<unsigned char>(s[i + 1]) < 33) {
            text = s + i + 2;
            break;
        }
    }
    if (!text)
        return 0;
    ok = true;
    while (*text == ' ' || *text == '\t')
        text++;
    // Compared case-insensitively over four characters, so "None" and "NONE" both give -1.
    if (strncasecmp(text, "none", 4) == 0)
        return -1;
    // Colour names such as "red" end here and give black.
    if (*text != '#')
        return 0;
    text++;
    int digits = 0;
    while (hexdigit(text[digits]) >= 0)
        digits++;
    // Up to seven digits are read as one number: "#FF0000" gives 0xFF0000, while a short form is
    // not expanded, so "#F00" gives 0xF00.
    if (digits <= 7) {
        long v = 0;
        for (int i = 0; i < digits; i++)
            v = v * 16 + hexdigit(text[i]);
        return v & 0xFFFFFFFF;
    }
    // Four digits per channel: the first two of each group.
    long v = 0;
    // Eight or more digits: groups of four, keeping the first two of each; "#FFFF80800000" gives
    // 0xFF8000, and a group past the last digit reads as 0.
    for (int g = 0; g < 3; g++)
        for (int k = 0; k < 2; k++) {
            int at = g * 4 + k;
            v = v * 16 + (at < digits ? hexdigit(text[at]) : 0);
        }
    return v;
}

// calloc zeroes every slot, so when a malloc fails, vxxpm_free stops at the first slot not yet
// filled; on success the slot after the last string stays null as the end mark.
char** to_array(std::vector<std::string>& strings)
{
    char** out = static_cast<char**>(std::calloc(strings.size() + 1, sizeof(char*)));
    if (!out)
        return nullptr;
    for (size_t i = 0; i < strings.size(); i++) {
        out[i] = static_cast<char*>(std::malloc(strings[i].size() + 1));
        if (!out[i]) {
            vxxpm_free(out);
            return nullptr;
        }
        std::memcpy(out[i], strings[i].c_str(), strings[i].size() + 1);
    }
    return out;
}

} // namespace

// Text before the first quote is skipped; characters between quotes are kept as they stand, a
// comma after a string ends it, and quoted pieces with no comma between them are joined into one
// string. Anything else outside quotes, such as "};", is dropped.
char** vxxpm_splittext(const char* text, size_t size)
{
    std::vector<std::string> strings;
    std::string cur;
    bool started = false, inside = false;
    size_t i = 0;
    while (i < size && text[i] != '"')
        i++;
    for (; i < size; i++) {
        char c = text[i];
        if (inside) {
            if (c == '"')
                inside = false;
            else
                cur += c;
        } else if (c == '"') {
            inside = started = true;
        } else if (c == ',') {
            if (started) {
                strings.push_back(cur);
                cur.clear();
                started = false;
            }
        } else if (c == '/' && i + 1 < size && text[i + 1] == '*') {
            // A comment between the strings.
            size_t end = i + 2;
            while (end + 1 < size && !(text[end] == '*' && text[end + 1] == '/'))
                end++;
            // Leaves i on the closing '/', which the loop's i++ steps past; an unclosed comment
            // runs to the end of the text.
            i = end + 1;
        }
    }
    // The last string usually has no comma after it and is added here.
    if (started)
        strings.push_back(cur);
    return to_array(strings);
}

char** vxxpm_readfile(const char* name)
{
    std::vector<uint8_t> data;
    if (!vxpicture_readfile(name, data))
        return nullptr;
    // The file's bytes need no terminator, since splitting is bounded by their size.
    return vxxpm_splittext(reinterpret_cast<const char*>(data.data()), data.size());
}

void vxxpm_free(char** lines)
{
    if (!lines)
        return;
    for (char** p = lines; *p; p++)
        std::free(*p);
    std::free(lines);
}

// 0 also for a null array or a values string that cannot be read.
int vxxpm_height(const char* const* lines)
{
    xpm_values v;
    return lines && read_values(lines[0], &v) ? v.height : 0;
}

bool vxxpm_decode(vxpxmap* pxmap, const char* const* lines, int count)
{
    xpm_values v;
    if (!lines || count == 0 || !read_values(lines[0], &v))
        return false;
    // Keys of one or two characters; a picture of one colour may have keys of none.
    if (!vxpicture_sizeok(v.width, v.height) || v.cpp < 0 || v.cpp > 2 || v.colours < 1 ||
        (v.cpp == 0 && v.colours != 1))
        return false;
    if (v.colours > 255) {
        std::printf("vxpxmap_createfrommem_xpm: too many colors (%d)\n", v.colours);
        return false;
    }
    // With a known count, the array must hold the values string, one line per colour and one per
    // row; the sum is taken in 64 bits so that it cannot overflow. A negative count skips the
    // check.
    if (count >= 0 && int64_t(count) < 1 + int64_t(v.colours) + v.height)
        return false;
    // Index of each key, -1 for keys not given.
    std::vector<int16_t> index(v.cpp == 2 ? 65536 : 256, -1);
    uint32_t palette[256];
    for (int i = 0; i < v.colours; i++) {
        const char* s = lines[1 + i];
        // A colour line shorter than its key is rejected, so reading the key bytes stays inside
        // the string.
        if (!s || std::strlen(s) < size_t(v.cpp))
            return false;
        bool ok;
        long colour = parse_colour(s, v.cpp == 0 ? 0 : 2, ok);
        if (!ok)
            return false;
        unsigned key = v.cpp == 0 ? 0 : static_cast<unsigned char>(s[0]);
        if (v.cpp == 2)
            key = key << 8 | static_cast<unsigned char>(s[1]);
        palette[i] = uint32_t(colour);
        // The first line of a key wins; a later line with the same key still fills its palette
        // slot, but no pixel can reach it. A "none" colour maps the key to the transparent index,
        // while palette entry i still receives 0xFFFFFFFF.
        if (index[key] < 0)
            index[key] = int16_t(colour == -1 ? vxpxmap_transparent : i);
    }
    std::vector<uint8_t> pixels(size_t(v.width) * v.height);
    size_t rowlen = size_t(v.width) * v.cpp;
    for (int r = 0; r < v.height; r++) {
        const unsigned char* s = reinterpret_cast<const unsigned char*>(lines[1 + v.colours + r]);
        if (!s || std::strlen(reinterpret_cast<const char*>(s)) < rowlen)
            return false;
        uint8_t* out = pixels.data() + size_t(r) * v.width;
        for (int j = 0; j < v.width; j++) {
            // With keys of none every pixel reads key 0, the one colour; a row shorter than width
            // * cpp was rejected above.
            unsigned key = v.cpp == 0 ? 0 : v.cpp == 1 ? s[j] : unsigned(s[2 * j]) << 8 | s[2 * j + 1];
            int ix = index[key];
            // A pixel key with no colour line rejects the picture before the map is touched.
            if (ix < 0)
                return false;
            out[j] = uint8_t(ix);
        }
    }
    // The map is set up only after every string has been read, so each earlier false return leaves
    // pxmap untouched.
    vxpxmap_init(pxmap);
    pxmap->width = v.width;
    pxmap->height = v.height;
    pxmap->format = vxpxmap_palette;
    if (!vxpxmap_allocate(pxmap)) {
        vxpxmap_free(pxmap);
        return false;
    }
    std::memcpy(pxmap->pixels, pixels.data(), pixels.size());
    // Only the first colours entries are copied; later palette entries keep what allocation left
    // in them.
    std::memcpy(pxmap->palette, palette, sizeof(uint32_t) * size_t(v.colours));
    return true;
}

// The count -1 skips the string-count check, so the array must hold every line its values string
// names.
bool vxpxmap_createfrommem_xpm(vxpxmap* pxmap, const char* const* lines) { return vxxpm_decode(pxmap, lines, -1); }

bool vxxpm_load(vxpxmap* pxmap, const char* const* lines, int count, int x, int y, int w, int h)
{
    vxpxmap tmp;
    vxpxmap_init(&tmp);
    if (!vxxpm_decode(&tmp, lines, count))
        return false;
    // A width or height of 0 or less stands for the whole picture; the merge clips the rectangle
    // to both maps.
    if (w <= 0)
        w = tmp.width;
    if (h <= 0)
        h = tmp.height;
    vxpxmap_merge4(pxmap, &tmp, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, w, h, 0);
    vxpxmap_free(&tmp);
    return true;
}

bool vxpxmap_loadfromfile_xpm(vxpxmap* pxmap, const char* name, char**, int x, int y, int w, int h)
{
    char** lines = vxxpm_readfile(name);
    if (!lines)
        return false;
    // Counting up to the null end gives the decoder a bound, so a file with fewer lines than its
    // values string claims is rejected instead of being read past its end.
    int count = 0;
    while (lines[count])
        count++;
    bool ok = vxxpm_load(pxmap, lines, count, x, y, w, h);
    vxxpm_free(lines);
    return ok;
}

bool vxpxmap_getsizes_xpm(const char* name, int* w, int* h)
{
    char** lines = vxxpm_readfile(name);
    if (!lines)
        return false;
    xpm_values v;
    // The values-string checks of vxxpm_decode, without reading colour or pixel lines.
    bool ok = lines[0] && read_values(lines[0], &v) && vxpicture_sizeok(v.width, v.height) && v.cpp >= 0 &&
              v.cpp <= 2 && (v.cpp > 0 || v.colours == 1) && v.colours >= 1 && v.colours <= 255;
    vxxpm_free(lines);
    if (!ok)
        return false;
    if (w)
        *w = v.width;
    if (h)
        *h = v.height;
    return true;
}

bool vxpxmap_writexpm(vxpxmap* pxmap, const char* name)
{
    if (pxmap->format != vxpxmap_palette || !pxmap->pixels)
        return false;
    int w = pxmap->width, h = pxmap->height;
    const uint8_t* px = static_cast<const uint8_t*>(pxmap->pixels);
    size_t count = size_t(w) * size_t(h);
    // Only the colours in use are written, numbered from key 1 in palette order; key 0 is
    // the transparent "None". What is written must load again, and a reader takes at most
    // 255 colour lines: the "None" line is left out when no pixel is transparent and all 255
    // colours are in use, and 255 colours with transparent pixels cannot be written.
    bool used[256] = {};
    for (size_t i = 0; i < count; i++)
        used[px[i]] = true;
    int number[256] = {};
    int colours = 0;
    // Used indices other than the transparent one are numbered from 1 in palette order: with
    // indices 3 and 7 in use, they become keys 1 and 2.
    for (int i = 0; i < vxpxmap_transparent; i++)
        if (used[i])
            number[i] = ++colours;
    bool transparent = used[vxpxmap_transparent];
    if (transparent && colours == 255) {
        std::printf("xpm save: too many colors !\n");
        return false;
    }
    // With fewer than 255 colours the "None" line is written even when no pixel is transparent,
    // and it counts in the colour total of the values string.
    bool none = transparent || colours < 255;
    FILE* f = name ? vxfile_open(name, "wb") : nullptr;
    if (!f)
        return false;
    // One character covers keys 0 to 90; with 100 colours, key 100 becomes key_alphabet[1]
    // followed by key_alphabet[10].
    int cpp = colours > 90 ? 2 : 1;
    auto key = [cpp](int n, char* out) {
        if (cpp == 1) {
            out[0] = key_alphabet[n];
            out[1] = 0;
        } else {
            out[0] = key_alphabet[n / 90];
            out[1] = key_alphabet[n % 90];
            out[2] = 0;
        }
    };
    // The C array name is the file name after the last slash or backslash, with dots turned to
    // underscores: "dir\icon.xpm" gives "icon_xpm".
    std::string base = name;
    for (char& c : base)
        if (c == '\\')
            c = '/';
    size_t slash = base.rfind('/');
    if (slash != std::string::npos)
        base.erase(0, slash + 1);
    for (char& c : base)
        if (c == '.')
            c = '_';
    std::string out;
    // A size estimate for the whole text; the string grows past it if needed.
    out.reserve(count * cpp + size_t(h) * 4 + 64 + size_t(colours) * 20);
    char line[128];
    char k[3];
    out += "/* XPM */\nstatic char * ";
    out += base;
    out += "[] = {\n";
    std::snprintf(line, sizeof line, "\"%d %d %d %d\",\n", w, h, colours + (none ? 1 : 0), cpp);
    out += line;
    if (none) {
        key(0, k);   // as wide as every other key
        std::snprintf(line, sizeof line, "\"%s\tc None\",\n", k);
        out += line;
    }
    for (int i = 0; i < vxpxmap_transparent; i++) {
        if (!used[i])
            continue;
        key(number[i], k);
        std::snprintf(line, sizeof line, "\"%s\tc #%06X\",\n", k, unsigned(pxmap->palette[i] & 0xFFFFFF));
        out += line;
    }
    for (int r = 0; r < h; r++) {
        out += '"';
        const uint8_t* row = px + size_t(r) * w;
        for (int j = 0; j < w; j++) {
            // Every index read here was marked used, so each non-transparent pixel finds its
            // number.
            key(row[j] == vxpxmap_transparent ? 0 : number[row[j]], k);
            out += k;
        }
        // The last row closes the array instead of adding a comma.
        out += r + 1 < h ? "\",\n" : "\"};\n";
    }
    // The whole text is built in memory and written with one fwrite; a failing fclose counts as
    // failure too.
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (std::fclose(f) != 0)
        ok = false;
    return ok;
}

bool vxpxmap_savetofile_xpm(vxpxmap* pxmap, const char* name, char**)
{
    if (pxmap->format == vxpxmap_truecolor) {
        // Only maps of 256 colours or more are reduced before conversion; fewer colours are
        // converted as they are.
        if (vxpxmap_countcolors(pxmap) >= 256) {
            std::printf("vxpxmap_savetofile_xpm warning: too many colors in truecolor-pixmap, reducing to 64\n");
            vxpxmap_reducecolors(pxmap);
        }
        if (!vxpxmap_convert2palette8(pxmap, -1))
            return false;
    }
    // Formats other than palette and truecolor are refused, and so is a truecolor map that
    // conversion left unchanged.
    if (pxmap->format != vxpxmap_palette) {
        std::printf("vxpxmap_savetofile_xpm: unsupported format %d\n", int(pxmap->format));
        return false;
    }
    return vxpxmap_writexpm(pxmap, name);
}
