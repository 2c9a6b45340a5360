// The font table: registered fonts, their numbers and look-ups.
//
// Entries live in chunks that never move, so a registration on one thread never moves an
// entry that another thread draws from; registration itself takes a small mutex. Look-ups
// of a font number take no lock: they read an entry only after its published flag says it
// is complete (set after the entry is written, cleared before it is cleared); the scans by
// id and by name hold the lock.
#include "vexa/core/font/font.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace {

constexpr int chunk_bits = 8;
constexpr int chunk_size = 1 << chunk_bits;
constexpr int chunk_count = 256;   // room for 65536 fonts

struct chunk {
    vxfont_entry entries[chunk_size];
    std::atomic<uint8_t> published[chunk_size] = {};
};

std::atomic<chunk*> chunks[chunk_count];
std::atomic<int> table_size{0};
std::mutex table_lock;
bool exit_registered = false;

// Cached table index and id of the two fonts asked for by negative numbers.
struct cached_font {
    std::atomic<int> index{-1};
    std::atomic<int> id{0};
};
cached_font cache_default, cache_var13;

vxfont_entry* entry_at(int index)
{
    if (index < 0 || index >= table_size.load(std::memory_order_acquire))
        return nullptr;
    chunk* c = chunks[index >> chunk_bits].load(std::memory_order_acquire);
    return c ? &c->entries[index & (chunk_size - 1)] : nullptr;
}

std::atomic<uint8_t>* published_at(int index)
{
    chunk* c = chunks[index >> chunk_bits].load(std::memory_order_acquire);
    return &c->published[index & (chunk_size - 1)];
}

// The entry of a table index when it holds a complete font (for look-ups without the lock).
vxfont_entry* live_at(int index)
{
    vxfont_entry* e = entry_at(index);
    return e && published_at(index)->load(std::memory_order_acquire) ? e : nullptr;
}

void vxfont_registerexit()
{
    if (!exit_registered) {
        exit_registered = true;
        vxatexit(vxfont_freeall);
    }
}

// A free entry, the table growing by one when none is free; -1 when the table is full.
// Called with the lock held.
int vxfont_newslot()
{
    int n = table_size.load(std::memory_order_relaxed);
    for (int i = 0; i < n; i++)
        if (!entry_at(i)->inuse)
            return i;
    if (n >= chunk_size * chunk_count)
        return -1;
    int c = n >> chunk_bits;
    if (!chunks[c].load(std::memory_order_relaxed))
        chunks[c].store(new chunk, std::memory_order_release);
    table_size.store(n + 1, std::memory_order_release);
    return n;
}

int findkey_locked(const char* key)
{
    int n = table_size.load(std::memory_order_acquire);
    for (int i = 0; i < n; i++) {
        vxfont_entry* e = entry_at(i);
        if (e->inuse && strcmp(e->key, key) == 0)
            return i;
    }
    return -1;
}

int resolve_cached(cached_font& c, int (*accessor)())
{
    int index = c.index.load(std::memory_order_acquire);
    vxfont_entry* e = live_at(index);
    if (e && e->id == c.id.load(std::memory_order_acquire))
        return index;
    int id = accessor();
    index = vxfont_findid(id);
    if (index >= 0) {
        c.id.store(id, std::memory_order_release);
        c.index.store(index, std::memory_order_release);
    }
    return index;
}

}  // namespace

int vxfont_count()
{
    return table_size.load(std::memory_order_acquire);
}

int vxfont_findid(int id)
{
    // The scans hold the lock: an unload clears an entry that they would read.
    std::lock_guard<std::mutex> g(table_lock);
    int n = table_size.load(std::memory_order_acquire);
    for (int i = 0; i < n; i++) {
        vxfont_entry* e = live_at(i);
        if (e && e->id == id)
            return i;
    }
    return -1;
}

int vxfont_findkey(const char* key)
{
    if (!key)
        return -1;
    std::lock_guard<std::mutex> g(table_lock);
    return findkey_locked(key);
}

int vxfont_findname(const char* family)
{
    if (!family)
        return -1;
    std::lock_guard<std::mutex> g(table_lock);
    int n = table_size.load(std::memory_order_acquire);
    for (int i = 0; i < n; i++) {
        vxfont_entry* e = live_at(i);
        if (e && strcasecmp(e->family, family) == 0)
            return i;
    }
    return -1;
}

int vxfont_id(int index)
{
    vxfont_entry* e = live_at(index);
    return e ? e->id : 0;
}

int vxfont_resolve(int font)
{
    if (font == -1 || font == -3)
        return resolve_cached(cache_default, vxfont_builtin_6x13);
    if (font == -2)
        return resolve_cached(cache_var13, vxfont_builtin_var13);
    if (font >= vxid_first)
        return vxfont_findid(font);
    return live_at(font) ? font : -1;
}

const vxfont_entry* vxfont_get(int font)
{
    return live_at(vxfont_resolve(font));
}

void vxfont_clearentry(vxfont_entry* e)
{
    free(e->data);
    *e = vxfont_entry();
    e->count = vxfont_maxglyphs;
    e->id = vxnewid();
}

// The rows of each glyph that hold ink, so that drawing can skip the empty ones.
static void inkrows(vxfont_entry* e)
{
    for (int i = 0; i < vxfont_maxglyphs; i++) {
        int w = e->widths[i], top = -1, end = 0;
        if (i < e->count && e->data && w > 0)
            for (int r = 0; r < e->ysize; r++) {
                const uint8_t* row = e->data + e->offsets[i] + size_t(r) * w;
                for (int c = 0; c < w; c++)
                    if (row[c]) {
                        if (top < 0)
                            top = r;
                        end = r + 1;
                        break;
                    }
            }
        e->inktop[i] = uint16_t(top < 0 ? 0 : top);
        e->inkend[i] = uint16_t(end);
    }
}

int vxfont_install(vxfont_entry* rec, bool keyunique)
{
    inkrows(rec);
    std::lock_guard<std::mutex> g(table_lock);
    int have = keyunique ? findkey_locked(rec->key) : -1;
    if (have >= 0) {
        free(rec->data);
        rec->data = nullptr;
        return entry_at(have)->id;
    }
    int slot = vxfont_newslot();
    if (slot < 0) {
        free(rec->data);
        rec->data = nullptr;
        return 0;
    }
    vxfont_registerexit();
    vxfont_entry* e = entry_at(slot);
    *e = *rec;
    e->inuse = 1;
    rec->data = nullptr;
    int id = e->id;
    published_at(slot)->store(1, std::memory_order_release);
    return id;
}

void vxfont_unload(int font)
{
    int index = vxfont_resolve(font);
    std::lock_guard<std::mutex> g(table_lock);
    vxfont_entry* e = entry_at(index);
    if (e && e->inuse) {
        published_at(index)->store(0, std::memory_order_release);
        vxfont_clearentry(e);
    }
}

void vxfont_freeall()
{
    std::lock_guard<std::mutex> g(table_lock);
    int n = table_size.load(std::memory_order_relaxed);
    table_size.store(0, std::memory_order_release);
    for (int i = 0; i < n; i++) {
        chunk* c = chunks[i >> chunk_bits].load(std::memory_order_relaxed);
        c->published[i & (chunk_size - 1)].store(0, std::memory_order_release);
        free(c->entries[i & (chunk_size - 1)].data);
        c->entries[i & (chunk_size - 1)] = vxfont_entry();
    }
    for (auto& c : chunks)
        delete c.exchange(nullptr);
    cache_default.index.store(-1);
    cache_var13.index.store(-1);
}
