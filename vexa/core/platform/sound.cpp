// Sound output on one audio device through SDL2_mixer: buffers as mixer chunks, each with
// its own volume, music as the mixer's one piece. In headless mode a record of each sound
// on the virtual clock instead.
#include "vexa/core/platform/audio.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/files/curdir.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The device is given this many channels. Each play takes the first free one, so at most 16
// buffers sound at once.
constexpr int mixer_channels = 16;
// The cap is 2^28 bytes of samples per buffer, which keeps 36 + bytes within the WAV header's
// 32-bit size field.
constexpr size_t max_samples = (size_t)1 << 28;

// Buffer is one created sound, kept in g_buffers under its handle.
struct Buffer {
    std::vector<uint8_t> wav;   // the samples as a WAV image, for the mixer to convert
    size_t bytes = 0;           // of sample data
    uint32_t ms = 0;            // how long the samples last
    int tag = -1;
    // hdb is the latest volume in hundredths of a decibel, set by play and by setvolume.
    int hdb = 0;
    Mix_Chunk* chunk = nullptr; // made on the first play
    int channel = -1;           // the mixer channel it plays on
    // record is an index into g_sounds, or -1 when there is none.
    int record = -1;            // its latest headless record
};

std::mutex g_lock;
// Each headless play appends one record here. The indexes kept in Buffer::record and g_musicrecord
// stay valid until sound_clear_records.
std::vector<vxheadless_sound> g_sounds;
int g_stops = 0;

// This is the format of the next device open; changing it does not affect a device already open.
int g_rate = 44100, g_bits = 16, g_channels = 2;
bool g_open = false;
// g_tried is set by the first open attempt and blocks every retry until vxplat_audio_close resets
// it.
bool g_tried = false;

std::map<int, Buffer> g_buffers;
// Handles start at 1, so create_buffer can return 0 for failure.
int g_nextbuffer = 1;
int g_librarybuffer = 0;   // the memory player's buffer, replaced at each sound

Mix_Music* g_music = nullptr;
bool g_musicopen = false;   // headless: a piece is open
int g_musictag = -1;
size_t g_musiclength = 0;
int g_musicvolume = 1000;
int g_musicrecord = -1;

int g_master = 65535;

// t_error holds the latest failure of this thread; success does not clear it.
thread_local std::string t_error;

void fail(const std::string& why)
{
    t_error = why;
}

uint32_t now()
{
    return vxplat_clock_ms();
}

void put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    // The value is written little-endian, lowest byte first, as WAV requires.
    for (int i = 0; i < 4; i++)
        v[at + i] = (uint8_t)(x >> (8 * i));
}

