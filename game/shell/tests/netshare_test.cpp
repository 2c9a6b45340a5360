// The data folder on a file system that refuses rename flags, as a school's network share
// does (support/no_rename_flags.h says which it uses: a bindfs mount or the preload
// library): a new player, a new set and own letters are made there by a helper program,
// and own letters killed at each step of their swap leave a whole set after the next
// start, never none.
#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/tests/support/no_rename_flags.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/image/image.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/tests/support/program_run.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class NetShare : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        vxplat_start();
        SelectEdition(EditionD1);
        program = scratch / "Quorbel Programm";
        fs::create_directories(program + "/charset003");
        fs::copy_file(SHELL_TYPEFORGE_STANDIN, program + "/typeforge");
        std::ofstream(program + "/charset003/script.txt") << "save=c1n.pcx\r\nsave=c1w.pcx\r\n";
        share = std::make_unique<NoRenameFlagsFolder>(scratch / "Schulserver/Daten, Kl. 3", SHELL_NORENAMEFLAGS);
        data = share->path() + "/quorbel4";
    }
    void TearDown() override
    {
        share.reset();   // unmounted also when the test failed
        ShellFolders::TearDown();
    }

    // The helper's run on the share; its exit code (128 + the signal that ended it), its
    // output into *output.
    int helper(const std::vector<std::string>& args, std::string* output = nullptr)
    {
        ProgramRun p;
        p.program = SHELL_NETSHAREHELPER;
        p.args = {program};
        p.args.insert(p.args.end(), args.begin(), args.end());
        p.env["XDG_DATA_HOME"] = share->path();
        p.env["HOME"] = scratch / "home";
        p.env["VEXA_BACKEND"] = "headless";
        p.outputFile = scratch / "helper.txt";
        share->addTo(p.env);
        int rc = p.run(120);
        if (output)
            *output = readFile(p.outputFile);
        return rc;
    }
    // The own set's background: the first sheet's pixel at (2, 2), -1 without a sheet.
    int ownBackground()
    {
        std::string sheet = data + "/typeforge-d1/c1n.pcx";
        if (!fs::exists(sheet))
            return -1;
        vxImage s("load=%s,truecolor,nostdout", vxcfgstr_quote(vxplat_utf8_to_cp1252(sheet.c_str()).c_str()).c_str());
        return s.pxmap.width == 896 ? int(s.getPixel(2, 2) & 0xFFFFFF) : -1;
    }
    std::vector<std::string> marked(const char* mark)
    {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().find(mark) != std::string::npos)
                found.push_back(e.path().filename());
        return found;
    }

    std::string program, data;
    std::unique_ptr<NoRenameFlagsFolder> share;
};

// A new player and a new set are made whole, where the rename with RENAME_NOREPLACE is
// refused: before, the player was "Es ist ein Fehler aufgetreten." and the set "kein
// freies Verzeichnis levels500..levels999".
TEST_F(NetShare, ANewPlayerAndANewSetAreMade)
{
    fs::create_directories(data + "/levels001");
    std::ofstream(data + "/levels001/_compat.txt") << "#D1#";
    std::ofstream(data + "/levels001/woerter01.txt") << "Haus\r\n";
    std::string output;
    ASSERT_EQ(helper({"player", "J\xC3\xB6rg"}, &output), 0) << output;
    ASSERT_EQ(helper({"player", "J\xC3\xBCrg"}, &output), 0) << output;
    ASSERT_EQ(helper({"set", "Klasse 3"}, &output), 0) << output;
    EXPECT_EQ(readFile(data + "/data-d1/j_rg/name.txt"), "J\xF6rg");
    EXPECT_EQ(readFile(data + "/data-d1/j_rg_2/name.txt"), "J\xFCrg");
    EXPECT_TRUE(fs::exists(data + "/data-d1/j_rg/settings.dbf"));
    EXPECT_EQ(readFile(data + "/levels500/_name.txt"), "Klasse 3");
    EXPECT_EQ(readFile(data + "/levels500/woerter01.txt"), "Haus\r\n");
    EXPECT_EQ(readFile(data + "/levels500/_compat.txt"), "#D1#");
    // Nothing is left of the moves.
    for (const auto& e : fs::directory_iterator(data + "/data-d1"))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    EXPECT_EQ(marked(".tmp-"), std::vector<std::string>{});
}

// Own letters made again, killed at each step of the swap of the old set for the new one
// (before it, the old set moved aside, the new one in place, the old one removed). The
// next start puts the old set back where the kill left none; the pupil never loses the
// own letters; the making after it works and leaves no set aside.
TEST_F(NetShare, OwnLettersKilledAtEachStepOfTheSwapKeepASet)
{
    auto hex = [](int colour) {
        char text[16];
        std::snprintf(text, sizeof text, "%06x", colour);
        return std::string(text);
    };
    std::string output;
    ASSERT_EQ(helper({"charset", "102030"}, &output), 0) << output;   // the first own set
    ASSERT_EQ(ownBackground(), 0x102030);
    int old = 0x102030;
    for (int step = 0; step <= 3; step++) {
        SCOPED_TRACE(step);
        int killed = 0x700000 + step, fresh = 0x405060 + step;
        ASSERT_EQ(helper({"charset", hex(killed), std::to_string(step)}), 128 + SIGKILL);
        RestoreCustomCharsetsIn(vxplat_utf8_to_cp1252(data.c_str()).c_str());   // the next start
        int now = ownBackground();
        EXPECT_TRUE(now == old || now == killed) << std::hex << now;
        EXPECT_EQ(now == killed, step >= 2);
        EXPECT_EQ(marked(".swap-"), std::vector<std::string>{});
        ASSERT_EQ(helper({"charset", hex(fresh)}, &output), 0) << output;
        EXPECT_EQ(ownBackground(), fresh);
        old = fresh;
    }
    EXPECT_EQ(marked(".swap-"), std::vector<std::string>{});
}

} // namespace
