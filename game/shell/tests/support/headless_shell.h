// The shell on the headless backend for one test: its own folders fixed (shell_fixture.h),
// the platform and the window layer started, and the display's figures and the
// backend's records as they were at the end.
#pragma once

#include "game/shell/folders.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/app/services.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

class HeadlessShell : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        SetUpFolders();
        ASSERT_EQ(vxplat_start(), vxplat_headless);
        vxllgui_init();
        vxplat_display_get(&savedDisplay);
        vxheadless_clear_records();
    }
    void TearDown() override
    {
        vxheadless_set_display(savedDisplay);
        vxheadless_clear_records();
        ShellFolders::TearDown();
    }

    vxplat_display savedDisplay;
};
