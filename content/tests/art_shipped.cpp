// The shipped pictures, sounds, colour sets and info pages in the program folder, as the
// game's own loaders read them: every file of the art manifest with its size, the colour
// key only where a picture is meant to be transparent, the title gag's letter inside its
// click box, the sound roles of both sound sets, the colour sets' colours, the sets' names
// per edition and the info pages through the HTML converter.
#include "content/art/tests/manifest.h"
#include "content/tests/picture.h"
#include "game/shell/charset/charset.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/font/font.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/sound/wav.h"
#include "vexa/gui/html/htmlconv.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string Dist = VEXA_DIST_DIR;

std::vector<ManifestEntry> Manifest()
{
    return ReadManifest(VEXA_SOURCE_DIR "/content/art/manifest.txt");
}

std::string Read(const std::string& path)
{
    return ScratchDir::read(path);
}

// Pictures the game loads with black as their transparent colour (icons on a panel, the
// start button over the field, the time bar's pointer); every other picture is copied
// opaquely and must show no pure black.
bool Keyed(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    return path.rfind("graphic_game", 0) == 0 &&
           (name.rfind("stufe", 0) == 0 || name.rfind("schwierigkeit", 0) == 0 ||
            name.rfind("startknopf", 0) == 0 || name == "Startknopf_gedrueckt.pcx" || name == "timebar_t.pcx");
}

TEST(ArtShipped, EveryManifestFileIsThereWithItsSize)
{
    std::vector<ManifestEntry> entries = Manifest();
    ASSERT_GT(entries.size(), 500u);
    for (const ManifestEntry& e : entries) {
        std::string path = Dist + "/" + e.path;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << e.path;
        EXPECT_GT(std::filesystem::file_size(path), 0u) << e.path;
        if (e.width < 0)
            continue;
        int w = 0, h = 0;
        ASSERT_TRUE(vxpxmap_pcxsize(path.c_str(), &w, &h)) << e.path;
        EXPECT_EQ(w, e.width) << e.path;
        EXPECT_EQ(h, e.height) << e.path;
    }
}

TEST(ArtShipped, OnlyTransparentPicturesHoldTheColourKey)
{
    int keyed = 0;
    for (const ManifestEntry& e : Manifest()) {
        if (e.width < 0)
            continue;
        Picture p(Dist + "/" + e.path);
        ASSERT_TRUE(p.ok()) << e.path;
        int w = p.map.width, h = p.map.height;
        size_t black = 0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                black += p.at(x, y) == 0;
        if (Keyed(e.path)) {
            keyed++;
            // transparent corners, a shown middle
            EXPECT_EQ(p.at(0, 0), 0u) << e.path;
            EXPECT_EQ(p.at(w - 1, h - 1), 0u) << e.path;
            EXPECT_NE(p.at(w / 2, h / 2), 0u) << e.path;
        } else {
            EXPECT_EQ(black, 0u) << e.path << " shows the colour key";
        }
    }
    EXPECT_EQ(keyed, 3 * (12 + 3 + 3 + 1));
}

TEST(ArtShipped, TheTitleGagsMisspeltLetterLiesInsideItsClickBox)
{
    // The menu puts the second title line at (47, 120); a click at x 836..872, y 158..186
    // (both ends included) mends the word.
    const int left = 836 - 47, right = 872 - 47, top = 158 - 120, bottom = 186 - 120;
    for (const char* set : {"graphic_menu001", "graphic_menu002"})
        for (const char* edition : {"-d1", "-d2", "-d3"}) {
            std::string base = Dist + "/" + set + "/ueberschrift2" + edition;
            Picture right_(base + ".pcx"), wrong(base + "a.pcx");
            ASSERT_TRUE(right_.ok() && wrong.ok()) << base;
            int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
            for (int y = 0; y < right_.map.height; y++)
                for (int x = 0; x < right_.map.width; x++)
                    if (right_.at(x, y) != wrong.at(x, y)) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            ASSERT_GE(x1, 0) << base << ": both titles are the same";
            EXPECT_GE(x0, left) << base;
            EXPECT_LE(x1, right) << base;
            EXPECT_GE(y0, top) << base;
            EXPECT_LE(y1, bottom) << base;
        }
}

