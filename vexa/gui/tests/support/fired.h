// The codes an element fires, caught by its user callback (so nothing goes to the event
// queue), with a hook that may close or delete the element from inside the callback.
//
//   vxtest_fired fired;  fired.listen(&input.head);
//   ... fired.count(input.head.codes[0]) ...
#pragma once

#include "vexa/gui/element/element.h"

#include <algorithm>
#include <functional>
#include <vector>

struct vxtest_fired {
    std::vector<int> codes;
    std::function<void(int code)> react;   // after recording; may close or delete the element

    void listen(vxElementHeader* h)
    {
        h->userCallback = callback;
        h->userData = this;
    }
    int count(int code) const { return (int)std::count(codes.begin(), codes.end(), code); }

    static intptr_t callback(void* data, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t)
    {
        auto* f = static_cast<vxtest_fired*>(data);
        f->codes.push_back(code);
        if (f->react) {
            auto react = f->react;
            react(code);
        }
        return 0;
    }
};
