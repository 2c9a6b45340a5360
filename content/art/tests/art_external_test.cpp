// The shipped pictures, sounds and pages checked by outside tools: netpbm's pcxtoppm reads
// every picture to the same pixels as the library, sox's soxi reports every sound as PCM
// mono 16 bit at 44100 Hz of the allowed length, and libxml2's HTML parser reads the info
// pages without a complaint.
#include "content/art/tests/manifest.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/run_command.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Folder the manifest's paths are relative to; each file below is read as Dist + "/" + path.
const std::string Dist = ART_DIST_DIR;

// A truecolor map of the picture's size, or an empty one.
struct Map {
    vxpxmap m;
    // When allocation fails the map is freed at once, so the tests check pixels before touching
    // them.
    explicit Map(int w, int h)
    {
        vxpxmap_init(&m);
        m.width = w;
        m.height = h;
        m.format = vxpxmap_truecolor;
        if (!vxpxmap_allocate(&m))
            vxpxmap_free(&m);
    }
    ~Map() { vxpxmap_free(&m); }
    // Copies are deleted because the destructor frees m: two copies would both call vxpxmap_free
    // on the same map.
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;
};

// Single quotes keep a path with spaces as one shell word.
std::string Quoted(const std::string& s)
{
    return "'" + s + "'";
}

TEST(ArtExternal, PcxtoppmReadsEveryPictureAsTheLibraryDoes)
{
    ScratchDir scratch;
    std::string ppm = scratch / "picture.ppm";
    int pictures = 0;
    for (const ManifestEntry& e : ReadManifest(ART_MANIFEST)) {
        // A width of -1 marks a manifest entry that is no picture, such as a sound or page.
        if (e.width < 0)
            continue;
        pictures++;
        std::string pcx = Dist + "/" + e.path;
        std::string out;
        // pcxtoppm writes to the scratch file through the shell redirect; its stderr is dropped,
        // so only its exit status counts.
        ASSERT_EQ(run_command("pcxtoppm " + Quoted(pcx) + " > " + Quoted(ppm) + " 2>/dev/null", &out), 0) << e.path;
        Map ours(e.width, e.height), theirs(e.width, e.height);
        ASSERT_TRUE(ours.m.pixels && theirs.m.pixels) << e.path;
        ASSERT_TRUE(vxpxmap_readpcx(&ours.m, pcx.c_str(), nullptr, 0, 0)) << e.path;
        int w = 0, h = 0;
        ASSERT_TRUE(vxpxmap_ppmsize(ppm.c_str(), &w, &h)) << e.path;
        ASSERT_EQ(w, e.width) << e.path;
        ASSERT_EQ(h, e.height) << e.path;
        ASSERT_TRUE(vxpxmap_loadfromfile_ppm(&theirs.m, ppm.c_str(), nullptr, 0, 0, 0, 0)) << e.path;
        const uint32_t* a = vxpxmap_ints(&ours.m);
        const uint32_t* b = vxpxmap_ints(&theirs.m);
        size_t differ = 0;
        // Only the low 24 bits of each pixel are compared, so whatever the top byte holds in
        // either map is ignored.
        for (size_t i = 0; i < size_t(w) * h; i++)
            differ += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
        EXPECT_EQ(differ, 0u) << e.path;
    }
    // A lower bound on the count, so a manifest that lists few or no pictures cannot pass.
    EXPECT_GT(pictures, 450);
}

// The value of a "Name : value" line of soxi's report ("" when missing).
std::string Field(const std::string& report, const std::string& name)
{
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        size_t colon = line.find(':');
        // Matching is by prefix, so the first line that starts with name wins; for "Channels
        // : 1" the result is "1".
        if (colon == std::string::npos || line.compare(0, name.size(), name) != 0)
            continue;
        size_t start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? "" : line.substr(start);
    }
    return "";
}

TEST(ArtExternal, SoxiReportsEverySoundAsMono16BitPcmAt44100Hz)
{
    int waves = 0;
    for (const ManifestEntry& e : ReadManifest(ART_MANIFEST)) {
        if (!EndsWith(e.path, ".wav"))
            continue;
        waves++;
        std::string report;
        ASSERT_EQ(run_command("soxi " + Quoted(Dist + "/" + e.path), &report), 0) << e.path;
        EXPECT_EQ(Field(report, "Channels"), "1") << e.path;
        EXPECT_EQ(Field(report, "Sample Rate"), "44100") << e.path;
        EXPECT_EQ(Field(report, "Precision"), "16-bit") << e.path;
        EXPECT_EQ(Field(report, "Sample Encoding"), "16-bit Signed Integer PCM") << e.path;
        // "00:00:00.27 = 11907 samples = ..."
        std::string duration = Field(report, "Duration");
        // For "00:00:00.27 = 11907 samples = ...", atof reads 11907 after "= ", and 11907 / 44100
        // gives 0.27 seconds.
        size_t eq = duration.find("= ");
        ASSERT_NE(eq, std::string::npos) << e.path << ": " << duration;
        double seconds = std::atof(duration.c_str() + eq + 2) / 44100;
        EXPECT_GE(seconds, 0.08) << e.path;
        // Paths containing "/ton-" may last up to 3.0 seconds; every other sound may last up to
        // 2.5.
        EXPECT_LE(seconds, e.path.find("/ton-") != std::string::npos ? 3.0 : 2.5) << e.path;
    }
    // The manifest must name exactly 30 .wav files.
    EXPECT_EQ(waves, 30);
}

TEST(ArtExternal, AnHtmlParserReadsTheInfoPagesWithoutComplaint)
{
    for (const char* page : {"info/index.html", "info/kurzinfo-d1.html", "info/kurzinfo-d2.html", "info/kurzinfo-d3.html"}) {
        std::string out;
        // 2>&1 folds xmllint's warnings into out, so any complaint fails the empty-output check
        // even when the exit status is 0.
        EXPECT_EQ(run_command("xmllint --html --noout " + Quoted(Dist + "/" + page) + " 2>&1", &out), 0) << page;
        EXPECT_EQ(out, "") << page;
    }
}

}  // namespace
