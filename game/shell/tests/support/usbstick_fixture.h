// The copy to a USB stick on the headless backend: a program folder with one file in
// each content folder, two players in the data folder (each with their own level set),
// and a stick, a scratch folder that the headless volumes name "QUORBEL-T".
#pragma once

#include "game/shell/options/usbstick.h"
#include "game/shell/players/players.h"
#include "game/shell/tests/support/options_fixture.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/platform/volumes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class UsbStickFixture : public OptionsShell {
protected:
    void SetUp() override
    {
        OptionsShell::SetUp();
        volumesRoot.unset();
        vxheadless_clear_volumes();
        for (const char* f : {"success/erfolg1.pcx", "info/index.html", "graphic/knopf.pcx",
                              "graphic_game002/_settings.txt", "graphic_menu001/menu.pcx", "avatar003/avatar-1-1.pcx",
                              "charset001/chs01.pcx", "start.sh", "quorbel-d1", "sound001/right.wav",
                              "sound001/wrong.wav", "sound002/right.wav", "sound002/nextlevel.wav"})
            put(program() + "/" + f, f);
        put(program() + "/graphic_game001/_settings.txt", "not this one");
        std::filesystem::create_directories(program() + "/info/subfolder");   // not a file: not copied
        std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game002");
        std::snprintf(MenuColorSetDir, SetDirRoom, "graphic_menu001");
        std::snprintf(PictureSetDir, SetDirRoom, "avatar003");
        for (int i = 0; i < CharsetSlots; i++) {
            std::snprintf(CharsetDir[i], SetDirRoom, "charset001");
            UseOwnCharset[i] = false;
        }
        for (int role = 0; role < SoundRoles; role++)
            SoundSet[role] = 0;
        SoundSet[0] = 2;   // right from set 2
        SoundSet[1] = 1;   // wrong from set 1
        CopyTotalEstimate = 0;
        player("anna", "Anna", "levels030");
        player("ben", "Ben", "levels002");
        put(data() + "/levels030/woerter01.txt", "Alm,alm\n");
        put(data() + "/levels002/woerter01.txt", "Bau,bau\n");
        put(data() + "/levels011/woerter01.txt", "Hund\n");
        // Ben is the menu's selected player; the copy is for Anna (row 0).
        PlayerCount = 2;
        std::snprintf(PlayerTable[0].name, sizeof PlayerTable[0].name, "Anna");
        std::snprintf(PlayerTable[0].dir, sizeof PlayerTable[0].dir, "data-d1/anna");
        PlayerTable[0].selected = false;
        std::snprintf(PlayerTable[1].name, sizeof PlayerTable[1].name, "Ben");
        std::snprintf(PlayerTable[1].dir, sizeof PlayerTable[1].dir, "data-d1/ben");
        PlayerTable[1].selected = true;
        std::filesystem::create_directories(stick());
        vxheadless_set_volumes({{stick(), "QUORBEL-T", "/dev/sdb1", true}});
        ResetCopyProgress();
    }
    void TearDown() override
    {
        vxheadless_clear_volumes();
        PlayerCount = 0;
        OptionsShell::TearDown();
    }
    std::string data() const { return DataDir; }
    std::string stick() const { return scratch / "stick"; }
    void player(const char* folder, const char* name, const char* set)
    {
        std::string dir = data() + "/data-d1/" + folder;
        put(dir + "/name.txt", name);
        put(dir + "/times.txt", "1;2;3\n");
        vxXBase t;
        ASSERT_TRUE(t.create((dir + "/settings.dbf").c_str(), 5, 5, 200));
        t.writeField(set, 3, 2);
        t.close();
    }
    // Every regular file below the folder, relative and sorted.
    static std::vector<std::string> tree(const std::string& folder)
    {
        std::vector<std::string> files;
        if (!std::filesystem::exists(folder))
            return files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
            if (e.is_regular_file())
                files.push_back(std::filesystem::relative(e.path(), folder).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    EnvVar volumesRoot{"VEXA_VOLUMES_ROOT"};
};
