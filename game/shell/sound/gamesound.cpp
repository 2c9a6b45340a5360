// The game's sound slots and the sound in play.
#include "game/shell/sound/gamesound.h"

#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/audio.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/sound/sound.h"
#include "vexa/core/sound/wav.h"

#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

// Set by PlaySoundInit. While it is false, LoadWave and PlaySoundSlot hand off to vxsound_load and
// vxsound_play, and the slots below go unused.
std::atomic<bool> DirectSoundAvailable{false};

namespace {

// 1 << 28 bytes is 256 MiB; reading stops once the image passes it, and such a file gets no
// buffer.
constexpr size_t MaxWaveFile = (size_t)1 << 28;

// Indexed by role - 1. LoadGameSounds loads role n into slot n, so slot 0 gets no role file.
const char* const RoleFiles[SoundRoles] = {"right.wav", "wrong.wav", "nextlevel.wav", "clack.wav", "gameover.wav",
                                           "wall.wav", "wallaway.wav", "fire.wav", "disappear.wav"};

struct SoundSlot {
    std::string path;
    // 0 means no buffer: the file could not be read or parsed as WAV.
    int buffer = 0;     // platform buffer (WAV files that could be read)
    int volume = 100;   // per cent
    // Counted in units of 10 PollSound ticks, so 3 gives a limit of 30 ticks.
    int duration = 0;   // 0: the tick limit
};

// The sound in play.
struct Playing {
    int slot = 0;
    int kind = SoundNone;
    int volume = 100;
    // The music volume found right after the piece started.
    int mciVolumeFound = 0;
    // The mixer percent before a MIDI piece set the mixer to its own volume; it is restored when
    // the piece stops.
    int mixerKept = 0;
    // PollSound calls since the start; when they reach tickLimit, the sound fades.
    int ticks = 0;
    int tickLimit = SoundTickLimit;
    bool fadeEnabled = true;
    bool fading = false;
    int fadeCount = 0;
    int fadeLength = SoundFadeLength;
    bool playing = false;
    // After a MIDI piece faded out, the mixer gets its volume back this many ticks later.
    int mixerRestoreTicks = 0;
};

// Guards g_slots, g_loaded and g_play. g_playingFlag mirrors g_play.playing so GameSoundPlaying
// can read it without the lock.
std::mutex g_lock;
SoundSlot g_slots[SoundSlotCount];
// Roles that LoadGameSounds went through, whether or not their file loaded; PlayGameSound plays
// only these.
bool g_loaded[SoundSlotCount];
Playing g_play;
std::atomic<bool> g_playingFlag{false};

// Log lines gathered under the lock and written after it.
class Lines {
public:
    // A line is cut at 1199 characters. Each user declares its Lines before its lock_guard, so the
    // guard is destroyed first and LogPrintf runs without g_lock held.
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[1200];
        va_list ap;
        va_start(ap, format);
        std::vsnprintf(line, sizeof line, format, ap);
        va_end(ap);
        lines_.emplace_back(line);
    }
    ~Lines()
    {
        for (const auto& l : lines_)
            LogPrintf("%s", l.c_str());
    }

private:
    std::vector<std::string> lines_;
};

// Holds a volume to 1..100.
int clampVolume(int v)
{
    return v < 1 ? 1 : v > 100 ? 100 : v;
}

bool endsWith(const char* path, const char* ext)
{
    size_t n = std::strlen(path), k = std::strlen(ext);
    return n >= k && strcasecmp(path + n - k, ext) == 0;
}

// The kind of a file by the ending of its name (".wav", ".mp3", ".mid", in any case): a
// folder "x.mid" holding "right.wav" holds a WAV file.
int kindOf(const char* path)
{
    if (endsWith(path, ".wav"))
        return SoundWav;
    if (endsWith(path, ".mp3"))
        return SoundMp3;
    if (endsWith(path, ".mid"))
        return SoundMidi;
    return SoundNone;
}

// Maps the 0..65535 master volume to a rounded percent. Example: 32768 gives (3276800 + 5000) /
// 65536 = 50.
int mixerPercent()
{
    return (vxplat_mastervolume_get() * 100 + 5000) / 65536;
}