// D1's help over the game screen: its foot band starts at y 366 and nothing of the keys'
// column (the last key, Escape, with its shadow) reaches into the rows just above it.
TEST(ArtShipped, TheHelpsKeysEndAboveItsFootBand)
{
    for (const char* set : {"graphic_game001", "graphic_game002"}) {
        std::string path = Dist + "/" + set + "/infomsg-d1.pcx";
        Picture help(path);
        ASSERT_TRUE(help.ok()) << path;
        ASSERT_EQ(help.map.height, 400) << path;
        uint32_t panel = help.at(8, 360), band = help.at(8, 380);
        EXPECT_NE(panel, band) << path;
        EXPECT_EQ(help.at(8, 366), band) << path;
        int marked = 0;
        for (int y = 356; y < 366; y++)
            for (int x = 8; x < 396; x++)
                marked += help.at(x, y) != panel;
        EXPECT_EQ(marked, 0) << path;
    }
}

TEST(ArtShipped, SoundsArePcmMono16Bit44100HzPeakingAtMinus3dBFS)
{
    int waves = 0;
    for (const ManifestEntry& e : Manifest()) {
        if (!EndsWith(e.path, ".wav"))
            continue;
        waves++;
        std::string bytes = Read(Dist + "/" + e.path);
        ASSERT_GT(bytes.size(), 44u) << e.path;
        // a 16-byte "fmt " chunk of format tag 1 right after the RIFF header
        EXPECT_EQ(bytes.substr(12, 4), "fmt ") << e.path;
        EXPECT_EQ(std::memcmp(bytes.data() + 16, "\x10\0\0\0\x01\0", 6), 0) << e.path;
        vxwav_info info;
        ASSERT_TRUE(vxwav_parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info)) << e.path;
        EXPECT_EQ(info.channels, 1) << e.path;
        EXPECT_EQ(info.rate, 44100) << e.path;
        EXPECT_EQ(info.bits, 16) << e.path;
        double seconds = double(info.bytes / 2) / 44100;
        bool call = e.path.find("/ton-") != std::string::npos;   // an animal's effect sound
        EXPECT_GE(seconds, 0.08) << e.path;
        EXPECT_LE(seconds, call ? 3.0 : 2.5) << e.path;
        int peak = 0;
        for (size_t i = 0; i + 1 < info.bytes; i += 2) {
            int v = int16_t(uint16_t(info.data[i] | info.data[i + 1] << 8));
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_NEAR(20 * std::log10(peak / 32768.0), -3.0, 0.01) << e.path;
    }
    EXPECT_EQ(waves, 2 * 9 + 12);
}

TEST(ArtShipped, MenuSetsHaveTheirNameFontAndSevenColours)
{
    for (const char* set : {"graphic_menu001", "graphic_menu002"}) {
        std::string folder = Dist + "/" + set;
        int font = vxfont_loadfile((folder + "/namefont.fnt").c_str());
        ASSERT_NE(font, 0) << set;
        EXPECT_EQ(vxfont_height(font), 47) << set;
        vxfont_unload(font);
        std::string colours = Read(folder + "/_settings.txt");
        ASSERT_EQ(colours.size(), 7u * 8) << set;   // seven lines "RRGGBB\r\n"
        for (size_t i = 0; i < colours.size(); i += 8) {
            EXPECT_EQ(colours.substr(i + 6, 2), "\r\n") << set;
            EXPECT_EQ(colours.find_first_not_of("0123456789ABCDEF", i), i + 6) << set;
        }
    }
}

