// A parent for element-level tests: a truecolor pixel map and a handler that records
// every request and answers it as a window with a child table would (handles, rectangles,
// sizes, the background, focus granted unless a test says otherwise).
#pragma once

#include "vexa/core/app/codes.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstdint>
#include <vector>

struct vxtest_request {
    int code;
    intptr_t a[8];
};

struct vxtest_child {
    bool inUse = false;
    int x = 0, y = 0, xs = 0, ys = 0;
    void* object = nullptr;   // the element's header
    vxElementCallback handler = nullptr;
    int flags = 0;            // vxattach_* bits
};

struct vxtest_parent {
    explicit vxtest_parent(int width = 200, int height = 100, int bg = 0xC0C0C0);
    // Leaves the current-parent registry.
    ~vxtest_parent();
    vxtest_parent(const vxtest_parent&) = delete;
    vxtest_parent& operator=(const vxtest_parent&) = delete;

    // Makes it the current parent, so that elements opened now attach to it.
    void select(bool repaintAll = false);
    // The recorded requests of one code, in order, and their number.
    std::vector<vxtest_request> of(int code) const;
    int count(int code) const;
    // The children in use.
    int children_in_use() const;
    // Draw command 1039 (x, y, w, h) sent to the element (its header): the rectangles
    // (x, y, w, h) of the copies it then asked for.
    std::vector<std::vector<intptr_t>> paintRectCopies(void* element, int x, int y, int w, int h);
    // An event to the child of that handle; 0 when there is none.
    intptr_t send(int handle, int code, intptr_t a1 = 0, intptr_t a2 = 0);
    int pixel(int x, int y) { return vxpxmap_getpixel(&pxmap, x, y); }

    static intptr_t callback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                             intptr_t a6, intptr_t a7, intptr_t a8);

    vxpxmap pxmap;
    int bg;
    std::vector<vxtest_request> requests;
    std::vector<vxtest_child> children;
    bool grantFocus = true;   // the answer to 8010
    int screenX = 0, screenY = 0;
};
