// Sound output: SDL audio in the sdl backend (a queue that a new sound replaces), a
// record of (tag, length, time) in headless mode.
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/services.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_lock;
std::vector<vxheadless_sound> g_sounds;
int g_stops = 0;
SDL_AudioDeviceID g_dev = 0;
SDL_AudioSpec g_have{};
bool g_tried = false;

bool open_device()
{
    if (g_dev)
        return true;
    if (g_tried)
        return false;
    g_tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    g_dev = SDL_OpenAudioDevice(nullptr, 0, &want, &g_have, 0);
    if (!g_dev)
        return false;
    SDL_PauseAudioDevice(g_dev, 0);
    return true;
}

} // namespace

bool vxplat_sound_play(const vxplat_pcm& pcm, int tag)
{
    if (!pcm.data || pcm.rate <= 0 || pcm.channels < 1 || pcm.channels > 2 || (pcm.bits != 8 && pcm.bits != 16))
        return false;
    std::lock_guard<std::mutex> g(g_lock);
    if (vxplat_is_headless()) {
        g_sounds.push_back(vxheadless_sound{tag, pcm.bytes, vxplat_clock_ms()});
        return true;
    }
    if (!open_device())
        return false;
    SDL_ClearQueuedAudio(g_dev);
    SDL_AudioCVT cvt;
    SDL_AudioFormat fmt = pcm.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    int frame = pcm.channels * pcm.bits / 8;
    size_t bytes = pcm.bytes - pcm.bytes % (size_t)frame;
    if (bytes == 0 || bytes > (size_t)1 << 28)
        return false;
    if (SDL_BuildAudioCVT(&cvt, fmt, (Uint8)pcm.channels, pcm.rate, g_have.format, g_have.channels, g_have.freq) < 0)
        return false;
    cvt.len = (int)bytes;
    std::vector<Uint8> buf(bytes * (size_t)(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::copy_n(pcm.data, bytes, buf.begin());
    cvt.buf = buf.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return false;
    int out = cvt.needed ? cvt.len_cvt : (int)bytes;
    return SDL_QueueAudio(g_dev, buf.data(), (Uint32)out) == 0;
}

void vxplat_sound_stop()
{
    std::lock_guard<std::mutex> g(g_lock);
    if (vxplat_is_headless()) {
        g_stops++;
        return;
    }
    // The device opens with the first sound, so that a machine without sound output is
    // not asked for it (nor complains) at every start; until then nothing plays.
    if (g_dev)
        SDL_ClearQueuedAudio(g_dev);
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
}

void vxplat_internal::sound_close()
{
    std::lock_guard<std::mutex> g(g_lock);
    if (g_dev)
        SDL_CloseAudioDevice(g_dev);
    g_dev = 0;
    g_tried = false;
}

void vxheadless_clear_records()
{
    vxplat_internal::services_clear_records();
    vxplat_internal::sound_clear_records();
    vxplat_internal::presents_clear_records();
}
