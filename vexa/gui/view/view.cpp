// The view's life, layout, scroll bars and painting.
#include "vexa/gui/view/view_internal.h"

#include "vexa/core/image/target.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>
#include <cstdint>

namespace {

// Opens, lays out, scrolls and paints a vxView. openText reads the option words and either points
// content at the parent's pixel map (an OpenGL area) or allocates ownContent. It then attaches to
// the parent, lays out and paints, while close undoes these steps and calls reset. layout centres
// a small content and has updateScrollBars decide which bars to open. paint reaches view_paint
// through view_ops, which runs painters, merges the visible content into the parent's pixel map
// and paints the bar. paintRect copies one clipped content rectangle, and resizeContent can switch
// a shared content to an own one.
void view_paint(vxElementHeader* h)
{
    auto* v = static_cast<vxView*>(h->self);
    // With refresh off nothing is copied; an OpenGL area is still invalidated.
    if (!h->refreshOn) {
        if (v->openglArea)
            v->invalidate();
        return;
    }
    const vxGeometry& g = h->geometry;
    if (h->border)
        vxdecor_buttonframe(h->parentPxmap, true, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4, -1, -1, -1, -1);
    // A centred content leaves a margin uncovered, so the whole rectangle gets the background
    // first: a content 100 wide in a view 200 wide has offsetX 50, and columns 0-49 and 150-199
    // show the background.
    if (v->offsetX || v->offsetY)
        vxpxmap_fillrect(h->parentPxmap, g.x, g.y, g.xs, g.ys, h->bgColor);
    vxview_runpainters(v, v->scrollX, v->scrollY, g.xs, g.ys);   // what comes into sight
    // A shared content is the parent's pixel map already, so there is nothing to copy; the size
    // check keeps an empty view from a merge of width 0, which would copy all.
    if (!v->sharesParentPxmap && g.xs > 0 && g.ys > 0)
        vxpxmap_merge4(h->parentPxmap, v->content, g.x + v->offsetX, g.y + v->offsetY, v->scrollX, v->scrollY, g.xs,
                       g.ys, vxpc_remap);
    // The bar comes after the copy because the merge may cover its pixels; paintBar also records
    // the look that paintRect compares against.
    v->paintBar();
    v->invalidate();
}

// The header of each view points at this table: the element's name, its event handler and
// view_paint.
constexpr vxelem_ops view_ops = {"view", vxview_event, view_paint};

// The value that clears a content of that format with the background.
int clear_value(const vxView* v, int format)
{
    // Palette contents hold colour indexes, so the background is looked up in the parent's pixel
    // map; with no parent or no match, index 0 is used. Other formats take bgColor unchanged.
    if (format != vxpxmap_palette && format != vxpxmap_palette16)
        return v->head.bgColor;
    int index = v->head.parentPxmap ? vxpxmap_findcolor(v->head.parentPxmap, v->head.bgColor) : -1;
    return index == -1 ? 0 : index;
}

// The registry keeps the content's address: a current view whose content moved is
// entered again.
void reenter(vxView* v)
{
    // Only the registry's current entry is touched, and only when it is this view's; its
    // repaintAll flag is kept.
    int i = vxcurwin_current();
    const vxCurWinEntry* e = vxcurwin_entry(i);
    if (e && e->object == &v->head)
        vxcurwin_set(v->content, vxelem_eventcallback, &v->head, v->head.bgColor, e->repaintAll);
}

} // namespace

vxView::vxView() : head(&view_ops, this)
{
    // ownContent is initialised before reset, which initialises it again and points content at it.
    vxpxmap_init(&ownContent);
    reset();
}

void vxView::reset()
{
    resetElement();
    scrollBar.reset();
    barPainted = {};
    head.bgColor = 0;
    sharesParentPxmap = false;
    hoveredChild = capturedChild = focusedChild = -1;
    clearChildren();
    autoRefresh = true;
    openglArea = false;
    scrollX = scrollY = offsetX = offsetY = 0;
    vScrollAllowed = hScrollAllowed = true;
    vScrollAnnounced = false;
    noKeyScroll = scrollWheelAlways = autoFocus = false;
    // close frees ownContent before it calls reset, so here the map is only initialised again.
    vxpxmap_init(&ownContent);
    content = &ownContent;
}

