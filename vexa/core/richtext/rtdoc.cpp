// The text store: paragraphs with their format runs, inserting and removing text, and the
// offset and position caches.
#include "vexa/core/richtext/rtdoc.h"

#include <algorithm>
#include <cstring>

namespace {

// Key into the format table: the face, a NUL, the size digits and three flag letters. The NUL
// keeps face "A1" at size 2 apart from face "A" at size 12, which would both read "A12" without
// it.
std::string formatkey(const vxrt_format& f)
{
    std::string k = f.face;
    k += '\0';
    k += std::to_string(f.halfpoints);
    k += f.bold ? 'b' : '-';
    k += f.italic ? 'i' : '-';
    k += f.underline ? 'u' : '-';
    return k;
}

// Merges neighbours of one format, drops runs past the end, and goes back to a uniform
// paragraph when every character has the format of its end.
void normalize(vxrt_para* p)
{
    // No runs means the paragraph is already uniform.
    if (p->runs.empty())
        return;
    size_t len = p->text.size();
    std::vector<vxrt_run>& r = p->runs;
    size_t o = 0;
    // Compacts in place, with o counting the runs kept; runs are sorted by start.
    for (size_t i = 0; i < r.size(); i++) {
        // A run starting at or past the length holds no character, and neither does any run after
        // it. An empty paragraph keeps no runs.
        if (len == 0 || r[i].start >= len)
            break;
        // A run with the same format as the run kept before it merges into that run.
        if (o > 0 && r[o - 1].fmt == r[i].fmt)
            continue;
        // When two runs share one start, the earlier holds no character and the later one replaces
        // it.
        if (o > 0 && r[o - 1].start == r[i].start) {
            r[o - 1] = r[i];
            continue;
        }
        r[o++] = r[i];
    }
    r.resize(o);
    // Example: length 6, runs {0,3},{4,3},{6,5}, end format 3. The run at 6 goes and the one at 4
    // merges. The single run left matches the end, so the paragraph becomes uniform again.
    if (r.size() == 1 && r[0].fmt == p->fmt)
        r.clear();
}

// The explicit runs of a uniform paragraph.
void materialize(vxrt_para* p)
{
    if (p->runs.empty())
        p->runs.push_back({0, p->fmt});
}

void setrange(vxrt_para* p, size_t a, size_t b, uint16_t fmt)
{
    size_t len = p->text.size();
    // An empty or reversed range, or one past the end, changes nothing.
    if (a >= b || b > len)
        return;
    if (p->runs.empty() && fmt == p->fmt)
        return;
    materialize(p);
    // The format of character b is read before the runs are rebuilt, so the characters from b on
    // keep it.
    uint16_t after = b < len ? vxrt_fmtat(p, b) : 0;
    std::vector<vxrt_run> out;
    out.reserve(p->runs.size() + 2);
    for (const vxrt_run& r : p->runs)
        if (r.start < a)
            out.push_back(r);
    // Runs starting inside (a, b] are dropped. Example: length 10, runs {0,1},{5,2},
    // setrange(3,7,4): after is 2, giving {0,1},{3,4},{7,2}.
    out.push_back({uint32_t(a), fmt});
    if (b < len)
        out.push_back({uint32_t(b), after});
    for (const vxrt_run& r : p->runs)
        if (r.start > b)
            out.push_back(r);
    p->runs.swap(out);
    normalize(p);
}

void insertchars(vxrt_para* p, size_t i, const char* s, size_t n, uint16_t fmt)
{
    if (n == 0)
        return;
    // A uniform paragraph receiving its own format needs only the text.
    if (p->runs.empty() && fmt == p->fmt) {
        p->text.insert(i, s, n);
        return;
    }
    materialize(p);
    p->text.insert(i, s, n);
    // Runs at or after i move by n, except a run at 0, so the first run still starts at 0.
    // Example: runs {0,1},{4,2} with three characters inserted at 4 become {0,1},{7,2}; setrange
    // then gives 4 to 7 the format fmt.
    for (vxrt_run& r : p->runs)
        if (r.start >= i && r.start != 0)
            r.start += uint32_t(n);
    setrange(p, i, i + n, fmt);
}

void erasechars(vxrt_para* p, size_t a, size_t b)
{
    if (a >= b)
        return;
    p->text.erase(a, b - a);
    // Runs inside [a, b) collapse to a, and runs at or after b move back by b - a. Example: runs
    // {0,1},{3,2},{6,3}, erase 2 to 5: the starts become 0, 2 and 3.
    for (vxrt_run& r : p->runs)
        r.start = r.start <= a ? r.start : r.start >= b ? uint32_t(r.start - (b - a)) : uint32_t(a);
    // Runs that now start at the same place: the last one holds the characters that are left.
    std::vector<vxrt_run>& r = p->runs;
    size_t o = 0;
    for (size_t i = 0; i < r.size(); i++) {
        if (o > 0 && r[o - 1].start == r[i].start)
            r[o - 1] = r[i];
        else
            r[o++] = r[i];
    }
    r.resize(o);
    normalize(p);
}

// Cuts a paragraph at i; the part after it comes back as a new paragraph (not yet in the
// document) that keeps the old paragraph's end.
std::unique_ptr<vxrt_para> split(vxrt_para* p, size_t i)
{
    auto q = std::make_unique<vxrt_para>();
    q->text.assign(p->text, i, std::string::npos);
    q->fmt = p->fmt;
    if (!p->runs.empty()) {
        // The format at the cut starts q's runs. Runs starting after i follow, shifted back by i.
        uint16_t first = vxrt_fmtat(p, i);
        q->runs.push_back({0, first});
        for (const vxrt_run& r : p->runs)
            if (r.start > i)
                q->runs.push_back({uint32_t(r.start - i), r.fmt});
        normalize(q.get());
    }
    // The last character before the cut gives p its new end format, for the break that now ends
    // it. A cut at 0 takes the format of character 0.
    uint16_t mark = i > 0 ? vxrt_fmtat(p, i - 1) : vxrt_fmtat(p, 0);
    p->text.resize(i);
    if (i == 0)
        p->runs.clear();
    else if (!p->runs.empty() || mark != p->fmt)
        materialize(p);
    p->fmt = mark;
    normalize(p);
    return q;
}

// Appends q's characters and end to p.
void join(vxrt_para* p, vxrt_para* q)
{
    // An empty p simply takes q's text, runs and end.
    if (p->text.empty()) {
        p->text.swap(q->text);
        p->runs.swap(q->runs);
        p->fmt = q->fmt;
        return;
    }
    // p's characters get explicit runs before fmt changes to q's end format.
    materialize(p);
    uint32_t at = uint32_t(p->text.size());
    // A uniform q adds one run at p's old length; an empty q adds none.
    if (q->runs.empty()) {
        if (!q->text.empty())
            p->runs.push_back({at, q->fmt});
    } else {
        for (const vxrt_run& r : q->runs)
            p->runs.push_back({r.start + at, r.fmt});
    }
    p->text += q->text;
    p->fmt = q->fmt;
    normalize(p);
}

// Removes paragraphs [a, b) and their share of the document's height.
void dropparas(vxrt_doc* d, size_t a, size_t b)
{
    for (size_t k = a; k < b; k++) {
        const vxrt_para* p = d->paras[k].get();
        // Laid-out paragraphs give back their height, and the others their count in unlaid,
        // keeping both totals right.
        if (p->laidout)
            d->height -= p->height;
        else
            d->unlaid--;
    }
    d->paras.erase(d->paras.begin() + a, d->paras.begin() + b);
}

int64_t paralength(const vxrt_para* p) { return int64_t(p->text.size()); }

}  // namespace

