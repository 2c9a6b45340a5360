// Metrics, system colours, cursor, clipboard, computer name, console and sound slots,
// headless.
#include "vexa/core/app/events.h"
#include "vexa/core/app/hooks.h"
#include "vexa/core/console/console.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/services/screen.h"
#include "vexa/core/sound/sound.h"
#include "vexa/core/sound/wav.h"
#include "vexa/core/tests/support/fresh_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class Services : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxplat_start();
        ASSERT_TRUE(vxplat_is_headless());
        vxplat_display d;
        d.width = 1024;
        d.height = 768;
        d.work = vxplat_rect{0, 30, 1024, 700};
        d.frame = 4;
        d.caption = 19;
        vxheadless_set_display(d);
        vxheadless_clear_records();
    }
};

// A RIFF WAVE image: 8-bit mono PCM at 8000 Hz with the given sample bytes.
std::vector<uint8_t> wav(size_t samples)
{
    // The header fills the first 44 bytes, so the samples start at offset 44. The bytes 0x40, 0x1F
    // give 0x1F40 = 8000 for both the sample rate and the byte rate, because each 8-bit mono
    // sample is one byte. The RIFF size stays zero here and is filled in once the length is known.
    std::vector<uint8_t> w = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                              1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a'};
    // The data chunk's size is written little-endian and counts the samples only, never the pad
    // byte.
    for (int i = 0; i < 4; i++)
        w.push_back((uint8_t)(samples >> (8 * i)));
    // The samples run through 128 to 143, so the data holds a repeating pattern of bytes rather
    // than one constant byte.
    for (size_t i = 0; i < samples; i++)
        w.push_back((uint8_t)(128 + (i % 16)));
    // RIFF chunks are word-aligned, so an odd sample count gets one pad byte. For example, 1001
    // samples make 44 + 1001 + 1 = 1046 bytes.
    if (samples & 1)
        w.push_back(0);
    // The RIFF size counts every byte after the tag and the size field itself, so 1046 bytes give
    // 1038.
    uint32_t riff = (uint32_t)w.size() - 8;
    for (int i = 0; i < 4; i++)
        w[4 + i] = (uint8_t)(riff >> (8 * i));
    return w;
}

// Holds one entry per handler call: the code and the first argument. A call made with a null
// object has 100000 added to its code, so it stands apart from the usual codes.
std::vector<std::pair<int, intptr_t>> g_console;

intptr_t terminal(void* obj, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t)
{
    g_console.push_back({code + (obj ? 0 : 100000), a1});
    return 0;
}

} // namespace

TEST_F(Services, SettingsByName)
{
    struct Case {
        const char* name;
        int want;
    } cases[] = {
        {"screenxs", 1024}, {"screenys", 768}, {"windowbordersize", 4}, {"windowcaptionheight", 19},
        {"maxwindowxs", 1024 - 8},   // two frame widths
        {"maxwindowys", 700 - 19 - 4},   // the caption and one frame height
        {"desktopy", 30},
    };
    for (auto& c : cases)
        EXPECT_EQ(vxllgui_getsetting(c.name), c.want) << c.name;
    // The lookup goes by exact spelling: "ScreenXS" is unknown, so it yields 0 and prints a line
    // to standard output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(vxllgui_getsetting("ScreenXS"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "get setting: ScreenXS\n");
}

TEST_F(Services, SystemColoursOnATrueColourScreen)
{
    EXPECT_EQ(vxllgui_screenbits(), 32);
    struct Case {
        const char* name;
        int want;
    } cases[] = {
        {"grey", 0xC0C0C0}, {"light", 0xD0D0D0}, {"verylight", 0xE0E0E0}, {"darkc0c0c0", 0xA0A0A0},
        {"dark", 0x808080}, {"text", 0x000000}, {"textgrey", 0x808080}, {"white", -1}, {"black", -1},
        {"textsel", -1}, {"blue", -1}, {"Grey", -1},
    };
    for (auto& c : cases)
        EXPECT_EQ(vxllgui_systemcolor(c.name), c.want) << c.name;
    // The lowest and highest bytes change places: 0x112233 becomes 0x332211.
    EXPECT_EQ(vxllgui_colorref2rgb(0x112233), 0x332211);
    // After the swap, 0x10F0FF is 0xFFF010. Adding 20 to each channel gives FF+20, clamped to FF;
    // F0+20 = 0x104, clamped to FF; and 0x10+20 = 0x24.
    EXPECT_EQ(vxllgui_colorshift(0x10F0FF, 20), 0xFFFF24);   // red and blue swapped, clamped
    // After the swap, 0x10F005 is 0x05F010. Subtracting 10 gives 5-10, clamped to 0; F0-10 = 0xE6;
    // and 0x10-10 = 0x06.
    EXPECT_EQ(vxllgui_colorshift(0x10F005, -10), 0x00E606);
}

