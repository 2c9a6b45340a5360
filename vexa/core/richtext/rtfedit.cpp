// The rich-text control's life cycle, files, text and formats, and its event protocol.
#include "vexa/core/richtext/rtfedit.h"

#include "vexa/core/files/files.h"
#include "vexa/core/richtext/rtread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The most bytes of a face name that the control keeps.
constexpr size_t max_face = 300;

// True when the last four characters are ".rtf" in any case, so "a.RTF" matches; a name shorter
// than four characters never does.
bool endsrtf(const char* name)
{
    size_t n = strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".rtf") == 0;
}

}  // namespace

// The canvas is set up once here and freed only by the destructor and destroy(); clear() then puts
// every other field into the closed, empty state with wrapping on.
vxllgui_rtfedit::vxllgui_rtfedit()
{
    vxpxmap_init(&canvas);
    clear();
}

vxllgui_rtfedit::~vxllgui_rtfedit()
{
    destroy();
    vxpxmap_free(&canvas);
}

// Guards of callbacks in progress are not marked dead here; destroy() does that before calling it.
void vxllgui_rtfedit::clear()
{
    isopen = false;
    x = y = width = height = 0;
    handler = nullptr;
    object = nullptr;
    target = nullptr;
    hasfocus = false;
    isreadonly = false;
    reset(true);
}

void vxllgui_rtfedit::reset(bool wrapping)
{
    // The default format and the document start over together; width is read just below, so
    // callers store the size before calling reset.
    deflt = vxrt_format();
    vxrt_reset(&doc, deflt);
    wrap = wrapping;
    doc.wrapwidth = wrap && width > 0 ? viewwidth() : 0;   // a control without a size yet does not wrap
    typing = 0;
    caretpos = anchorpos = 0;
    eol = false;
    desiredx = -1;
    sx = sy = 0;
    dragging = false;
    // Bumping the version makes a command that took its snapshot before the reset report a text
    // change, even when the old text was empty too.
    version++;
}

// An open control is destroyed first, marking its callbacks in progress dead. Negative sizes
// become 0. The size is stored before reset() because the wrap width comes from it: width 100
// gives 100 - 2*2 = 96. Always returns true and reports nothing.
bool vxllgui_rtfedit::create(vxElementCallback h, void* obj, int px, int py, int w, int hgt, vxpxmap* map,
                             bool wrapping, bool ro)
{
    if (isopen)
        destroy();
    handler = h;
    object = obj;
    x = px;
    y = py;
    width = std::max(0, w);
    height = std::max(0, hgt);
    target = map;
    isreadonly = ro;
    reset(wrapping);
    isopen = true;
    return true;
}

void vxllgui_rtfedit::destroy()
{
    // Each handler call still on the stack finds its guard dead and returns false without touching
    // the control; the list is dropped before clear().
    for (guard* g = guards; g; g = g->next)
        g->alive = false;
    guards = nullptr;
    vxpxmap_free(&canvas);
    clear();
}

void vxllgui_rtfedit::move(int px, int py)
{
    x = px;
    y = py;
    redraw();
}

void vxllgui_rtfedit::focus()
{
    hasfocus = true;
}

void vxllgui_rtfedit::unfocus()
{
    // Ending the drag here keeps a later mouseMove from extending the selection after the focus is
    // lost.
    hasfocus = false;
    dragging = false;
}

// ---- files and text ------------------------------------------------------------------

bool vxllgui_rtfedit::load(const char* name)
{
    // A null name goes on as plain text; loadbytes then reads nothing and empties the control.
    return loadbytes(name, name && endsrtf(name));
}

bool vxllgui_rtfedit::loadRtf(const char* name)
{
    return loadbytes(name, true);
}

