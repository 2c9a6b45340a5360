// The event queue as element tests read it.
#include "vexa/gui/tests/support/queue.h"

#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/redraw.h"

std::vector<int> vxtest_queued()
{
    std::vector<int> codes;
    // Codes are polled until none are pending, keeping queue order.
    while (vxevent_pending())
        codes.push_back(vxevent_poll());
    return codes;
}

// The registry is reset and the queue emptied before the parent is selected, so nothing left by an
// earlier test reaches this one.
void vxtest_elementfixture::SetUp()
{
    vxplat_start();
    vxcurwin_reset();
    vxredraw_clear();
    vxtest_queued();
    parent.select();
}

void vxtest_elementfixture::TearDown()
{
    vxtest_queued();
    vxcurwin_reset();
}