TEST_F(Services, SystemColoursOnAnEightBitScreen)
{
    // The screen's bits are asked once per process.
    in_fresh_process([] {
        vxplat_display d;
        vxplat_display_get(&d);
        d.bits = 8;
        vxheadless_set_display(d);
        std::string failed;
        if (vxllgui_screenbits() != 8)
            failed += "bits " + std::to_string(vxllgui_screenbits()) + "\n";
        if (vxllgui_systemcolor("textsel") != 0xFFFFFF || vxllgui_systemcolor("blue") != 0x000080)
            failed += "colours\n";
        return failed;
    });
}

TEST_F(Services, CursorClipboardAndName)
{
    // The upper-case "HAND" still records the hand cursor, "wait" records nothing and "standard"
    // records the arrow.
    vxllgui_setcursor("HAND");
    vxllgui_setcursor("wait");
    vxllgui_setcursor("standard");
    EXPECT_EQ(vxheadless_cursors(), (std::vector<int>{vxcursor_hand, vxcursor_arrow}));

    // Nothing has been put on the clipboard yet, so the read gives null.
    EXPECT_EQ(vxllgui_clipboardget(), nullptr);
    vxllgui_clipboardput("eins\nzwei\n");
    // When the text holds no CR, every LF is widened to CR LF.
    EXPECT_STREQ(vxllgui_clipboardget(), "eins\r\nzwei\r\n");
    vxllgui_clipboardput("a\r\nb\nc");   // holds a CR: as it stands
    EXPECT_STREQ(vxllgui_clipboardget(), "a\r\nb\nc");

    vxheadless_set_computername("SCHULE-PC07");
    char out[32];
    EXPECT_STREQ(vxllgui_computername(out, sizeof out), "SCHULE-PC07");
    EXPECT_STREQ(out, "SCHULE-PC07");

    char name[256];
    // In headless mode the file dialog gives false and leaves an empty name, and the colour
    // chooser returns the colour it was given.
    EXPECT_FALSE(vxllgui_fileopendialog(name, nullptr, nullptr, ".", "Laden", "txt", true, "x"));
    EXPECT_STREQ(name, "");
    EXPECT_EQ(vxllgui_choosecolor(0x123456), 0x123456);
}