VXELEM_OPEN(vxView)

bool vxView::openText(const char* text)
{
    close();   // a window marks its page as sharing before it opens it; a closed view keeps that
    vxElementOpen o(text);
    // Fails when the element cannot begin opening, for example when no parent is current.
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    char** w = o.words.v;
    vxPxmapAttr px;
    vxcfgstr_pxmap(w, o.start, &px);
    vxcfgstr_scrollbars(w, o.start, &vScrollAllowed, &hScrollAllowed);
    vxcfgstr_flag(w, o.start, "nokeyscroll", &noKeyScroll);
    vxcfgstr_flag(w, o.start, "scrollwheelalways", &scrollWheelAlways);
    vxcfgstr_flag(w, o.start, "autofocus", &autoFocus);
    bool standardView = false;
    vxcfgstr_flag(w, o.start, "standardview", &standardView);
    // "opengl" implies "noredraw" and a content shared with the parent's pixel map.
    if (px.openGl) {
        openglArea = true;
        px.noRedraw = true;
        sharesParentPxmap = true;
    }
    // "noredraw" turns off only the scheduling of repaints by draw commands; otherwise refresh is
    // switched on here.
    if (px.noRedraw)
        autoRefresh = false;
    else
        head.refreshOn = true;
    vxGeometry& g = head.geometry;
    vxgeom_compute(&g);
    // Sharing needs a parent pixel map; without one the flag is cleared so that close frees the
    // own content. A side given as 0 takes the view's size: with xs=200 and no "pxs", the width is
    // 200.
    if (sharesParentPxmap && head.parentPxmap) {
        content = head.parentPxmap;
    } else {
        sharesParentPxmap = false;
        vxpxmap_init(&ownContent);
        ownContent.format = uint32_t(px.format);
        ownContent.width = px.width > 0 ? px.width : g.xs;
        ownContent.height = px.height > 0 ? px.height : g.ys;
        vxpxmap_allocate(&ownContent);   // a content that cannot be had stays empty
        content = &ownContent;
    }
    if (!px.noStandardView)
        vxgraphic_select(vxelem_eventcallback, &head);
    vxview_droppainters(this);
    // A screen-format content is not cleared.
    if (px.format != vxpxmap_screen)
        vxpxmap_clear(content, clear_value(this, int(content->format)));
    clearChildren();
    // attach and the requests below can close or free the view, so every later step checks the
    // guard first.
    vxelem_guard guard(&head);
    attach(true, !head.noKeyFocus, true, true, false);
    if (!guard.alive())
        return false;
    // Set before layout so that, when no vertical bar is needed, updateScrollBars still tells the
    // parent that there is none.
    vScrollAnnounced = true;
    layout();
    // A nonzero answer means the parent has drawing switched off, so the view does not paint.
    if (vxelem_request(&head, vxreq_drawingoff) != 0)
        head.refreshOn = false;
    if (openglArea)
        vxelem_request(&head, vxreq_platformarea, g.x, g.y, g.xs, g.ys);
    if (!guard.alive())
        return false;
    if (head.refreshOn)
        paint();
    // "standardview" selects the view only after it has painted.
    if (standardView && guard.alive())
        select();
    return guard.alive();
}

void vxView::close()
{
    // Closing a closed view does nothing, which lets the destructor call close unconditionally.
    if (!head.isOpen)
        return;
    vxview_droppainters(this);
    vxelem_guard guard(&head);
    scrollBar.close();
    if (!children.empty()) {
        if (!vxview_sendall(this, vxev_close))
            return;   // a child closed or freed the view meanwhile
        clearChildren();
    }
    // A shared content belongs to the parent and is never freed here.
    if (!sharesParentPxmap)
        vxpxmap_free(&ownContent);
    detach();
    // detach can free the view, so the registry and graphics selection are touched only while it
    // lives.
    if (!guard.alive())
        return;
    vxgraphic_forget(vxelem_eventcallback, &head);
    vxcurwin_remove(&head);
    reset();
}

void vxView::select()
{
    // The registry entry is made with repaintAll false.
    vxcurwin_set(content, vxelem_eventcallback, &head, head.bgColor, false);
    vxgraphic_select(vxelem_eventcallback, &head);
}