// The place of an entity ("&name;" or "&#n;") that the converter left as it stood; an "&"
// of its own ("Zeichensatz & Farbe", written "&amp;") is none.
size_t UnknownEntity(const std::string& out)
{
    for (size_t at = out.find('&'); at != std::string::npos; at = out.find('&', at + 1)) {
        size_t end = at + 1;
        while (end < out.size() && (std::isalnum(static_cast<unsigned char>(out[end])) || out[end] == '#'))
            end++;
        if (end > at + 1 && end < out.size() && out[end] == ';')
            return at;
    }
    return std::string::npos;
}

TEST(ArtShipped, InfoPagesConvertWithAllTheirTextAndNoMissingPicture)
{
    struct {
        const char* page;
        const char* text;   // Windows-1252, as the converter gives the entities
    } cases[] = {
        {"info/kurzinfo-d1.html", "zur\xfc" "ck zum Hauptmen\xfc"},
        {"info/kurzinfo-d1.html", "Buchstaben spiegeln"},
        {"info/index.html", "SIL Open Font License 1.1"},
        {"info/index.html", "Schreibweisen eines Wortes stehen untereinander"},
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_TRUE(vxhtml_convert(out, (Dist + "/" + c.page).c_str(), 1)) << c.page;
        EXPECT_EQ(out.find("### Image not displayed"), std::string::npos) << c.page;
        EXPECT_NE(out.find(c.text), std::string::npos) << c.page << ": " << c.text;
        EXPECT_EQ(UnknownEntity(out), std::string::npos) << c.page << ": an entity the converter does not know";
    }
}

TEST(ArtShipped, InfoIndexLinksEveryShortInfoAndNamesTheEditorAsTheProgramsDo)
{
    std::string index = Read(Dist + "/info/index.html");
    int pages = 0;
    for (const char* page : {"kurzinfo-d1.html", "kurzinfo-d2.html", "kurzinfo-d3.html"}) {
        ASSERT_TRUE(std::filesystem::exists(Dist + "/info/" + page)) << page;
        EXPECT_NE(index.find(std::string("<a href=\"") + page + "\">"), std::string::npos) << page;
        pages++;
    }
    EXPECT_EQ(pages, 3);
    EXPECT_NE(index.find("Leveleditor"), std::string::npos);
    EXPECT_EQ(index.find("Stufeneditor"), std::string::npos);
}

// The night sets' stars keep clear of the title lettering: where the titles lie, their
// backgrounds hold no bright point of a star (the sky is dark, the faint letters dim).
TEST(ArtShipped, NightStarsKeepClearOfTheTitles)
{
    struct {
        const char* picture;
        int x, y, w, h;
    } cases[] = {
        {"graphic_game002/background.pcx", 0, 0, 370, 130},
        {"graphic_menu002/background.pcx", 32, 25, 850, 90},
        {"graphic_menu002/background.pcx", 47, 120, 830, 70},
    };
    for (const auto& c : cases) {
        Picture pic(Dist + "/" + c.picture);
        ASSERT_TRUE(pic.ok()) << c.picture;
        int bright = 0;
        for (int y = c.y; y < c.y + c.h; y++)
            for (int x = c.x; x < c.x + c.w; x++) {
                uint32_t p = pic.at(x, y);
                bright += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 450;
            }
        EXPECT_EQ(bright, 0) << c.picture << " at " << c.x << "," << c.y;
    }
}

// The first lines of the library's built-in font files: each names the font's source.
std::vector<std::string> BuiltinFontFirstLines()
{
    std::vector<std::string> lines;
    std::string builtin = std::string(VEXA_SOURCE_DIR) + "/vexa/core/font/builtin";
    for (const auto& e : std::filesystem::directory_iterator(builtin)) {
        if (e.path().extension() != ".fnt")
            continue;
        std::string text = Read(e.path().string());
        lines.push_back(text.substr(0, text.find('\n')));
    }
    return lines;
}