// The inverse scale: 50 gives 50 * 65535 / 100 = 32767.
void setMixerPercent(int percent)
{
    vxplat_mastervolume_set(percent * 65535 / 100);
}

// A WAV plays through its buffer, in hundredths of a decibel. MP3 and MIDI take music volume v *
// 10, and MIDI also moves the master mixer.
void setPlayVolume(int v)
{
    if (g_play.kind == SoundWav)
        vxplat_buffer_setvolume(g_slots[g_play.slot].buffer, VolumeToHundredthDb(v));
    else {
        vxplat_music_setvolume(v * 10);
        if (g_play.kind == SoundMidi)
            setMixerPercent(v);
    }
}

// Performs a pending delayed restore at once. Because playLocked calls this through stopLocked
// before it reads mixerKept, a new MIDI piece keeps the restored level, not the faded one.
void restoreMixerNow()
{
    if (g_play.mixerRestoreTicks > 0) {
        g_play.mixerRestoreTicks = 0;
        setMixerPercent(g_play.mixerKept);
    }
}

void finish(Lines& log)
{
    g_play.playing = false;
    g_playingFlag = false;
    log.add("sound finished");
}

// Callers hold g_lock.
void stopLocked(Lines& log)
{
    restoreMixerNow();
    if (!g_play.playing)
        return;
    log.add("sound still playing, stop sound");
    if (g_play.kind == SoundWav)
        vxplat_buffer_stop(g_slots[g_play.slot].buffer);
    else if (g_play.kind == SoundMp3 || g_play.kind == SoundMidi) {
        vxplat_music_close();
        if (g_play.kind == SoundMidi)
            setMixerPercent(g_play.mixerKept);
    }
    g_play.playing = false;
    g_playingFlag = false;
}

// Returns each slot to its defaults (empty path, volume 100, no buffer); callers hold g_lock.
void freeSlots()
{
    for (auto& s : g_slots) {
        if (s.buffer)
            vxplat_buffer_free(s.buffer);
        s = SoundSlot{};
    }
}

bool validSlot(int slot)
{
    return slot >= 0 && slot < SoundSlotCount;
}

} // namespace

// The 1e-10 floor keeps log10 finite. 100 gives 0, 50 gives -301, and 0 gives -10000.
int VolumeToHundredthDb(int percent)
{
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    double p = percent / 100.0 * (1 - 1e-10) + 1e-10;
    return (int)(1000 * std::log10(p));
}

int GetMixerVolume()
{
    return mixerPercent();
}

void SetMixerVolume(int percent)
{
    setMixerPercent(percent);
}

// The window is not used; the call only clears the slots, so every sound must be loaded again
// afterwards.
bool InitDirectSound(int window)
{
    (void)window;
    LogPrintf("init direct sound");
    std::lock_guard<std::mutex> g(g_lock);
    freeSlots();
    return true;
}

bool PlaySoundInit()
{
    LogPrintf("PlaySoundInit");
    bool ok = InitDirectSound(0);
    DirectSoundAvailable = ok;
    LogPrintf(ok ? "  ok" : "  Fehler!");
    return ok;
}

