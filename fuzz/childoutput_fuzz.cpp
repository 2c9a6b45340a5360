// A child's output as the library hands it on in chunks: the input, repeated (the first
// byte says how often, up to 16 times, so that the output crosses the pipe's reads and the
// chunk size), is what the child (childcat.cpp, a static cat) prints. Every chunk is a
// string of bytes, the child's end comes once, after its output, and output of plain
// ASCII arrives whole and in order.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/services.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/process/process.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <poll.h>
#include <unistd.h>

namespace {

struct Seen {
    std::string text;
    int ends = 0;
    bool textAfterEnd = false;
};

intptr_t collect(void* data, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                 intptr_t)
{
    Seen* s = static_cast<Seen*>(data);
    if (code == vxev_childtext) {
        s->textAfterEnd |= s->ends > 0;
        s->text += reinterpret_cast<const char*>(a1);
    }
    if (code == vxev_childexit)
        s->ends++;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = [] {
        setenv("VEXA_BACKEND", "headless", 0);
        vxplat_start();
        vxllgui_init();
        return "/tmp/childoutput_fuzz_" + std::to_string(getpid()) + ".txt";
    }();
    if (size < 1)
        return 0;
    std::string one(reinterpret_cast<const char*>(data) + 1, size - 1), all;
    for (int i = 0; i <= data[0] % 16; i++)
        all += one;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(all.data(), 1, all.size(), f);
    std::fclose(f);

    Seen s;
    if (vxllgui_processstartargs(collect, &s, {FUZZ_CHILDCAT, file}) < 0)
        std::abort();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (s.ends == 0) {
        if (std::chrono::steady_clock::now() > end) {
            std::fprintf(stderr, "the child's end never came\n");
            std::abort();
        }
        vxllgui_processpoll();
        // Until the pipes have more to read (or the child's end is seen at the next poll).
        int fds[4];
        int n = vxllgui_processwaitfds(fds, 4);
        pollfd p[4];
        for (int i = 0; i < n; i++)
            p[i] = {fds[i], POLLIN, 0};
        if (s.ends == 0)
            poll(p, nfds_t(n), 1);
    }
    vxllgui_processpoll();
    if (s.ends != 1 || s.textAfterEnd || vxllgui_processcount() != 0)
        std::abort();
    bool ascii = true;
    for (unsigned char c : all)
        ascii &= c >= 1 && c < 0x80;
    if (ascii && s.text != all) {
        std::fprintf(stderr, "%zu bytes printed, %zu arrived\n", all.size(), s.text.size());
        std::abort();
    }
    unlink(file.c_str());
    return 0;
}