void vxrt_reset(vxrt_doc* d, const vxrt_format& deflt)
{
    d->paras.clear();
    // The one empty paragraph is not laid out yet, hence unlaid is 1.
    d->paras.push_back(std::make_unique<vxrt_para>());
    d->formats.assign(1, deflt);
    d->formatindex.clear();
    d->formatindex.emplace(formatkey(deflt), 0);
    // metrics stays at one entry per format.
    d->metrics.assign(1, vxrt_metrics());
    d->chars = 0;
    d->vstart = 0;
    d->vy = 0;
    d->height = 0;
    d->maxwidth = 0;
    d->unlaid = 1;
}

uint16_t vxrt_addformat(vxrt_doc* d, const vxrt_format& f)
{
    std::string key = formatkey(f);
    auto it = d->formatindex.find(key);
    // An equal format reuses its index, so the table never holds duplicates.
    if (it != d->formatindex.end())
        return it->second;
    if (d->formats.size() >= size_t(vxrt_maxformats))
        return 0;
    uint16_t i = uint16_t(d->formats.size());
    d->formats.push_back(f);
    d->metrics.emplace_back();
    d->formatindex.emplace(std::move(key), i);
    return i;
}

uint16_t vxrt_fmtat(const vxrt_para* p, size_t i)
{
    if (p->runs.empty() || i >= p->text.size())
        return p->fmt;
    // Finds the first run starting after i; the run before it holds i. Example: with runs
    // {0,1},{5,2}, i = 4 gives 1 and i = 5 gives 2.
    auto it = std::upper_bound(p->runs.begin(), p->runs.end(), i,
                               [](size_t v, const vxrt_run& r) { return v < r.start; });
    return (it == p->runs.begin() ? it : it - 1)->fmt;
}