// A WAV image around the samples, which the mixer reads and converts to its format.
std::vector<uint8_t> wav_image(const vxplat_pcm& pcm, size_t bytes)
{
    std::vector<uint8_t> v(44 + bytes);
    std::memcpy(v.data(), "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22);
    put32(v, 4, (uint32_t)(36 + bytes));
    // Example: 16-bit stereo at 44100 gives frame 4, byte rate 176400 and block align 4.
    int frame = pcm.channels * pcm.bits / 8;
    v[22] = (uint8_t)pcm.channels;
    put32(v, 24, (uint32_t)pcm.rate);
    put32(v, 28, (uint32_t)(pcm.rate * frame));
    v[32] = (uint8_t)frame;
    v[34] = (uint8_t)pcm.bits;
    std::memcpy(v.data() + 36, "data", 4);
    put32(v, 40, (uint32_t)bytes);
    std::memcpy(v.data() + 44, pcm.data, bytes);
    return v;
}

// Opens the device once; after a failure nothing tries again until it is closed.
bool open_device()
{
    if (g_open)
        return true;
    if (g_tried) {
        fail("no audio device");
        return false;
    }
    g_tried = true;
    // After a failure here g_tried stays set, so every later play fails with "no audio device"
    // until the audio is closed.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fail(std::string("audio: ") + SDL_GetError());
        return false;
    }
    Uint16 format = g_bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (Mix_OpenAudio(g_rate, format, g_channels, 1024) != 0) {
        fail(std::string("audio: ") + Mix_GetError());
        // The audio subsystem is released again when the mixer cannot open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The result is not checked, so a missing MP3 or MIDI decoder does not stop the device from
    // opening.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    Mix_AllocateChannels(mixer_channels);
    g_open = true;
    return true;
}

vxheadless_sound* record_of(int index)
{
    // An out-of-range index, -1 included, gives null, so the headless helpers then do nothing.
    return index >= 0 && index < (int)g_sounds.size() ? &g_sounds[(size_t)index] : nullptr;
}

bool headless_playing(int index)
{
    vxheadless_sound* r = record_of(index);
    // A headless sound plays while the virtual clock is before its stop time.
    return r && now() < r->stop;
}

void headless_stop(int index)
{
    vxheadless_sound* r = record_of(index);
    // Stopping moves stop back to now, so the record shows how long the sound played; a sound
    // already ended keeps its stop time.
    if (r && now() < r->stop)
        r->stop = now();
}

void headless_volume(int index, int volume)
{
    vxheadless_sound* r = record_of(index);
    if (!r || now() >= r->stop)
        return;
    // A change is recorded only when it differs from the latest volume, which is either the
    // starting volume or the last change.
    int last = r->volumes.empty() ? r->volume : r->volumes.back().volume;
    if (volume != last)
        r->volumes.push_back(vxheadless_volume{now(), volume});
}

bool chunk_playing(const Buffer& b)
{
    // Comparing the chunk on the channel matters: after this sound ends the channel can be reused
    // by another buffer, which must not be counted as this one or halted.
    return b.chunk && b.channel >= 0 && Mix_Playing(b.channel) && Mix_GetChunk(b.channel) == b.chunk;
}

void stop_buffer(Buffer& b)
{
    if (vxplat_is_headless()) {
        headless_stop(b.record);
        return;
    }
    if (chunk_playing(b))
        Mix_HaltChannel(b.channel);
    b.channel = -1;
}

void free_chunk(Buffer& b)
{
    stop_buffer(b);
    if (b.chunk)
        Mix_FreeChunk(b.chunk);
    b.chunk = nullptr;
}

int create_buffer(const vxplat_pcm& pcm, int tag)
{
    if (!pcm.data || pcm.rate <= 0 || pcm.rate > 384000 || pcm.channels < 1 || pcm.channels > 2 ||
        (pcm.bits != 8 && pcm.bits != 16)) {
        fail("unsupported sample format");
        return 0;
    }
    size_t frame = (size_t)(pcm.channels * pcm.bits / 8);
    // A trailing partial frame is dropped: with 16-bit stereo (4-byte frames), 1003 bytes become
    // 1000.
    size_t bytes = pcm.bytes - pcm.bytes % frame;
    if (bytes == 0 || bytes > max_samples) {
        fail("no samples or too many");
        return 0;
    }
    Buffer b;
    b.wav = wav_image(pcm, bytes);
    b.bytes = bytes;
    // The duration is truncated: 1000 bytes of 16-bit stereo at 44100 Hz are 250 frames, and
    // 250000 / 44100 gives 5 ms.
    b.ms = (uint32_t)((uint64_t)(bytes / frame) * 1000 / (uint64_t)pcm.rate);
    b.tag = tag;
    int h = g_nextbuffer++;
    g_buffers[h] = std::move(b);
    return h;
}

bool play_buffer(int buffer, int hdb)
{
    auto it = g_buffers.find(buffer);
    if (it == g_buffers.end()) {
        fail("no such buffer");
        return false;
    }
    Buffer& b = it->second;
    // Playing again restarts the buffer: an earlier play of it is stopped first.
    stop_buffer(b);
    b.hdb = hdb;
    if (vxplat_is_headless()) {
        vxheadless_sound r;
        r.tag = b.tag;
        r.length = b.bytes;
        r.time = now();
        r.kind = 0;
        r.volume = hdb;
        r.stop = now() + b.ms;
        // The index is taken before the push, so it points at the new record.
        b.record = (int)g_sounds.size();
        g_sounds.push_back(std::move(r));
        return true;
    }
    if (!open_device())
        return false;
    if (!b.chunk) {
        // The chunk is made only once and reused by later plays. The mixer frees the memory reader
        // (freesrc 1), while the WAV image stays in the buffer.
        b.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.wav.data(), (int)b.wav.size()), 1);
        if (!b.chunk) {
            fail(std::string("audio: ") + Mix_GetError());
            return false;
        }
    }
    // The volume is set on the chunk before it plays, so it applies to this play.
    Mix_VolumeChunk(b.chunk, vxplat_volume_fromhdb(hdb));
    b.channel = Mix_PlayChannel(-1, b.chunk, 0);
    if (b.channel < 0) {
        fail(std::string("audio: ") + Mix_GetError());
        return false;
    }
    return true;
}

bool is_midi(const char* path)
{
    size_t n = std::strlen(path);
    auto ends = [&](const char* ext) {
        size_t e = std::strlen(ext);
        return n >= e && strcasecmp(path + n - e, ext) == 0;
    };
    return ends(".mid") || ends(".midi");
}

bool readable_file(const std::string& name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(name.c_str(), R_OK) == 0;
}