bool vxllgui_rtfedit::loadbytes(const char* name, bool rtf)
{
    // The snapshot comes before reset(), so the report covers the text change from the version
    // bump and any return of the caret or scroll to 0.
    snap s = snapshot();
    std::string data;
    bool found = name && vxfile_readall(name, data);
    reset(wrap);   // a missing or empty file leaves the control empty, never the old text
    // Cleared for RTF loads too, so lost only ever describes the latest load.
    lost.clear();
    bool whole = false;
    if (found && !data.empty()) {
        whole = rtf ? vxrt_readrtf(&doc, data.data(), data.size())
                    : vxrt_readplain(&doc, data.data(), data.size(), &lost);
        if (!whole)
            printf("vxllgui_rtfedit::load: %s holds more than %lld characters; the rest is left out\n", name,
                   (long long)vxrt_maxchars);
    }
    // With the caret at 0, what is typed next takes the format of the text's first character.
    typingformat();
    finish(s);
    return whole;
}

bool vxllgui_rtfedit::save(const char* name)
{
    // Nothing is reported to the handler. An empty text leaves an empty file; a short write or a
    // failing fclose gives false.
    if (!name)
        return false;
    std::string text;
    vxrt_text(&doc, 0, doc.chars, "\r\n", &text);
    FILE* f = vxfile_open(name, "wb");
    if (!f)
        return false;
    bool ok = text.empty() || fwrite(text.data(), 1, text.size(), f) == text.size();
    if (fclose(f) != 0)
        ok = false;
    return ok;
}

int vxllgui_rtfedit::getText(char* out, int room)
{
    if (!out || room <= 0)
        return 0;
    // room counts the NUL, so room 1 gives "" and 0. Each "\n" uses room like a character:
    // paragraphs "ab" and "cd" with room 4 give "ab\n" and 3.
    size_t left = size_t(room) - 1, n = 0;
    for (size_t k = 0; k < doc.paras.size() && left > 0; k++) {
        if (k > 0) {
            out[n++] = '\n';
            left--;
        }
        const std::string& t = doc.paras[k]->text;
        size_t take = std::min(left, t.size());
        memcpy(out + n, t.data(), take);
        n += take;
        left -= take;
    }
    out[n] = '\0';
    return int(n);
}

std::string vxllgui_rtfedit::getText()
{
    std::string text;
    vxrt_text(&doc, 0, doc.chars, "\n", &text);
    return text;
}

void vxllgui_rtfedit::append(const char* text)
{
    // Read-only is not checked here or in clearText. The collapsed caret at the end takes the last
    // character's format, so appended text continues it; when the text is full, replace() adds
    // nothing and no text change is reported.
    if (!text)
        return;
    snap s = snapshot();
    caretpos = anchorpos = doc.chars;
    typingformat();
    replace(text, strlen(text), typing);
    reveal();
    finish(s);
}

void vxllgui_rtfedit::clearText()
{
    snap s = snapshot();
    // The whole text is selected and replaced by nothing; on an empty text replace() returns false
    // and nothing is reported.
    caretpos = 0;
    anchorpos = doc.chars;
    replace("", 0, typing);
    reveal();
    finish(s);
}

// ---- formats -------------------------------------------------------------------------

void vxllgui_rtfedit::setFont(const char* face, int points)
{
    snap s = snapshot();
    // A null face means the default face. Points are clamped before doubling, so 0 gives 2
    // half-points and 5000 gives 3276.
    std::string f = face ? std::string(face, strnlen(face, max_face)) : deflt.face;
    int halfpoints = std::clamp(points, 1, 1638) * 2;
    auto change = [&](vxrt_format& fmt) {
        fmt.face = f;
        fmt.halfpoints = halfpoints;
    };
    int64_t a = std::min(caretpos, anchorpos), b = std::max(caretpos, anchorpos);
    // A selection is reformatted and typing recomputed from the text; without one only a new
    // typing format is registered, kept until the next caret move recomputes it.
    if (a < b) {
        vxrt_reformat(&doc, a, b, change);
        typingformat();
    } else {
        vxrt_format t = doc.formats[typing];
        change(t);
        typing = vxrt_addformat(&doc, t);
        // An empty paragraph shows the size of what will be typed into it.
        vxrt_pos pos = vxrt_posof(&doc, caretpos);
        if (doc.paras[pos.para]->text.empty()) {
            vxrt_setmark(&doc, pos.para, typing);
            vxrt_touch(&doc, pos.para);
        }
    }
    // Bumped in both cases, so a change of the typing format alone is reported as a text change.
    version++;
    reveal();
    finish(s);
}

