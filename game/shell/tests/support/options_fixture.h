// The options dialog on the headless backend: a scratch program folder, the shell's
// folders and window objects, edition D1, and message boxes recorded, not shown.
#pragma once

#include "game/shell/boxes.h"
#include "game/shell/edition.h"
#include "game/shell/options/options.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/headless_shell.h"
#include "vexa/core/app/events.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class OptionsShell : public HeadlessShell {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        std::filesystem::create_directories(program());
        ASSERT_TRUE(FixProgramDirForTests(program().c_str()));
        SetUpFolders();
        ASSERT_EQ(vxplat_start(), vxplat_headless);
        vxllgui_init();
        vxplat_display_get(&savedDisplay);
        vxheadless_clear_records();
        SelectEdition(EditionD1);
        InitGameGlobals();
        SetMessageBoxHook([](const char* text) { boxes().push_back(text); });
        boxes().clear();
    }
    void TearDown() override
    {
        CloseOptionsWindow();
        SetMessageBoxHook(nullptr);
        while (vxevent_poll()) {
        }
        HeadlessShell::TearDown();
    }
    std::string program() const { return scratch / programName; }
    // The program folder's own name, set before SetUp.
    std::string programName = "program";
    // A set table's rows, as the content scan would have found them.
    static void setSets(ContentSetTable& t, const std::vector<ContentSetRow>& rows)
    {
        int i = 0;
        for (const ContentSetRow& r : rows)
            t.rows[i++] = r;
        t.count = i;
    }
    // The message boxes shown, oldest first.
    static std::vector<std::string>& boxes()
    {
        static std::vector<std::string> b;
        return b;
    }
    static void put(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
};