void vxView::layout()
{
    vxGeometry& g = head.geometry;
    vxgeom_compute(&g);
    updateScrollBars();
    // Centring uses integer halves: a content 101 wide in a view 200 wide gives offsetX 49. A
    // content at least as large gives 0.
    offsetX = content->width < g.xs ? (g.xs - content->width) / 2 : 0;
    offsetY = content->height < g.ys ? (g.ys - content->height) / 2 : 0;
}

void vxView::updateScrollBars()
{
    // A shared content never gets scroll bars.
    if (sharesParentPxmap)
        return;
    // The bars are closed and reopened at every layout, so every layout scrolls back to position
    // 0.
    scrollBar.close();
    const vxGeometry& g = head.geometry;
    int cw = content->width, ch = content->height;
    // A bar is needed when the content exceeds the view by more than 21 pixels. A horizontal bar
    // takes hThickness off the height, so the vertical test is repeated with the smaller height,
    // and the horizontal test likewise. For example, with ys 150 and a bar 16 thick, ch 160 passes
    // only the second test (160 > 155).
    bool needV = ch > g.ys + 21, needH = cw > g.xs + 21;
    if (needH)
        needV = needV || ch > g.ys - scrollBar.hThickness + 21;
    if (needV)
        needH = needH || cw > g.xs - scrollBar.vThickness + 21;
    needV = needV && vScrollAllowed;
    needH = needH && hScrollAllowed;
    if (needV || needH) {
        scrollBar.open(vxelem_eventcallback, &head, head.parentCallback, head.parentData, head.parentPxmap, g.x, g.y,
                       g.xs, g.ys, needV, needH, 0);
        if (needV) {
            // The thumb size is the shown part in per cent: ys 150 and ch 1000 give 15.
            scrollBar.setVSize(g.ys * 100 / ch);
            scrollBar.setVPos(0);
            scrollY = 0;
        }
        if (needH) {
            scrollBar.setHSize(g.xs * 100 / cw);
            scrollBar.setHPos(0);
            scrollX = 0;
        }
        // The parent hears of the vertical bar only through a parent callback; vScrollAnnounced
        // makes sure its removal is announced once.
        if (needV && head.parentCallback) {
            vxelem_request(&head, vxreq_ownscrollbar, head.parentHandle, 1);
            vScrollAnnounced = true;
        }
    } else if (head.parentCallback && vScrollAnnounced) {
        vxelem_request(&head, vxreq_ownscrollbar, head.parentHandle, 0);
        vScrollAnnounced = false;
    }
}

void vxView::resizeContent(int xs, int ys, bool hAllowed, bool vAllowed)
{
    // A side of 0 keeps the current one; an unchanged size returns without clearing or scrolling.
    int w = xs ? xs : content->width, h = ys ? ys : content->height;
    if (w == content->width && h == content->height)
        return;
    // The parent's map cannot be resized for this view, so it gets an own content of the same
    // format. The content's address changes, so the registry entry is made again.
    if (sharesParentPxmap) {
        vxpxmap_init(&ownContent);
        ownContent.format = content->format;
        ownContent.width = w;
        ownContent.height = h;
        vxpxmap_allocate(&ownContent);
        sharesParentPxmap = false;
        content = &ownContent;
        reenter(this);
    }
    scrollX = scrollY = offsetX = offsetY = 0;
    hScrollAllowed = hAllowed;
    vScrollAllowed = vAllowed;
    // Painters are dropped before the resize, because what they had left to draw no longer exists.
    vxview_droppainters(this);
    vxpxmap_resize(content, w, h);
    vxpxmap_clear(content, head.bgColor);
    layout();
    paint();
}

int vxView::getWidth() const
{
    // Example: content 300 wide with a vertical bar vThickness wide shown gives 300 - vThickness.
    return content->width - (scrollBar.verticalShown ? scrollBar.vThickness : 0);
}

int vxView::getHeight() const
{
    return content->height - (scrollBar.horizontalShown ? scrollBar.hThickness : 0);
}

void vxView::stretchImage(vxpxmap* source, int x, int y, int w, int h, int sx, int sy, int sw, int sh)
{
    vxdraw_stretch(content, source, x, y, w, h, sx, sy, sw, sh);
    // Drawing goes into the content only; vxview_schedule asks for the repaint later.
    vxview_schedule(this);
}

