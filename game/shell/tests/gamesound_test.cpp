// The game's sounds on the headless backend: volumes, the roles of the sound sets,
// broken and missing files, the fade-out of long pieces, MIDI and the mixer, the event
// queue, and both threads playing at once.
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/audio.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <initializer_list>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes bytes to a file of the given path.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PCM WAV file of 16-bit mono samples at 8000 Hz.
std::string wavFile(size_t samples)
{
    std::string w = std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data", 40);
    uint32_t bytes = (uint32_t)(samples * 2);
    for (int i = 0; i < 4; i++)
        w.push_back((char)(bytes >> (8 * i)));
    for (size_t i = 0; i < samples; i++) {
        int16_t v = (int16_t)((i % 40) * 800 - 16000);
        w.push_back((char)(v & 0xFF));
        w.push_back((char)((v >> 8) & 0xFF));
    }
    uint32_t riff = (uint32_t)w.size() - 8;
    for (int i = 0; i < 4; i++)
        w[4 + i] = (char)(riff >> (8 * i));
    return w;
}

// A sound set "sound%03d" in the program folder with the given files.
class SoundSetFolder {
public:
    SoundSetFolder(int number, std::initializer_list<const char*> names, size_t samples)
    {
        ChdirProgramDir();
        char name[20];
        std::snprintf(name, sizeof name, "/sound%03d", number);
        folder_ = std::string(ProgramDir) + name;
        std::filesystem::create_directories(folder_);
        for (const char* n : names)
            writeFile(folder_ + "/" + n, wavFile(samples));
    }
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
};

class GameSound : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        std::filesystem::create_directories(scratch / "program");
        ASSERT_TRUE(FixProgramDirForTests((scratch / "program").c_str()));
        SetUpFolders();
        vxplat_start();
        SelectEdition(EditionD1);
        ForgetGameSound();
        vxheadless_clear_records();
        SoundOn = true;
        ASSERT_TRUE(PlaySoundInit());
        fonts.unset();
    }
    void TearDown() override
    {
        ForgetGameSound();
        vxheadless_clear_records();
        while (vxevent_poll()) {
        }
        ShellFolders::TearDown();
    }
    // The log lines after the first `from` ones, text only.
    std::vector<std::string> logLines(size_t from = 0)
    {
        std::vector<std::string> out;
        std::string all = readFile(logFile());
        size_t pos = 0, n = 0;
        while (pos < all.size()) {
            size_t end = all.find("\r\n", pos);
            if (end == std::string::npos)
                end = all.size();
            if (n++ >= from)
                out.push_back(all.substr(pos + 20, end - pos - 20));
            pos = end + 2;
        }
        return out;
    }
    size_t logCount() { return logLines().size(); }
    bool logged(const std::string& text, size_t from = 0)
    {
        for (const auto& l : logLines(from))
            if (l == text)
                return true;
        return false;
    }
    void poll(int ticks)
    {
        for (int i = 0; i < ticks; i++) {
            vxheadless_advance(10);
            PollSound();
        }
    }

    EnvVar fonts{"SDL_SOUNDFONTS"};
};

TEST(GameSoundVolume, PercentToHundredthsOfADecibel)
{
    struct {
        int percent, hdb;
    } cases[] = {{100, 0}, {50, -301}, {1, -1999}, {0, -10000}, {10, -999}, {150, 0}, {-5, -10000}};
    for (auto c : cases)
        EXPECT_EQ(VolumeToHundredthDb(c.percent), c.hdb) << c.percent;
}

TEST(GameSoundVolume, MixerVolumeIsTheProgramsValue)
{
    SetMixerVolume(40);
    EXPECT_EQ(vxplat_mastervolume_get(), 40 * 65535 / 100);
    EXPECT_EQ(GetMixerVolume(), 40);
    SetMixerVolume(100);
    EXPECT_EQ(GetMixerVolume(), 100);
}