void vxllgui_rtfedit::getFormat(bool* bold, bool* italic, bool* underline, char* face, int facesize, int* points)
{
    // Each run is visited once through vxrt_runend; the first format seen is the reference for
    // face, compared without case, and size.
    int64_t a = std::min(caretpos, anchorpos), b = std::max(caretpos, anchorpos);
    const vxrt_format* first = nullptr;
    bool allbold = true, allitalic = true, allunder = true, oneface = true, onesize = true;
    auto take = [&](uint16_t f) {
        const vxrt_format& fmt = doc.formats[f];
        if (!first)
            first = &fmt;
        allbold = allbold && fmt.bold;
        allitalic = allitalic && fmt.italic;
        allunder = allunder && fmt.underline;
        oneface = oneface && strcasecmp(fmt.face.c_str(), first->face.c_str()) == 0;
        onesize = onesize && fmt.halfpoints == first->halfpoints;
    };
    if (a < b) {
        vxrt_pos pa = vxrt_posof(&doc, a), pb = vxrt_posof(&doc, b);
        for (size_t k = pa.para; k <= pb.para; k++) {
            const vxrt_para* p = doc.paras[k].get();
            size_t from = k == pa.para ? pa.index : 0;
            size_t to = k == pb.para ? pb.index : p->text.size();
            for (size_t i = from; i < to; i = vxrt_runend(p, i))
                take(vxrt_fmtat(p, i));
        }
        if (!first)   // only paragraph breaks are selected
            take(doc.paras[pa.para]->fmt);
    } else {
        take(typing);
    }
    if (bold)
        *bold = allbold;
    if (italic)
        *italic = allitalic;
    if (underline)
        *underline = allunder;
    if (face && facesize > 0 && oneface)
        snprintf(face, size_t(facesize), "%s", first->face.c_str());
    if (points)
        *points = onesize ? first->halfpoints / 2 : 10;
}

// ---- the event protocol --------------------------------------------------------------

intptr_t vxllgui_rtfedit::dispatch(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                                   intptr_t a6, intptr_t a7, intptr_t a8)
{
    if (!isopen)
        return 0;
    if (code == vxev_paint) {
        redraw();
        return 0;
    }
    if (code == vxev_focusin) {
        // The redraw happens only when the handler left the control open.
        if (call(vxev_focusin, 99))
            redraw();
        return 0;
    }
    // Every other code goes to the handler with all eight arguments, and its answer is returned.
    return vxcall(handler, object, code, a1, a2, a3, a4, a5, a6, a7, a8);
}

intptr_t vxllgui_rtfedit::eventCallback(void* object, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                        intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8)
{
    if (!object)
        return 0;
    return static_cast<vxllgui_rtfedit*>(object)->dispatch(code, a1, a2, a3, a4, a5, a6, a7, a8);
}

vxllgui_rtfedit::snap vxllgui_rtfedit::snapshot() const
{
    return {caretpos, anchorpos, sx, sy, version};
}

// Typing one character moves the caret and bumps the version, giving 1 | 2 = 3. When nothing
// changed the handler is not called and the result is true.
bool vxllgui_rtfedit::finish(const snap& s)
{
    int what = 0;
    if (s.caret != caretpos || s.anchor != anchorpos)
        what |= vxrtf_selection;
    if (s.version != version)
        what |= vxrtf_text;
    if (s.sx != sx || s.sy != sy)
        what |= vxrtf_scroll;
    return what == 0 || call(vxev_selchange, what);
}

// The guard lives in this frame and heads the list, so nested calls chain; destroy() during the
// handler marks it dead and empties the list, so the pop happens only on the alive path.
bool vxllgui_rtfedit::call(int code, intptr_t a1)
{
    if (!handler)
        return true;
    guard g;
    g.next = guards;
    guards = &g;
    handler(object, code, a1, 0, 0, 0, 0, 0, 0, 0);
    if (!g.alive)
        return false;   // the control was closed or destroyed: touch nothing of it
    guards = g.next;
    return true;
}
