// Measures the display's frame rate from the beam's wraps.
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/plat.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void writeSamples(const int32_t* times, const int32_t* lines, int count)
{
    // The file is written in the data folder; a data folder that cannot be fixed ends the program
    // here.
    ChdirDataDir();
    std::string path = vxpath_resolve("retracer_initvalues.txt");
    std::FILE* f = std::fopen(path.c_str(), "wbe");
    if (!f)
        return;
    // The first row has no earlier line, so it has no difference column.
    std::fprintf(f, "%4d %4d\r\n", times[0], lines[0]);
    for (int i = 1; i < count; i++)
        std::fprintf(f, "%4d %4d %5d\r\n", times[i], lines[i], lines[i] - lines[i - 1]);
    std::fclose(f);
}

} // namespace

CalibrationResult RetracerEvaluateSamples(const int32_t* times, const int32_t* lines, int count)
{
    CalibrationResult r;
    // A failed read anywhere means the beam cannot be followed; a -1 must not count as
    // a wrap either.
    for (int i = 0; i < count; i++)
        if (lines[i] < 0)
            return r;
    int32_t first = 0, last = 0;
    // A line number smaller than the one before is a wrap: the beam went back to the top; first
    // and last keep the times of the first and the last wrap.
    for (int i = 1; i < count; i++) {
        if (lines[i] >= lines[i - 1])
            continue;
        if (r.wraps++ == 0)
            first = times[i];
        last = times[i];
    }
    r.span = last - first;
    if (r.wraps < 2 || r.span <= 0)
        return r;
    // For wraps at 10, 27, 43 and 60 ms: span 50, periods 3, tproframe 50*100/3 = 1666 (hundredths
    // of a millisecond), fps 3*1000/50 = 60, inside 40 to 130.
    int periods = r.wraps - 1;
    r.tproframe = r.span * 100 / periods;
    r.fps = periods * 1000 / r.span;
    r.works = r.fps >= 40 && r.fps <= 130;
    return r;
}

void RetracerCalibrate()
{
    int frequency = vxllgui_monitorfrequency();
    LogPrintf("GetMonitorFrequency=%d", frequency);
    // A reported frequency below 40, a 0 included, counts as 60.
    if (frequency < 40)
        frequency = 60;
    // These defaults stay when the measurement fails: 60 gives 6000 and 10000000/6000 = 1666.
    retracer_fps = std::max(1, frequency * 100);
    retracer_mspf = 10000000 / retracer_fps.load();
    retracer_scanlinedetectionworks = true;

    // When vxwait_ms returns false the pause is made with a plain sleep.
    if (!vxwait_ms(100))
        vxplat_sleep_ms(100);
    int32_t times[CalibrationSamples], lines[CalibrationSamples];
    // Times count from the first sample; the unsigned difference stays right when the clock wraps.
    uint32_t first = vxplat_clock_ms();
    for (int i = 0; i < CalibrationSamples; i++) {
        uint32_t now = vxplat_clock_ms();
        lines[i] = RetracerGetScanLine();
        times[i] = int32_t(now - first);
        // Waiting for the clock to move on takes at most one sample per millisecond tick.
        while (vxplat_clock_ms() == now)
            vxplat_yield();
    }
    writeSamples(times, lines, CalibrationSamples);

    CalibrationResult r = RetracerEvaluateSamples(times, lines, CalibrationSamples);
    if (r.wraps >= 2 && r.span > 0)
        LogPrintf("Retracer: nulldurchgaenge=%d  nt=%d  tproframe=%d fps=%d ", r.wraps, r.span, r.tproframe, r.fps);
    if (r.works) {
        retracer_fps = r.fps;
        retracer_mspf = r.tproframe;
        return;
    }
    // The defaults stay, but the program no longer counts on reading the beam; every sample is
    // logged for a look at why.
    retracer_scanlinedetectionworks = false;
    LogPrintf("keine Strahlr\374cklauferkennung");  // "keine Strahlrücklauferkennung"
    for (int i = 0; i < CalibrationSamples; i++)
        LogPrintf("  [%03d] t=%4d ln=%4d", i, times[i], lines[i]);
}