size_t vxrt_runend(const vxrt_para* p, size_t i)
{
    if (p->runs.empty())
        return p->text.size();
    auto it = std::upper_bound(p->runs.begin(), p->runs.end(), i,
                               [](size_t v, const vxrt_run& r) { return v < r.start; });
    // Example: with runs {0,1},{5,2}, i = 2 gives 5 and i = 7 gives the length.
    return it == p->runs.end() ? p->text.size() : it->start;
}

void vxrt_setrange(vxrt_doc* d, size_t para, size_t a, size_t b, uint16_t fmt)
{
    setrange(d->paras[para].get(), a, b, fmt);
}

void vxrt_setmark(vxrt_doc* d, size_t para, uint16_t fmt)
{
    vxrt_para* p = d->paras[para].get();
    if (fmt == p->fmt)
        return;
    // Explicit runs keep the characters' formats while only the end changes. An empty paragraph
    // needs none.
    if (!p->text.empty())
        materialize(p);
    p->fmt = fmt;
    normalize(p);
}

void vxrt_appendchars(vxrt_doc* d, const char* s, size_t n, uint16_t fmt)
{
    if (n == 0)
        return;
    // At the paragraph's end a new format adds one run: loading stays linear in the runs.
    vxrt_para* p = d->paras.back().get();
    uint32_t at = uint32_t(p->text.size());
    // A new run is added only when fmt differs from the last run's format, or from the uniform
    // one.
    if (p->runs.empty() ? fmt != p->fmt : p->runs.back().fmt != fmt) {
        // An empty paragraph gets only the new run, since its end format covers no character.
        if (at > 0)
            materialize(p);
        p->runs.push_back({at, fmt});
    }
    p->text.append(s, n);
    size_t k = p->runs.size();
    // A previous run starting here held no character, and normalize lets the new run replace it.
    if (k >= 2 && p->runs[k - 2].start == at)
        normalize(p);   // a run that held no character gives way
    else if (k == 1 && p->runs[0].fmt == p->fmt)
        p->runs.clear();
    d->chars += int64_t(n);
}

void vxrt_appendbreak(vxrt_doc* d, uint16_t fmt)
{
    vxrt_setmark(d, d->paras.size() - 1, fmt);
    auto q = std::make_unique<vxrt_para>();
    q->fmt = fmt;
    d->paras.push_back(std::move(q));
    // The new paragraph is empty and not laid out, and its break counts as one character.
    d->unlaid++;
    d->chars++;
}