TEST_F(GameSound, RolesComeFromTheirSoundSetsAndPlayWhileSoundIsOn)
{
    SoundSetFolder one(1, {"right.wav", "wrong.wav", "clack.wav"}, 800);
    SoundSetFolder two(2, {"right.wav", "wrong.wav", "clack.wav"}, 1600);
    for (int role = 0; role < SoundRoles; role++)
        SoundSet[role] = 1;
    SoundSet[1] = 2;   // wrong.wav from the second set
    SoundSet[3] = 0;     // clack is off
    LoadGameSounds();
    EXPECT_TRUE(logged("Lade Sound[1] " + one.path() + "/right.wav"));
    EXPECT_TRUE(logged("  LoadWave(" + two.path() + "/wrong.wav)=1 vol=0 dB"));
    EXPECT_TRUE(logged("  LoadWave(" + one.path() + "/gameover.wav)=0 vol=0 dB"));
    EXPECT_FALSE(logged("Lade Sound[4] " + one.path() + "/clack.wav"));

    PlayGameSound(2);
    PlayGameSound(4);   // off: nothing
    auto s = vxheadless_sounds();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].tag, 2);
    EXPECT_EQ(s[0].length, 3200u);   // 1600 samples of the second set
    EXPECT_EQ(s[0].volume, 0);

    size_t before = logCount();
    SoundOn = false;
    PlayGameSound(1);
    EXPECT_EQ(vxheadless_sounds().size(), 1u);
    EXPECT_EQ(logCount(), before);   // sound off logs nothing
    SoundOn = true;

    // A WAV ends by itself: the poll finds its buffer silent (1600 samples = 200 ms).
    poll(19);
    EXPECT_TRUE(GameSoundPlaying());
    poll(2);
    EXPECT_FALSE(GameSoundPlaying());
    EXPECT_TRUE(logged("sound finished", before));

    // A sound that plays is stopped by the next one.
    before = logCount();
    PlayGameSound(1);
    PlayGameSound(2);
    EXPECT_TRUE(logged("sound still playing, stop sound", before));
    s = vxheadless_sounds();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].stop, s[2].time);
}

TEST_F(GameSound, BrokenMissingAndUnboundedSlotsStaySilentAndAreLogged)
{
    std::string broken = wavFile(100);
    broken[20] = 3;   // floating-point samples, no PCM
    std::string paths[] = {
        scratch.put("broken.wav", broken),
        scratch.put("short.wav", "RIFF\x04\0\0\0WAVE"),
        scratch / "missing.wav",
        scratch.put("noise.ogg", "OggS"),
    };
    for (int slot = 1; slot <= 4; slot++)
        EXPECT_FALSE(LoadWave(slot, paths[slot - 1].c_str()));
    size_t before = logCount();
    for (int slot = 1; slot <= 4; slot++)
        PlaySoundSlot(slot);
    EXPECT_TRUE(vxheadless_sounds().empty());
    EXPECT_FALSE(GameSoundPlaying());
    auto lines = logLines(before);
    std::vector<std::string> expected = {"no sound buffer: " + paths[0], "no sound buffer: " + paths[1],
                                         "file " + paths[2] + " does not exist", "invalid sound: " + paths[3]};
    EXPECT_EQ(lines, expected);

    // Paths of at most 807 bytes; a slot outside the 20 is refused.
    std::string longName = scratch.path();
    while (807 - longName.size() > 200)
        longName += "/" + std::string(150, 'd');
    std::filesystem::create_directories(longName);
    longName += "/" + std::string(807 - longName.size() - 5, 'x') + ".wav";
    ASSERT_EQ(longName.size(), 807u);
    writeFile(longName, wavFile(100));
    EXPECT_TRUE(LoadWave(5, longName.c_str()));
    EXPECT_FALSE(LoadWave(6, (longName.substr(0, longName.size() - 4) + "y.wav").c_str()));
    EXPECT_TRUE(logged("  Pfad zu lang"));
    EXPECT_FALSE(LoadWave(20, paths[0].c_str()));
    EXPECT_FALSE(LoadWave(-1, paths[0].c_str()));
    PlaySoundSlot(20);
    PlaySoundSlot(5);
    ASSERT_EQ(vxheadless_sounds().size(), 1u);
    EXPECT_EQ(vxheadless_sounds()[0].tag, 5);

    // A failed reload leaves the slot silent, not with the sound it had.
    EXPECT_FALSE(LoadWave(5, paths[0].c_str()));
    PlaySoundSlot(5);
    EXPECT_EQ(vxheadless_sounds().size(), 1u);
}