// The sound fonts a MIDI piece is played with: those SDL_SOUNDFONTS names (';' between
// them), else the first of the system's usual ones; only files that can be read count.
std::string sound_fonts()
{
    std::string found;
    const char* env = std::getenv("SDL_SOUNDFONTS");
    if (env && *env) {
        std::string list = env;
        size_t start = 0;
        // The loop runs while start is at most the size, so the last piece is handled too. Empty
        // pieces are skipped: "a.sf2;;b.sf2" with both readable gives "a.sf2;b.sf2".
        while (start <= list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string::npos)
                end = list.size();
            std::string one = list.substr(start, end - start);
            if (!one.empty() && readable_file(one))
                found += (found.empty() ? "" : ";") + one;
            start = end + 1;
        }
        // Once SDL_SOUNDFONTS is set, the system's files are never tried, even when none of the
        // named files is readable.
        return found;
    }
    for (const char* f : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                          "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (readable_file(f))
            return f;
    return found;
}

void close_music()
{
    if (vxplat_is_headless()) {
        if (g_musicopen)
            headless_stop(g_musicrecord);
    } else if (g_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(g_music);
    }
    g_music = nullptr;
    g_musicopen = false;
    g_musicrecord = -1;
}

} // namespace

int vxplat_volume_fromhdb(int hundredthDb)
{
    // Zero or above gives full volume. Below zero the volume is 10^(hdb/2000) of full: -2000 (−20
    // dB) gives 128 × 0.1 = 12.8, rounded to 13.
    if (hundredthDb >= 0)
        return MIX_MAX_VOLUME;
    return (int)std::lround(MIX_MAX_VOLUME * std::pow(10.0, hundredthDb / 2000.0));
}

void vxplat_audio_setformat(int rate, int bits, int channels)
{
    std::lock_guard<std::mutex> g(g_lock);
    // Values out of range leave the current setting.
    if (rate > 0)
        g_rate = rate;
    if (bits == 8 || bits == 16)
        g_bits = bits;
    if (channels == 1 || channels == 2)
        g_channels = channels;
}

void vxplat_audio_close()
{
    std::lock_guard<std::mutex> g(g_lock);
    // Chunks are freed, but the buffers and their WAV images stay, so a later play reopens the
    // device and loads the chunk again.
    close_music();
    for (auto& [h, b] : g_buffers)
        free_chunk(b);
    if (g_open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_open = false;
    // Clearing g_tried lets the next play try the device again.
    g_tried = false;
}

const char* vxplat_audio_error()
{
    // The pointer stays valid until the next failure on the same thread.
    return t_error.c_str();
}

int vxplat_buffer_create(const vxplat_pcm& pcm, int tag)
{
    std::lock_guard<std::mutex> g(g_lock);
    return create_buffer(pcm, tag);
}

void vxplat_buffer_free(int buffer)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_buffers.find(buffer);
    if (it == g_buffers.end())
        return;
    free_chunk(it->second);
    g_buffers.erase(it);
}

bool vxplat_buffer_play(int buffer, int hundredthDb)
{
    std::lock_guard<std::mutex> g(g_lock);
    return play_buffer(buffer, hundredthDb);
}

void vxplat_buffer_setvolume(int buffer, int hundredthDb)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_buffers.find(buffer);
    if (it == g_buffers.end())
        return;
    Buffer& b = it->second;
    b.hdb = hundredthDb;
    if (vxplat_is_headless())
        headless_volume(b.record, hundredthDb);
    else if (b.chunk)
        Mix_VolumeChunk(b.chunk, vxplat_volume_fromhdb(hundredthDb));
}

void vxplat_buffer_stop(int buffer)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_buffers.find(buffer);
    if (it != g_buffers.end())
        stop_buffer(it->second);
}

bool vxplat_buffer_playing(int buffer)
{
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_buffers.find(buffer);
    if (it == g_buffers.end())
        return false;
    return vxplat_is_headless() ? headless_playing(it->second.record) : chunk_playing(it->second);
}

bool vxplat_music_open(const char* path, int tag)
{
    std::lock_guard<std::mutex> g(g_lock);
    close_music();
    // The resolved path is the one checked and loaded, while the MIDI test below looks at the name
    // as given.
    std::string file = vxpath_resolve(path);
    struct stat st;
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        fail("no such file");
        return false;
    }
    if (is_midi(path)) {
        std::string fonts = sound_fonts();
        if (fonts.empty()) {
            const char* env = std::getenv("SDL_SOUNDFONTS");
            fail(std::string("no sound font for MIDI found (SDL_SOUNDFONTS=") + (env ? env : "") + ")");
            return false;
        }
        Mix_SetSoundFonts(fonts.c_str());
    }
    g_musictag = tag;
    g_musiclength = (size_t)st.st_size;
    // Every open resets the piece's volume to full.
    g_musicvolume = 1000;
    if (vxplat_is_headless()) {
        g_musicopen = true;
        return true;
    }
    if (!open_device())
        return false;
    // The piece is read while it plays: its file is opened close-on-exec, so that no child
    // program inherits it.
    std::FILE* fp = std::fopen(file.c_str(), "rbe");
    SDL_RWops* rw = fp ? SDL_RWFromFP(fp, SDL_TRUE) : nullptr;
    // Once the SDL reader exists it owns fp (autoclose), and Mix_LoadMUS_RW with freesrc 1 takes
    // the reader, so fp is closed here only when wrapping failed.
    if (fp && !rw)
        std::fclose(fp);
    g_music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!g_music) {
        fail(std::string("audio: ") + Mix_GetError());
        return false;
    }
    return true;
}

