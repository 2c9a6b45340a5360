// A generator's run in a scratch folder: the library started on the headless backend, the
// thread's current folder the scratch folder, the generator's globals freed at the end.
#pragma once

#include "tools/typeforge/typeforge.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/guiinit.h"

#include <gtest/gtest.h>

#include <string>

struct TypeforgeFolder : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxgui_init();
        vxsethaswaited(true);
        ASSERT_TRUE(vxdir_setcurrent(folder.path().c_str()));
        FreeGlyphSheetGlobals();
    }
    void TearDown() override
    {
        FreeGlyphSheetGlobals();
        vxdir_clearcurrent();
    }
    // Width and height of a picture in the folder (0 x 0 when it does not load).
    std::pair<int, int> size(const std::string& name)
    {
        vxImage i;
        if (!i.load("load=%s,nostdout", (folder / name).c_str()))
            return {0, 0};
        return {i.pxmap.width, i.pxmap.height};
    }
    // A plain picture of one colour in the folder.
    void picture(const std::string& name, int w, int h, int colour)
    {
        vxImage i("xs=%d,ys=%d,truecolor,nostdout", w, h);
        i.clear(colour);
        ASSERT_TRUE(i.save("%s", (folder / name).c_str()));
    }
    ScratchDir folder;
};
