// The audio device: buffers and music recorded on the virtual clock, the mixer's volumes,
// and on SDL's dummy audio driver the real mixer (a buffer that ends, a MIDI piece that
// finds no sound font).
#include "vexa/core/platform/audio.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/core/tests/support/sdl_dummy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// 16-bit mono samples at 8000 Hz.
std::vector<uint8_t> samples(size_t n)
{
    // Two bytes per sample, so n samples take 2n bytes. At 8000 Hz, 4000 samples last 500 ms.
    std::vector<uint8_t> v;
    for (size_t i = 0; i < n; i++) {
        v.push_back((uint8_t)(i * 7));
        v.push_back((uint8_t)(i % 50));
    }
    return v;
}

vxplat_pcm pcmOf(const std::vector<uint8_t>& v)
{
    vxplat_pcm p;
    p.data = v.data();
    p.bytes = v.size();
    p.rate = 8000;
    p.channels = 1;
    p.bits = 16;
    return p;
}

TEST(Audio, AttenuationBecomesTheMixersVolume)
{
    // hdb is hundredths of a decibel. The rows match 128 × 10^(hdb/2000), rounded, with a ceiling
    // of 128: -301 gives 90.6, which becomes 91; -2000 gives 12.8, which becomes 13; -6000 gives
    // 0.13, which becomes 0.
    struct {
        int hdb, volume;
    } cases[] = {{0, 128}, {300, 128}, {-301, 91}, {-2000, 13}, {-6000, 0}, {-10000, 0}};
    for (auto c : cases)
        EXPECT_EQ(vxplat_volume_fromhdb(c.hdb), c.volume) << c.hdb;
}

TEST(Audio, HeadlessBuffersPlayForTheirSamplesAndRecordVolumeAndStop)
{
    vxplat_start();
    ASSERT_TRUE(vxplat_is_headless());
    vxheadless_clear_records();
    auto v = samples(4000);   // 500 ms
    vxplat_pcm bad = pcmOf(v);
    // A depth of 24 bits and a buffer shorter than one frame (2 bytes for 16-bit mono) are both
    // refused with 0.
    bad.bits = 24;
    EXPECT_EQ(vxplat_buffer_create(bad, 1), 0);
    bad = pcmOf(v);
    bad.bytes = 1;   // less than one frame
    EXPECT_EQ(vxplat_buffer_create(bad, 1), 0);

    int b = vxplat_buffer_create(pcmOf(v), 7);
    ASSERT_GT(b, 0);
    // The headless clock is virtual, so each vxheadless_advance moves it by exactly the given
    // milliseconds.
    uint32_t t0 = vxplat_clock_ms();
    ASSERT_TRUE(vxplat_buffer_play(b, -301));
    vxheadless_advance(200);
    vxplat_buffer_setvolume(b, -600);
    // At 499 ms the buffer is still playing; at 500 ms, its length, it has ended.
    vxheadless_advance(299);
    EXPECT_TRUE(vxplat_buffer_playing(b));
    vxheadless_advance(1);
    EXPECT_FALSE(vxplat_buffer_playing(b));
    // Playing again after the end opens a second record starting at t0 + 500.
    ASSERT_TRUE(vxplat_buffer_play(b, 0));   // again from the start
    vxheadless_advance(100);
    vxplat_buffer_stop(b);
    EXPECT_FALSE(vxplat_buffer_playing(b));
    vxplat_buffer_free(b);
    EXPECT_FALSE(vxplat_buffer_play(b, 0));

    auto s = vxheadless_sounds();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].tag, 7);
    // 8000 bytes are 4000 samples of 2 bytes. The first record ends at its natural end, t0 + 500.
    // The second record ends at t0 + 600, where vxplat_buffer_stop was called.
    EXPECT_EQ(s[0].length, 8000u);
    EXPECT_EQ(s[0].time, t0);
    EXPECT_EQ(s[0].volume, -301);
    EXPECT_EQ(s[0].stop, t0 + 500);
    ASSERT_EQ(s[0].volumes.size(), 1u);
    EXPECT_EQ(s[0].volumes[0].time, t0 + 200);
    EXPECT_EQ(s[0].volumes[0].volume, -600);
    EXPECT_EQ(s[1].time, t0 + 500);
    EXPECT_EQ(s[1].stop, t0 + 600);
}

// Waits on the real clock until the buffer has ended; false after 30 s (a hang).
bool endsWithin30s(int buffer)
{
    // 3000 waits of 10 ms make up the 30 s limit.
    for (int i = 0; i < 3000 && vxplat_buffer_playing(buffer); i++)
        SDL_Delay(10);
    return !vxplat_buffer_playing(buffer);
}

TEST(AudioSdl, TheMixerPlaysABufferToItsEndAndMidiNeedsASoundFont)
{
    ScratchDir dir;
    // The variable is saved so it can be restored after the block. had tells an unset variable
    // apart from an empty one.
    std::string old = std::getenv("SDL_SOUNDFONTS") ? std::getenv("SDL_SOUNDFONTS") : "";
    bool had = std::getenv("SDL_SOUNDFONTS") != nullptr;
    {
        SdlDummy sdl;
        ASSERT_EQ(sdl.backend, vxplat_sdl);
        auto v = samples(800);   // 100 ms
        int b = vxplat_buffer_create(pcmOf(v), 1);
        ASSERT_GT(b, 0);
        // Creating a buffer does not open SDL audio; that happens only on the first play.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);   // nothing opened yet
        ASSERT_TRUE(vxplat_buffer_play(b, -301)) << vxplat_audio_error();
        EXPECT_TRUE(endsWithin30s(b));
        ASSERT_TRUE(vxplat_buffer_play(b, 0));
        vxplat_buffer_stop(b);
        EXPECT_FALSE(vxplat_buffer_playing(b));

        // The length is passed explicitly because the bytes contain NULs.
        std::string midi = dir.put("piece.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x0c\0\x90\x3c\x40\x60\x80\x3c\x40\0\xff\x2f\0", 34));
        // Points the sound fonts at a file that does not exist, so opening MIDI must fail with
        // that message.
        setenv("SDL_SOUNDFONTS", (dir / "missing.sf2").c_str(), 1);
        EXPECT_FALSE(vxplat_music_open(midi.c_str(), 10));
        EXPECT_EQ(std::string(vxplat_audio_error()).rfind("no sound font for MIDI found", 0), 0u) << vxplat_audio_error();
        EXPECT_FALSE(vxplat_music_play());
        EXPECT_FALSE(vxplat_music_playing());
        // A missing file and a file holding no music both fail to open.
        EXPECT_FALSE(vxplat_music_open((dir / "missing.mp3").c_str(), 10));
        EXPECT_FALSE(vxplat_music_open(dir.put("noise.mp3", "not a piece of music").c_str(), 10));
        vxplat_buffer_free(b);
    }
    // Restores the environment as it was before the test.
    if (had)
        setenv("SDL_SOUNDFONTS", old.c_str(), 1);
    else
        unsetenv("SDL_SOUNDFONTS");
}

} // namespace