int64_t vxrt_insert(vxrt_doc* d, int64_t at, const char* s, size_t n, uint16_t fmt, bool* cut)
{
    *cut = false;
    vxrt_pos pos = vxrt_posof(d, at);
    size_t k = pos.para;
    // Characters still allowed; each break uses one as well.
    int64_t room = vxrt_maxchars - d->chars;
    int64_t added = 0;
    // The first piece goes into paragraph k at the position, the pieces after breaks into
    // fresh paragraphs; what followed the position moves behind the last piece.
    std::unique_ptr<vxrt_para> tail;
    std::vector<std::unique_ptr<vxrt_para>> fresh;
    size_t index = pos.index;
    size_t j = 0;
    while (j < n) {
        // The first piece goes into paragraph k, and each later piece into the newest fresh
        // paragraph.
        vxrt_para* p = fresh.empty() ? d->paras[k].get() : fresh.back().get();
        // One stretch up to the next break or NUL.
        size_t e = j;
        while (e < n && s[e] != '\r' && s[e] != '\n' && s[e] != '\0')
            e++;
        size_t take = size_t(std::min<int64_t>(int64_t(e - j), room - added));
        insertchars(p, index, s + j, take, fmt);
        index += take;
        added += int64_t(take);
        // Room ran out inside the stretch, so the text is cut there.
        if (take < e - j) {
            *cut = true;
            break;
        }
        j = e;
        if (j >= n)
            break;
        // A NUL is dropped, and the stretch goes on in the same paragraph.
        if (s[j] == '\0') {
            j++;
            continue;
        }
        // No room is left for the break itself.
        if (added >= room) {
            *cut = true;
            break;
        }
        j += vxrt_breaklen(s, j, n);
        // This happens only at the first break, while p is still paragraph k. What followed the
        // position leaves it and later joins the last piece.
        if (!tail)
            tail = split(p, index);
        auto q = std::make_unique<vxrt_para>();
        q->fmt = fmt;
        fresh.push_back(std::move(q));
        index = 0;
        // The break counts as one character.
        added++;
    }
    d->chars += added;
    if (tail)
        join(fresh.back().get(), tail.get());   // the last piece takes the cut paragraph's end
    size_t count = fresh.size();
    if (count > 0) {
        d->unlaid += count;
        // The fresh paragraphs go right after k, in order.
        d->paras.insert(d->paras.begin() + k + 1, std::make_move_iterator(fresh.begin()),
                        std::make_move_iterator(fresh.end()));
    }
    // Paragraph k is laid out again if it was laid out before. The caches from k + 1 on are
    // marked, which covers the fresh paragraphs.
    vxrt_touch(d, k);
    // Example: inserting "ab\ncd" at offset 3 of "hello" makes paragraph 0 "helab", and the tail
    // "lo" joins "cd". The result is the start of paragraph 1 (6) plus 2, which is offset 8.
    return vxrt_parastart(d, k + count) + int64_t(index);
}

void vxrt_erase(vxrt_doc* d, int64_t a, int64_t b)
{
    a = std::clamp<int64_t>(a, 0, d->chars);
    b = std::clamp<int64_t>(b, 0, d->chars);
    if (a >= b)
        return;
    vxrt_pos pa = vxrt_posof(d, a), pb = vxrt_posof(d, b);
    vxrt_para* p = d->paras[pa.para].get();
    // When both ends lie in one paragraph, only its characters go.
    if (pa.para == pb.para) {
        erasechars(p, pa.index, pb.index);
    } else {
        // Across paragraphs, p keeps its head and q its tail. q is then joined onto p, taking q's
        // end format, and the paragraphs after pa.para through pb.para are removed.
        vxrt_para* q = d->paras[pb.para].get();
        erasechars(p, pa.index, p->text.size());
        erasechars(q, 0, pb.index);
        join(p, q);
        dropparas(d, pa.para + 1, pb.para + 1);
    }
    // b - a counts the removed breaks too.
    d->chars -= b - a;
    vxrt_touch(d, pa.para);
}

void vxrt_invalidate(vxrt_doc* d, size_t i)
{
    // The caches can only shrink here; they are rebuilt on demand.
    d->vstart = std::min(d->vstart, i);
    d->vy = std::min(d->vy, i);
}

void vxrt_touch(vxrt_doc* d, size_t para)
{
    // Only a paragraph that was laid out before is laid out again; one not laid out waits for
    // first use.
    if (d->paras[para]->laidout)
        vxrt_layout(d, para);
    // A paragraph's own start and top do not depend on its contents, so marking starts after it.
    vxrt_invalidate(d, para + 1);
}

// ---- positions -----------------------------------------------------------------------

