// A WAV sound played at full volume on a device of the WAV's own rate, format and
// channels reaches the device sample for sample: SDL's disk audio driver writes what the
// device gets to a file, and sox reads that file as raw samples.
#include "vexa/core/platform/audio.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/sound/wav.h"
#include "vexa/core/tests/support/run_command.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/core/tests/support/sdl_dummy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;

// A WAV file of 16-bit mono samples: a tone that never touches 0, so that the run of
// its samples stands out from the silence around it.
std::string toneWav(size_t n, std::vector<int>* values)
{
    std::string w = std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0", 24);
    auto put = [&](uint32_t x, int bytes) {
        for (int i = 0; i < bytes; i++)
            w.push_back((char)(x >> (8 * i)));
    };
    put(Rate, 4);
    put(Rate * 2, 4);
    put(2, 2);
    put(16, 2);
    w += "data";
    put((uint32_t)(n * 2), 4);
    for (size_t i = 0; i < n; i++) {
        int v = (int)std::lround(12000 * std::sin(i * 0.05)) + (i % 2 ? 3001 : -3001);
        values->push_back(v);
        put((uint32_t)(uint16_t)(int16_t)v, 2);
    }
    uint32_t riff = (uint32_t)w.size() - 8;
    for (int i = 0; i < 4; i++)
        w[4 + i] = (char)(riff >> (8 * i));
    return w;
}

TEST(AudioDisk, TheDeviceGetsTheWavsSamplesAsOneRun)
{
    ScratchDir dir;
    std::vector<int> values;
    std::string wav = toneWav(Rate / 4, &values);
    vxwav_info info;
    ASSERT_TRUE(vxwav_parse((const uint8_t*)wav.data(), wav.size(), &info));
    std::string raw = dir / "device.raw";
    {
        SdlDummy sdl;
        ASSERT_EQ(sdl.backend, vxplat_sdl);
        setenv("SDL_AUDIODRIVER", "disk", 1);   // SdlDummy puts it back
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        vxplat_audio_setformat(info.rate, info.bits, info.channels);
        int b = vxplat_buffer_create(vxwav_pcm(info), 1);
        ASSERT_GT(b, 0);
        ASSERT_TRUE(vxplat_buffer_play(b, 0)) << vxplat_audio_error();
        // A hang guard only: the driver writes in real time.
        for (int i = 0; i < 3000 && vxplat_buffer_playing(b); i++)
            SDL_Delay(10);
        ASSERT_FALSE(vxplat_buffer_playing(b));
        vxplat_audio_close();   // the driver's last block is written
        vxplat_buffer_free(b);
        vxplat_audio_setformat(44100, 16, 2);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    std::string out;
    ASSERT_EQ(run_command("sox -t raw -r " + std::to_string(Rate) + " -e signed-integer -b 16 -c 1 -L '" + raw +
                              "' -t dat - 2>&1",
                          &out),
              0)
        << out;
    // Lines "time value" after two comment lines; values are sample / 32768.
    std::vector<int> got;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        double t, v;
        std::istringstream l(line);
        if (l >> t >> v)
            got.push_back((int)std::lround(v * 32768));
    }
    ASSERT_GE(got.size(), values.size());
    size_t start = 0;
    while (start < got.size() && got[start] == 0)
        start++;
    ASSERT_LE(start + values.size(), got.size());
    std::vector<int> run(got.begin() + (long)start, got.begin() + (long)(start + values.size()));
    EXPECT_EQ(run, values);
    for (size_t i = start + values.size(); i < got.size(); i++)
        ASSERT_EQ(got[i], 0) << i;
}

} // namespace