// The file is read and parsed outside the lock, and only the buffer swap is locked. The old buffer
// is freed after the swap, even when the new read failed, which leaves the slot without a buffer.
bool LoadWaveBuffer(int slot, const char* path)
{
    if (!validSlot(slot) || !path)
        return false;
    int buffer = 0;
    if (std::FILE* f = vxfile_open(path, "rb")) {
        std::vector<uint8_t> image;
        uint8_t chunk[65536];
        size_t got;
        // The loop stops once the image passes MaxWaveFile, so an oversized file costs at most one
        // chunk past the limit.
        while (image.size() <= MaxWaveFile && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
            image.insert(image.end(), chunk, chunk + got);
        std::fclose(f);
        vxwav_info info;
        if (image.size() <= MaxWaveFile && vxwav_parse(image.data(), image.size(), &info)) {
            buffer = vxplat_buffer_create(vxwav_pcm(info), slot);
        }
    }
    int old;
    {
        std::lock_guard<std::mutex> g(g_lock);
        old = g_slots[slot].buffer;
        g_slots[slot].buffer = buffer;
    }
    if (old)
        vxplat_buffer_free(old);
    return buffer != 0;
}

bool LoadWave(int slot, const char* path)
{
    LogPrintf("Lade Sound[%d] %s", slot, path ? path : "");
    if (!validSlot(slot) || !path) {
        LogPrintf("  kein Platz f\374r Sound %d", slot);  // "  kein Platz für Sound %d"
        return false;
    }
    if (std::strlen(path) > (size_t)SoundPathMax) {
        LogPrintf("  Pfad zu lang");
        return false;
    }
    if (!DirectSoundAvailable)
        return vxsound_load(slot, path);
    {
        std::lock_guard<std::mutex> g(g_lock);
        // The path is kept whatever the buffer's result, because playLocked opens MP3 and MIDI
        // slots by their path.
        g_slots[slot].path = path;
        g_slots[slot].volume = 100;
    }
    bool ok = LoadWaveBuffer(slot, path);
    LogPrintf("  LoadWave(%s)=%d vol=%d dB", path, ok ? 1 : 0, VolumeToHundredthDb(100));
    return ok;
}

void LoadGameSounds()
{
    {
        std::lock_guard<std::mutex> g(g_lock);
        // Cleared first, so a role whose set is 0 stays unplayable.
        for (bool& l : g_loaded)
            l = false;
    }
    ChdirProgramDir();
    for (int role = 1; role <= SoundRoles; role++) {
        int set = SoundSet[role - 1];
        if (set == 0)
            continue;
        char path[PathRoom + 64];
        // Example: ProgramDir "/g", set 7, role 1 gives "/g/sound007/right.wav".
        std::snprintf(path, sizeof path, "%s/sound%03d/%s", ProgramDir, set, RoleFiles[role - 1]);
        LoadWave(role, path);
        std::lock_guard<std::mutex> g(g_lock);
        // Marked even when LoadWave failed; playLocked then logs the reason at play time.
        g_loaded[role] = true;
    }
}

void PlayGameSound(int role)
{
    if (!SoundOn || !validSlot(role))
        return;
    {
        std::lock_guard<std::mutex> g(g_lock);
        if (!g_loaded[role])
            return;
    }
    LogPrintf("Spiele Ton %d", role);
    PlaySoundSlot(role);
}

namespace {

// While true, the first sound to start posts SoundStartCode and a wake message. The exchange
// resets the flag, so later starts post nothing until SoundPollingRests(true) is called again.
std::atomic<bool> g_pollingRests{false};

// Starts the slot's sound; true when it plays.
bool playLocked(int slot, Lines& log)
{
    // Any sound in play stops first, even when the new one then fails to start.
    stopLocked(log);
    g_play.slot = slot;
    const SoundSlot& s = g_slots[slot];
    const char* path = s.path.c_str();
    if (s.path.empty() || !vxfile_exists(path)) {
        log.add("file %s does not exist", path);
        return false;
    }
    g_play.kind = kindOf(path);
    if (g_play.kind == SoundNone) {
        log.add("invalid sound: %s", path);
        return false;
    }
    g_play.volume = clampVolume(s.volume);
    if (g_play.kind == SoundWav) {
        // A WAV file that could not be read has no buffer: the slot stays silent.
        if (!s.buffer) {
            log.add("no sound buffer: %s", path);
            return false;
        }
        if (!vxplat_buffer_play(s.buffer, VolumeToHundredthDb(g_play.volume))) {
            log.add("sound does not play: %s (%s)", path, vxplat_audio_error());
            return false;
        }
    } else {
        if (!vxplat_music_open(path, slot) || !vxplat_music_play()) {
            log.add("sound does not play: %s (%s)", path, vxplat_audio_error());
            vxplat_music_close();
            return false;
        }
        g_play.mciVolumeFound = vxplat_music_volume();
        vxplat_music_setvolume(g_play.volume * 10);
        if (g_play.kind == SoundMidi) {
            g_play.mixerKept = mixerPercent();
            setMixerPercent(g_play.volume);
        }
    }
    g_play.playing = true;
    g_playingFlag = true;
    g_play.ticks = 0;
    // Example: a duration of 3 gives 30 ticks; 0 gives SoundTickLimit.
    g_play.tickLimit = s.duration ? s.duration * 10 : SoundTickLimit;
    g_play.fadeEnabled = true;
    g_play.fading = false;
    g_play.fadeCount = 0;
    g_play.fadeLength = SoundFadeLength;
    return true;
}

} // namespace

void PlaySoundSlot(int slot)
{
    if (!validSlot(slot))
        return;
    if (!DirectSoundAvailable) {
        vxsound_play(slot);
        return;
    }
    Lines log;
    bool started;
    {
        std::lock_guard<std::mutex> g(g_lock);
        started = playLocked(slot, log);
    }
    if (started && g_pollingRests.exchange(false)) {
        vxevent_post(SoundStartCode());
        vxplat_msg wake;
        wake.kind = vxmsg_wake;
        vxplat_post(wake);
    }
}

void SoundPollingRests(bool rests)
{
    g_pollingRests = rests;
}

// The id is drawn once, on the first call, and every later call returns the same value.
int SoundStartCode()
{
    static const int code = vxnewid();
    return code;
}

void StopSound()
{
    Lines log;
    std::lock_guard<std::mutex> g(g_lock);
    stopLocked(log);
}

// Meant to be called once per tick. Example of the fade: volume 80, fadeLength 10 and fadeCount 3
// give 3 * 100 / 10 = 30, so 80 - 80 * 30 / 100 = 56.
void PollSound()
{
    Lines log;
    std::lock_guard<std::mutex> g(g_lock);
    if (g_play.mixerRestoreTicks > 0 && --g_play.mixerRestoreTicks == 0)
        setMixerPercent(g_play.mixerKept);
    if (!g_play.playing)
        return;
    g_play.ticks++;
    if (g_play.fading) {
        g_play.fadeCount++;
        if (g_play.fadeCount < g_play.fadeLength) {
            int v = g_play.volume - g_play.volume * (g_play.fadeCount * 100 / g_play.fadeLength) / 100;
            setPlayVolume(clampVolume(v));
            return;
        }
        if (g_play.kind == SoundWav)
            vxplat_buffer_stop(g_slots[g_play.slot].buffer);
        else {
            vxplat_music_close();
            // The mixer gets its volume back a second later, counted here.
            if (g_play.kind == SoundMidi)
                g_play.mixerRestoreTicks = SoundFadeLength;
        }
        finish(log);
        return;
    }
    // Before the limit, only a WAV that has ended on its own is noticed and finished; MP3 and MIDI
    // run until the limit and its fade.
    if (g_play.ticks < g_play.tickLimit) {
        if (g_play.kind == SoundWav && !vxplat_buffer_playing(g_slots[g_play.slot].buffer)) {
            vxplat_buffer_stop(g_slots[g_play.slot].buffer);
            finish(log);
        }
        return;
    }
    if (g_play.fadeEnabled) {
        // The fade starts on the next call; this call keeps the full volume.
        g_play.fading = true;
        log.add("fade out");
        return;
    }
    stopLocked(log);
}

bool GameSoundPlaying()
{
    return g_playingFlag;
}

// Also true while a mixer restore is pending after the sound finished, so polling continues until
// the mixer is back.
bool SoundNeedsPolling()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_play.playing || g_play.mixerRestoreTicks > 0;
}

void ForgetGameSound()
{
    std::lock_guard<std::mutex> g(g_lock);
    vxplat_music_close();
    freeSlots();
    for (bool& l : g_loaded)
        l = false;
    // Discards the sound in play and any pending mixer restore without stopping a WAV buffer; the
    // buffers are already freed above.
    g_play = Playing{};
    g_playingFlag = false;
}
