// Fuzz target: the rich-text control's plain-text and RTF readers, then layout at a width,
// the text, and edits across the formats that were read. The first byte picks the reader
// (odd: RTF) and the width.
#include "vexa/core/richtext/rtdoc.h"
#include "vexa/core/richtext/rtread.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The store's invariants: counts add up, runs start at 0 and ascend inside the text.
void check(vxrt_doc* d)
{
    int64_t chars = -1;
    for (auto& p : d->paras) {
        chars += int64_t(p->text.size()) + 1;
        for (size_t i = 0; i < p->runs.size(); i++) {
            if ((i == 0 && p->runs[i].start != 0) || (i > 0 && p->runs[i].start <= p->runs[i - 1].start) ||
                p->runs[i].start >= p->text.size() || p->runs[i].fmt >= d->formats.size())
                __builtin_trap();
        }
        if (p->fmt >= d->formats.size())
            __builtin_trap();
    }
    if (chars != d->chars || d->chars > vxrt_maxchars)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    vxrt_doc d;
    vxrt_reset(&d, vxrt_format());
    const char* text = reinterpret_cast<const char*>(data + 1);
    if (data[0] & 1)
        vxrt_readrtf(&d, text, size - 1);
    else
        vxrt_readplain(&d, text, size - 1);
    check(&d);
    d.wrapwidth = data[0] >> 1;
    vxrt_layoutall(&d);
    std::string out;
    vxrt_text(&d, 0, d.chars, "\n", &out);
    if (int64_t(out.size()) != d.chars)
        __builtin_trap();
    // Edits across the runs: a bold middle, a cut-out and an insert with breaks.
    int64_t third = d.chars / 3;
    vxrt_reformat(&d, third, 2 * third, [](vxrt_format& f) { f.bold = !f.bold; });
    vxrt_erase(&d, third / 2, third + third / 2);
    bool cut;
    vxrt_insert(&d, d.chars / 2, "ab\r\ncd\ref", 10, 0, &cut);
    check(&d);
    vxrt_layoutall(&d);
    vxrt_paraaty(&d, d.height / 2);
    return 0;
}