TEST_F(GameSound, ALongPiecePlaysAHundredSecondsThenFadesOverOne)
{
    std::string mp3 = scratch.put("zwei-minuten.mp3", std::string(4000, '\x55'));
    EXPECT_FALSE(LoadWave(10, mp3.c_str()));   // music gives no buffer, the slot keeps its path
    vxheadless_advance(500);
    uint32_t start = vxplat_clock_ms();
    size_t before = logCount();
    PlaySoundSlot(10);
    ASSERT_TRUE(GameSoundPlaying());
    poll(9999);
    EXPECT_FALSE(logged("fade out", before));
    poll(1);
    EXPECT_TRUE(logged("fade out", before));
    poll(99);
    EXPECT_TRUE(GameSoundPlaying());
    EXPECT_TRUE(vxplat_music_playing());
    poll(1);
    EXPECT_FALSE(GameSoundPlaying());
    EXPECT_FALSE(vxplat_music_playing());
    EXPECT_TRUE(logged("sound finished", before));

    auto s = vxheadless_sounds();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].kind, 1);
    EXPECT_EQ(s[0].tag, 10);
    EXPECT_EQ(s[0].length, 4000u);
    EXPECT_EQ(s[0].time, start);
    EXPECT_EQ(s[0].volume, 1000);
    EXPECT_EQ(s[0].stop, start + 101000);
    // 99 steps down from 100 per cent: 990 after the first 10 ms of the fade, 10 at its end.
    ASSERT_EQ(s[0].volumes.size(), 99u);
    EXPECT_EQ(s[0].volumes.front().time, start + 100010);
    EXPECT_EQ(s[0].volumes.front().volume, 990);
    EXPECT_EQ(s[0].volumes.back().volume, 10);
    for (size_t i = 1; i < s[0].volumes.size(); i++)
        EXPECT_LT(s[0].volumes[i].volume, s[0].volumes[i - 1].volume);
}