TEST_F(Services, ConsoleHandlers)
{
    // The record is a global shared with the other tests, so it is emptied first.
    g_console.clear();
    int a = 0, b = 0;
    vxconsole_sethandler(terminal, &a);
    vxconsole_puts("ab");
    // A string is framed by the codes 4009 and 4010, and each character goes out as 4001 with the
    // character as its argument.
    EXPECT_EQ(g_console, (std::vector<std::pair<int, intptr_t>>{{4009, 0}, {4001, 'a'}, {4001, 'b'}, {4010, 0}}));
    g_console.clear();
    vxconsole_sethandler(terminal, &b);
    // Removing the current handler makes the previous one current again.
    vxconsole_removehandler(&b);   // the first one again
    vxconsole_putc('x');
    vxconsole_sethandler(terminal, &b);
    vxconsole_removehandler(&a);   // the saved one is forgotten: a closed handler never comes back
    vxconsole_printf("%d%%", 5);   // still to b
    // There are five calls: 'x' from putc with no frame, then printf's 4009, '5', '%' and 4010.
    EXPECT_EQ(g_console.size(), 5u);
    EXPECT_EQ(g_console[0], (std::pair<int, intptr_t>{4001, 'x'}));
    EXPECT_EQ(g_console[2], (std::pair<int, intptr_t>{4001, '5'}));
    EXPECT_EQ(g_console[3], (std::pair<int, intptr_t>{4001, '%'}));
    // With no handler left, the text goes to standard output and the record stays at five entries.
    vxconsole_removehandler(&b);   // none left
    testing::internal::CaptureStdout();
    vxconsole_puts("frei\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "frei\n");
    EXPECT_EQ(g_console.size(), 5u);

    // Without a handler the text goes to standard output; the first output starts
    // screen output.
    int repaints = 0;
    // A lambda without captures reaches the local counter through a static pointer.
    static int* rp = &repaints;
    vxhooks().repaintall = [] { (*rp)++; };
    // Screen output is switched off, so the first console write must switch it on and ask for one
    // repaint.
    vxevent_setscreenoutput(false);
    testing::internal::CaptureStdout();
    // The 70000-character argument checks that long formatted output arrives whole, not cut.
    std::string big(70000, 'q');
    vxconsole_printf("%s|%s\n", "zeile", big.c_str());
    std::string got = testing::internal::GetCapturedStdout();
    EXPECT_EQ(got, "zeile|" + big + "\n");
    EXPECT_EQ(repaints, 1);
    // The hook is cleared here because the counter it points to dies at the end of this test.
    vxhooks().repaintall = nullptr;
}

TEST_F(Services, SoundSlotsAreRecorded)
{
    namespace fs = std::filesystem;
    // The process id in the file name keeps runs at the same time from using the same file.
    fs::path p = fs::temp_directory_path() / ("vxsound" + std::to_string(getpid()) + ".wav");
    auto w = wav(1001);
    {
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(w.data(), 1, w.size(), f);
        std::fclose(f);
    }
    ASSERT_TRUE(vxsound_load(12, p.c_str()));
    // A failed load returns false and leaves slot 12's earlier image in place.
    EXPECT_FALSE(vxsound_load(12, "/nonexistent.wav"));   // the slot keeps its image
    size_t n = 0;
    ASSERT_NE(vxsound_image(12, &n), nullptr);
    EXPECT_EQ(n, w.size());
    // The headless clock is moved on before playing, so the recorded play time can be matched
    // against vxplat_clock_ms.
    vxheadless_advance(250);
    uint32_t now = vxplat_clock_ms();
    vxsound_play(12);
    vxsound_play(13);   // empty: nothing
    EXPECT_EQ(vxheadless_soundstops(), 1);   // a sound stops the one that plays first
    auto s = vxheadless_sounds();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].tag, 12);
    // The recorded length is the data chunk's 1001 bytes, not the file's size.
    EXPECT_EQ(s[0].length, 1001u);
    EXPECT_EQ(s[0].time, now);
    // A WAVE image handed over directly is recorded with the tag -1.
    EXPECT_TRUE(vxllgui_soundplay(w.data(), w.size()));
    EXPECT_EQ(vxheadless_sounds().back().tag, -1);
    fs::remove(p);
    // The slots are freed so that the next test starts with none loaded.
    vxsound_freeall();
}

TEST_F(Services, TheRiffReaderChecksEveryChunk)
{
    auto good = wav(10);
    vxwav_info info;
    ASSERT_TRUE(vxwav_parse(good.data(), good.size(), &info));
    EXPECT_EQ(info.rate, 8000);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bits, 8);
    EXPECT_EQ(info.bytes, 10u);
    // The data pointer points into the caller's buffer, 44 bytes in, just after the header that
    // wav() builds.
    EXPECT_EQ(info.data, good.data() + 44);

    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
        size_t cut;   // bytes to drop from the end
    } broken[] = {
        {"RIFF size past the end", 4, 0xFF, 0},
        {"fmt size past the end", 16, 0xF0, 0},
        {"data size past the end", 41, 0x01, 0},
        {"short fmt", 16, 8, 0},
        {"compressed", 20, 2, 0},
        {"three channels", 22, 3, 0},
        {"12 bits", 34, 12, 0},
        {"no WAVE", 8, 'X', 0},
        {"cut inside the data", 0, 'R', 3},
    };
    for (auto& b : broken) {
        auto w = good;
        // In the "cut" case, 'R' is written over the 'R' already there, so only the three dropped
        // bytes matter: ten samples need no pad byte, so the data chunk comes up short. Byte 41 is
        // the second byte of the data size, so writing 0x01 claims 266 bytes where only 10 exist.
        w[b.at] = b.value;
        w.resize(w.size() - b.cut);
        EXPECT_FALSE(vxwav_parse(w.data(), w.size(), &info)) << b.name;
        // The player rejects every image that the parser rejects.
        EXPECT_FALSE(vxllgui_soundplay(w.data(), w.size())) << b.name;
    }
    // Eleven bytes hold only part of the RIFF header.
    EXPECT_FALSE(vxwav_parse(good.data(), 11, &info));
    auto nodata = good;
    // Offset 36 is the start of the "data" tag; once it is spoiled, the image has no data chunk.
    nodata[36] = 'x';
    EXPECT_FALSE(vxwav_parse(nodata.data(), nodata.size(), &info));
}