bool vxView::drawXpm(int x, int y, const char* const* lines)
{
    bool ok = vxgraphic_putxpmtext(content, lines, x, y, "");
    // The repaint is scheduled even when the XPM drawing failed.
    vxview_schedule(this);
    return ok;
}

void vxView::paintRect(int x, int y, int w, int h)
{
    if (!head.isOpen || !head.enabled || !head.refreshOn) {
        if (openglArea)
            invalidate();
        return;
    }
    // The rectangle's part inside the view, its ends taken in 64 bits (any coordinates are
    // sound); an empty one copies nothing (a merge of width 0 would copy all).
    const vxGeometry& g = head.geometry;
    // The rectangle is moved from content to parent coordinates. For example, x 10, g.x 20,
    // offsetX 0 and scrollX 50 give left -20, which is clipped to 20, so x becomes 50.
    int64_t left = int64_t(x) + g.x + offsetX - scrollX, top = int64_t(y) + g.y + offsetY - scrollY;
    int64_t right = std::min<int64_t>(left + w, int64_t(g.x) + g.xs);
    int64_t bottom = std::min<int64_t>(top + h, int64_t(g.y) + g.ys);
    int64_t clippedLeft = std::max<int64_t>(left, g.x), clippedTop = std::max<int64_t>(top, g.y);
    if (clippedLeft >= right || clippedTop >= bottom)
        return;
    // x and y move by the amount clipped off, so the content and parent rectangles stay aligned.
    x = int(x + (clippedLeft - left));
    y = int(y + (clippedTop - top));
    w = int(right - clippedLeft);
    h = int(bottom - clippedTop);
    int px = int(clippedLeft), py = int(clippedTop);
    // A pending repaint of the whole view is only done by a copy of the whole view: a part
    // (a child's repaint) leaves it waiting, or what else was drawn would never show.
    if (px == g.x && py == g.y && w == g.xs && h == g.ys)
        vxredraw_unregister(&head);
    // The bar is painted again only when it changed since, or where the copy covers it: a
    // bar as painted keeps its pixels, and the copy leaves them out where it can.
    bool barAsPainted = vxscrollbar_look(&scrollBar) == barPainted;
    int mergeW = w, mergeH = h;
    // leaveout may shrink mergeW and mergeH so that the copy skips the bar; it is tried only when
    // the bar's look is unchanged.
    bool barKept = barAsPainted && !sharesParentPxmap && vxscrollbar_leaveout(&scrollBar, px, py, &mergeW, &mergeH);
    if (!sharesParentPxmap && mergeW > 0 && mergeH > 0)
        vxpxmap_merge4(head.parentPxmap, content, px, py, x, y, mergeW, mergeH, vxpc_remap);
    // The bar is repainted when its look changed, or when the copy was not trimmed and overlaps
    // it.
    if (!barKept && (!barAsPainted || vxscrollbar_overlaps(&scrollBar, px, py, w, h)))
        paintBar();
    // The screen copy covers the whole clipped rectangle, including any bar pixels.
    vxelem_request(&head, vxreq_copy, px, py, w, h);
}

void vxView::paintBar()
{
    scrollBar.paint();
    // Kept so that paintRect can tell whether the bar changed since this paint.
    barPainted = vxscrollbar_look(&scrollBar);
}

bool vxView::focusIn()
{
    if (head.focused || head.noKeyFocus)
        return false;
    head.focused = true;
    return true;
}

void vxView::focusOut()
{
    head.focused = false;
}

void vxView::startRefresh(bool paintNow)
{
    head.refreshOn = true;
    if (paintNow)
        paint();
}

void vxview_schedule(vxView* v)
{
    // Repaints from drawing need both refresh and auto refresh; the stoprefresh request clears
    // only autoRefresh.
    if (v->head.refreshOn && v->autoRefresh)
        v->requestRedraw();
}

int vxview_barpos(int offset, int contentSize, int viewSize)
{
    // The scroll position is given in per cent of the scrollable range, and a range of 0 gives 0.
    // For example, offset 400, content 1000 and view 150 give (40000 + 100) / 850 = 47.
    int range = contentSize - viewSize;
    return range ? int((int64_t(offset) * 100 + 100) / range) : 0;
}