bool vxplat_music_play()
{
    std::lock_guard<std::mutex> g(g_lock);
    if (vxplat_is_headless()) {
        if (!g_musicopen)
            return false;
        // Playing again ends the previous record of the piece before a new one starts.
        headless_stop(g_musicrecord);
        vxheadless_sound r;
        r.tag = g_musictag;
        r.length = g_musiclength;
        r.time = now();
        r.kind = 1;
        r.volume = g_musicvolume;
        g_musicrecord = (int)g_sounds.size();
        g_sounds.push_back(std::move(r));
        return true;
    }
    if (!g_music)
        return false;
    // This maps 0..1000 to 0..MIX_MAX_VOLUME with rounding: 500 gives (64000 + 500) / 1000 = 64.
    Mix_VolumeMusic((g_musicvolume * MIX_MAX_VOLUME + 500) / 1000);
    if (Mix_PlayMusic(g_music, 1) != 0) {
        fail(std::string("audio: ") + Mix_GetError());
        return false;
    }
    return true;
}

void vxplat_music_setvolume(int volume)
{
    std::lock_guard<std::mutex> g(g_lock);
    // The volume is clamped to 0..1000, both stored and recorded.
    g_musicvolume = volume < 0 ? 0 : volume > 1000 ? 1000 : volume;
    if (vxplat_is_headless())
        headless_volume(g_musicrecord, g_musicvolume);
    else if (g_music)
        Mix_VolumeMusic((g_musicvolume * MIX_MAX_VOLUME + 500) / 1000);
}

int vxplat_music_volume()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_musicvolume;
}

void vxplat_music_close()
{
    std::lock_guard<std::mutex> g(g_lock);
    close_music();
}

bool vxplat_music_playing()
{
    std::lock_guard<std::mutex> g(g_lock);
    if (vxplat_is_headless())
        return g_musicopen && headless_playing(g_musicrecord);
    return g_music && Mix_PlayingMusic();
}

int vxplat_mastervolume_get()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_master;
}

void vxplat_mastervolume_set(int value)
{
    std::lock_guard<std::mutex> g(g_lock);
    // The value is clamped to 0..65535; here it is only stored and returned.
    g_master = value < 0 ? 0 : value > 65535 ? 65535 : value;
}

bool vxplat_sound_play(const vxplat_pcm& pcm, int tag)
{
    std::lock_guard<std::mutex> g(g_lock);
    // Only one library buffer exists at a time: the previous one is freed before the next is made.
    // If create_buffer fails, g_librarybuffer stays 0.
    if (g_librarybuffer) {
        auto it = g_buffers.find(g_librarybuffer);
        if (it != g_buffers.end()) {
            free_chunk(it->second);
            g_buffers.erase(it);
        }
        g_librarybuffer = 0;
    }
    g_librarybuffer = create_buffer(pcm, tag);
    // The sound plays at full volume (0 hundredths of a decibel).
    return g_librarybuffer && play_buffer(g_librarybuffer, 0);
}

void vxplat_sound_stop()
{
    std::lock_guard<std::mutex> g(g_lock);
    // Headless mode counts every call, even when nothing is playing.
    if (vxplat_is_headless())
        g_stops++;
    // The device opens with the first sound, so that a machine without sound output is
    // not asked for it (nor complains) at every start; until then nothing plays.
    auto it = g_buffers.find(g_librarybuffer);
    if (it != g_buffers.end())
        stop_buffer(it->second);
}

std::vector<vxheadless_sound> vxheadless_sounds()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_sounds;
}

int vxheadless_soundstops()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_stops;
}

void vxplat_internal::sound_clear_records()
{
    std::lock_guard<std::mutex> g(g_lock);
    g_sounds.clear();
    g_stops = 0;
    // The records the buffers and the piece point to are gone: they play no more.
    for (auto& [h, b] : g_buffers)
        b.record = -1;
    g_musicrecord = -1;
}

void vxplat_internal::sound_close()
{
    vxplat_audio_close();
}

// The records of services, sounds and presents are cleared together; buffers and an open piece
// remain.
void vxheadless_clear_records()
{
    vxplat_internal::services_clear_records();
    vxplat_internal::sound_clear_records();
    vxplat_internal::presents_clear_records();
}