// licenses/README counts the fonts inside the programs by their sources, as the library's
// built-in font files name them in their first line.
TEST(ArtShipped, LicenceNotesCountTheFontsInsideThePrograms)
{
    int liberation = 0, fixed = 0;
    for (const std::string& first : BuiltinFontFirstLines()) {
        liberation += first.find("LiberationSans") != std::string::npos;
        fixed += first.find("public domain") != std::string::npos;
    }
    std::string notes = Read(Dist + "/licenses/README");
    EXPECT_NE(notes.find(std::to_string(liberation) + " fonts rendered from Liberation Sans"), std::string::npos)
        << liberation;
    EXPECT_NE(notes.find(std::to_string(fixed) + " fixed fonts rendered from the X11 misc-fixed"), std::string::npos)
        << fixed;
    EXPECT_NE(notes.find(std::to_string(liberation + fixed) + " bitmap fonts"), std::string::npos);
    EXPECT_EQ(liberation + fixed, 39);
}

// Every licence file that a built-in font's first line or the info page names is shipped
// in licenses/, and the fonts' own one holds the Liberation copyright and the licence.
TEST(ArtShipped, TheLicenceFilesTheFontsAndTheInfoPageNameAreShipped)
{
    std::vector<std::string> named;
    for (const std::string& first : BuiltinFontFirstLines()) {
        size_t see = first.find("see ");
        size_t end = first.find(".txt", see);
        if (see != std::string::npos && end != std::string::npos)
            named.push_back(first.substr(see + 4, end + 4 - (see + 4)));
    }
    ASSERT_EQ(named.size(), 23u);   // the fonts rendered from Liberation Sans
    std::string index = Read(Dist + "/info/index.html");
    const std::string link = "href=\"../licenses/";
    for (size_t at = index.find(link); at != std::string::npos; at = index.find(link, at + 1)) {
        size_t start = at + link.size();
        named.push_back(index.substr(start, index.find('"', start) - start));
    }
    for (const std::string& name : named)
        EXPECT_TRUE(std::filesystem::is_regular_file(Dist + "/licenses/" + name)) << name;
    std::string licence = Read(Dist + "/licenses/LICENSE-Liberation.txt");
    EXPECT_NE(licence.find("Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation."), std::string::npos);
    EXPECT_NE(licence.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(licence.find("DEALINGS IN THE FONT SOFTWARE."), std::string::npos);
    EXPECT_EQ(licence.find('?'), std::string::npos);   // no dash lost on the way
}

// The options and the about page send the reader to the info page for more picture sets
// and charsets and for a way to reach the makers: the page holds both.
TEST(ArtShipped, InfoIndexHoldsWhatTheProgramsPointTo)
{
    std::string out;
    ASSERT_TRUE(vxhtml_convert(out, (Dist + "/info/index.html").c_str(), 1));
    // "Weitere Bildersets und Zeichensätze", "Farben ändern"
    for (const char* text : {"Weitere Bildersets und Zeichens\344tze", "avatar003", "Farben \344ndern", "Kontakt",
                             "fehlerbericht", "reportmail.ini"})
        EXPECT_NE(out.find(text), std::string::npos) << text;
}

// The game shell's own loaders over the program folder.
class ArtShell : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        ASSERT_TRUE(FixProgramDirForTests(Dist.c_str()));
        SetUpFolders();
        vxplat_start();
        SelectEdition(EditionD1);
        ForgetGameSound();
        vxheadless_clear_records();
        SoundOn = true;
        ASSERT_TRUE(PlaySoundInit());
    }
    void TearDown() override
    {
        ForgetGameSound();
        vxheadless_clear_records();
        SelectEdition(EditionD1);
        ShellFolders::TearDown();
    }
};