namespace {

// Brings the start cache up to paragraph i (inclusive).
void startsupto(vxrt_doc* d, size_t i)
{
    while (d->vstart <= i && d->vstart < d->paras.size()) {
        size_t k = d->vstart;
        vxrt_para* p = d->paras[k].get();
        // The start is the previous start plus its length plus one for the break. Example: "ab",
        // "" and "xyz" start at 0, 3 and 4.
        p->start = k == 0 ? 0 : d->paras[k - 1]->start + paralength(d->paras[k - 1].get()) + 1;
        d->vstart++;
    }
}

void yupto(vxrt_doc* d, size_t i)
{
    while (d->vy <= i && d->vy < d->paras.size()) {
        size_t k = d->vy;
        vxrt_para* p = d->paras[k].get();
        if (k == 0) {
            p->y = 0;
        } else {
            vxrt_para* prev = d->paras[k - 1].get();
            // The previous paragraph's height decides this top, so that paragraph is laid out
            // first if needed.
            if (!prev->laidout)
                vxrt_layout(d, k - 1);
            p->y = prev->y + prev->height;
        }
        d->vy++;
    }
}

}  // namespace

int64_t vxrt_parastart(vxrt_doc* d, size_t para)
{
    startsupto(d, para);
    return d->paras[para]->start;
}

int64_t vxrt_paray(vxrt_doc* d, size_t para)
{
    yupto(d, para);
    return d->paras[para]->y;
}

vxrt_pos vxrt_posof(vxrt_doc* d, int64_t offset)
{
    offset = std::clamp<int64_t>(offset, 0, d->chars);
    size_t n = d->paras.size();
    // Walk the cache on while it ends before the offset, then search what is known.
    startsupto(d, 0);
    for (;;) {
        const vxrt_para* last = d->paras[d->vstart - 1].get();
        // Stops once the last cached paragraph's end reaches the offset, or once all paragraphs
        // are cached. The cache grows by one paragraph per step.
        if (offset <= last->start + paralength(last) || d->vstart >= n)
            break;
        startsupto(d, d->vstart);
    }
    size_t lo = 0, hi = d->vstart;   // the paragraph is the last one starting at or before offset
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (d->paras[mid]->start <= offset)
            lo = mid;
        else
            hi = mid;
    }
    const vxrt_para* p = d->paras[lo].get();
    // An offset at a paragraph's end stays in that paragraph. With "ab" and "" starting at 0 and
    // 3, offset 2 gives paragraph 0 index 2, and offset 3 gives paragraph 1 index 0. The min keeps
    // the index within the length.
    return {lo, size_t(std::min<int64_t>(offset - p->start, paralength(p)))};
}

int64_t vxrt_offsetof(vxrt_doc* d, vxrt_pos p)
{
    // A paragraph past the last one gives the end of the text.
    if (p.para >= d->paras.size())
        return d->chars;
    return vxrt_parastart(d, p.para) + int64_t(std::min(p.index, d->paras[p.para]->text.size()));
}

size_t vxrt_paraaty(vxrt_doc* d, int64_t y)
{
    size_t n = d->paras.size();
    yupto(d, 0);
    // A row above the text gives the first paragraph.
    if (y < 0)
        return 0;
    for (;;) {
        vxrt_para* last = d->paras[d->vy - 1].get();
        // The last cached paragraph's height is needed for the check, so it is laid out first.
        if (!last->laidout)
            vxrt_layout(d, d->vy - 1);
        // Stops once y lies above the last cached paragraph's bottom, or once all paragraphs are
        // cached. A y below the text therefore ends on the last paragraph.
        if (y < last->y + last->height || d->vy >= n)
            break;
        yupto(d, d->vy);
    }
    size_t lo = 0, hi = d->vy;
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (d->paras[mid]->y <= y)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

void vxrt_text(vxrt_doc* d, int64_t a, int64_t b, const char* sep, std::string* out)
{
    a = std::clamp<int64_t>(a, 0, d->chars);
    b = std::clamp<int64_t>(b, 0, d->chars);
    if (a >= b)
        return;
    vxrt_pos pa = vxrt_posof(d, a), pb = vxrt_posof(d, b);
    size_t seplen = strlen(sep);
    // Reserves room for the characters plus one sep per break. out is appended to and never
    // cleared.
    out->reserve(out->size() + size_t(b - a) + (pb.para - pa.para) * seplen);
    for (size_t k = pa.para; k <= pb.para; k++) {
        const std::string& t = d->paras[k]->text;
        size_t from = k == pa.para ? pa.index : 0;
        size_t to = k == pb.para ? pb.index : t.size();
        out->append(t, from, to - from);
        if (k < pb.para)
            out->append(sep, seplen);
    }
}