TEST_F(GameSound, MidiNeedsASoundFontAndGivesTheMixerItsVolumeBackASecondAfterTheFade)
{
    std::string midi = scratch.put("piece.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14));
    LoadWave(10, midi.c_str());
    fonts.set(scratch / "missing.sf2");
    size_t before = logCount();
    PlaySoundSlot(10);
    EXPECT_FALSE(GameSoundPlaying());
    EXPECT_TRUE(vxheadless_sounds().empty());
    auto lines = logLines(before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("sound does not play: " + midi + " (no sound font", 0), 0u) << lines[0];

    fonts.set(scratch.put("font.sf2", "sfbk"));
    SetMixerVolume(80);
    PlaySoundSlot(10);
    ASSERT_TRUE(GameSoundPlaying());
    EXPECT_EQ(GetMixerVolume(), 100);   // the piece's own volume
    poll(SoundTickLimit + SoundFadeLength - 1);
    EXPECT_LT(GetMixerVolume(), 5);     // faded with the piece
    poll(1);
    EXPECT_FALSE(GameSoundPlaying());
    poll(SoundFadeLength - 1);
    EXPECT_LT(GetMixerVolume(), 5);     // not yet: a second after the end
    poll(1);
    EXPECT_EQ(GetMixerVolume(), 80);

    // Stopped while it plays: the mixer's volume comes back at once.
    PlaySoundSlot(10);
    EXPECT_EQ(GetMixerVolume(), 100);
    StopSound();
    EXPECT_EQ(GetMixerVolume(), 80);
    EXPECT_FALSE(vxplat_music_playing());
}

TEST_F(GameSound, TheEndingOfTheNameDecidesWhatAFileIs)
{
    std::filesystem::create_directories(scratch / "x.mid");
    std::filesystem::create_directories(scratch / "y.mp3");
    fonts.set(scratch.put("font.sf2", "sfbk"));
    struct Case {
        const char* name;
        int kind;   // the sound played: 0 a buffer, 1 music, -1 none
    } cases[] = {
        {"x.mid/right.wav", 0}, {"y.mp3/right.wav", 0}, {"a.mp3.wav", 0}, {"RIGHT.WAV", 0},
        {"b.wav.mp3", 1},       {"c.WAV.MID", 1},       {"d.mid.txt", -1}, {"e.mp3x", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = scratch.put(c.name, wavFile(100));
        vxheadless_clear_records();
        LoadWave(10, path.c_str());
        PlaySoundSlot(10);
        auto played = vxheadless_sounds();
        ASSERT_EQ(played.size(), c.kind < 0 ? 0u : 1u);
        if (c.kind >= 0) {
            EXPECT_EQ(played[0].kind, c.kind);
        }
        StopSound();
    }
}

TEST_F(GameSound, PlayingLeavesQueuedEventsAlone)
{
    std::string wav = scratch.put("right.wav", wavFile(100));
    ASSERT_TRUE(LoadWave(1, wav.c_str()));
    vxevent_post('a');
    vxevent_post(2002);
    PlaySoundSlot(1);
    EXPECT_EQ(vxevent_count(), 2);
    EXPECT_EQ(vxevent_poll(), 'a');
    EXPECT_EQ(vxevent_poll(), 2002);
}

// While the main loop polls seldom, a sound's start tells it once, so that the sound's
// steps are counted from its start.
TEST_F(GameSound, AStartWhileThePollingRestsIsPostedOnce)
{
    std::string wav = scratch.put("right.wav", wavFile(100));
    ASSERT_TRUE(LoadWave(1, wav.c_str()));
    SoundPollingRests(true);
    PlaySoundSlot(1);
    PlaySoundSlot(1);
    ASSERT_EQ(vxevent_count(), 1);
    EXPECT_EQ(vxevent_poll(), SoundStartCode());
    SoundPollingRests(false);
    StopSound();
}

// The frame timer's thread plays sounds while the main thread polls them (run under
// ThreadSanitizer by the thread build).
TEST_F(GameSound, TheTimerThreadPlaysWhileTheMainThreadPolls)
{
    SoundSetFolder set(3, {"clack.wav", "wall.wav"}, 400);
    for (int role = 0; role < SoundRoles; role++)
        SoundSet[role] = 3;
    LoadGameSounds();
    std::string mp3 = scratch.put("long.mp3", "ID3");
    LoadWave(10, mp3.c_str());
    std::atomic<bool> done{false};
    std::thread timer([&] {
        for (int i = 0; i < 2000; i++) {
            if (i % 3 == 0)
                PlaySoundSlot(10);
            else
                PlayGameSound(i % 3 == 1 ? 4 : 6);
            if (i % 7 == 0)
                StopSound();
        }
        done = true;
    });
    int polls = 0;
    while (!done || polls < 100) {
        PollSound();
        GameSoundPlaying();
        polls++;
    }
    timer.join();
    StopSound();
    EXPECT_FALSE(GameSoundPlaying());
    // Every play of the timer's thread was recorded, each as its kind and slot, and every
    // one has ended: none was lost or left playing by the polls in between.
    auto played = vxheadless_sounds();
    ASSERT_EQ(played.size(), 2000u);
    int music = 0, roles[2] = {};
    for (size_t i = 0; i < played.size(); i++) {
        SCOPED_TRACE(i);
        const auto& p = played[i];
        if (i % 3 == 0) {
            music++;
            EXPECT_EQ(p.kind, 1);
            EXPECT_EQ(p.tag, 10);
        } else {
            EXPECT_EQ(p.kind, 0);
            EXPECT_EQ(p.tag, i % 3 == 1 ? 4 : 6);
            roles[i % 3 - 1]++;
        }
        EXPECT_NE(p.stop, vxheadless_stillplaying);
    }
    EXPECT_EQ(music, 667);
    EXPECT_EQ(roles[0], 667);
    EXPECT_EQ(roles[1], 666);
}

} // namespace