TEST_F(ArtShell, GameSoundsLoadAllNineRolesOfBothSets)
{
    static const char* const roles[SoundRoles] = {"right",   "wrong",    "nextlevel", "clack",    "gameover",
                                                  "wall",    "wallaway", "fire",      "disappear"};
    for (int set : {1, 2}) {
        for (int role = 0; role < SoundRoles; role++)
            SoundSet[role] = set;
        vxheadless_clear_records();
        LoadGameSounds();
        for (int role = 1; role <= SoundRoles; role++) {
            PlayGameSound(role);
            auto played = vxheadless_sounds();
            ASSERT_EQ(played.size(), size_t(role)) << "set " << set << " role " << role;
            std::string file = Dist + "/sound00" + std::to_string(set) + "/" + roles[role - 1] + ".wav";
            std::string bytes = Read(file);
            vxwav_info info;
            ASSERT_TRUE(vxwav_parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &info)) << file;
            EXPECT_EQ(played.back().tag, role) << file;
            EXPECT_EQ(played.back().length, info.bytes) << file;
            StopSound();
        }
    }
    std::string log = readFile(logFile());
    EXPECT_EQ(log.find(")=0 vol"), std::string::npos) << log;
    EXPECT_EQ(log.find("does not exist"), std::string::npos) << log;
    EXPECT_EQ(log.find("invalid sound"), std::string::npos) << log;
}

TEST_F(ArtShell, GameColourSetsGiveNineColours)
{
    std::atomic<int32_t>* const colours[9] = {&wortpermanentcolor, &MeanTimeColor,     &FastestTimeColor,
                                              &farbename,          &farbedatei,        &bargraph_mcol,
                                              &bargraph_mcol2,     &bargraph_glinecol, &tierrandfarbe};
    for (const char* set : {"graphic_game001", "graphic_game002", "graphic_game003"}) {
        std::snprintf(GameColorSetDir, sizeof GameColorSetDir, "%s", set);
        for (auto* c : colours)
            c->store(-1);
        LoadColorSettings();
        std::string file = Read(Dist + "/" + set + "/_settings.txt");
        ASSERT_EQ(file.size(), 9u * 8) << set;
        for (int i = 0; i < 9; i++) {
            int32_t want = int32_t(std::stoul(file.substr(size_t(i) * 8, 6), nullptr, 16));
            EXPECT_EQ(colours[i]->load(), want) << set << " line " << i + 1;
            EXPECT_NE(want, 0) << set << ": pure black is the colour key";
        }
    }
    EXPECT_EQ(readFile(logFile()).find("Fehler"), std::string::npos);
}

TEST_F(ArtShell, EachEditionFindsItsSetsByName)
{
    auto names = [](const ContentSetTable& t) {
        std::vector<std::string> out;
        for (int i = 0; i < t.count; i++)
            out.push_back(t.rows[i].name);
        return out;
    };
    // The sets made here, in folder order, among whatever other sets lie there.
    auto contains = [](const std::vector<std::string>& have, const std::vector<std::string>& want) {
        size_t i = 0;
        for (const std::string& h : have)
            if (i < want.size() && h == want[i])
                i++;
        return i == want.size();
    };
    struct {
        const GameEdition* edition;
        std::vector<std::string> game;
    } cases[] = {
        {&EditionD1, {"Wiese", "Nacht"}},
        {&EditionD2, {"Wiese breit"}},
        {&EditionD3, {"Wiese", "Nacht"}},
    };
    for (const auto& c : cases) {
        SelectEdition(*c.edition);
        ScanPictureSets();
        ScanSoundSets();
        ScanGameColorSets();
        ScanMenuColorSets();
        EXPECT_TRUE(contains(names(PictureSets), {"Tiere", "Fahrzeuge"})) << c.edition->suffix;
        EXPECT_TRUE(contains(names(SoundSets), {"Standard", "Kl\xe4nge"})) << c.edition->suffix;
        EXPECT_TRUE(contains(names(MenuColorSets), {"Standard", "Nacht"})) << c.edition->suffix;
        EXPECT_EQ(names(GameColorSets), c.game) << c.edition->suffix;
    }
}

}  // namespace
