// The real typeforge program run in a scratch folder: its exit codes, and every picture
// it writes read by netpbm's pcxtoppm (the pixels as the library reads them) and a PNG
// checked by pngcheck.
#include "vexa/core/image/image.h"
#include "vexa/core/tests/support/netpbm_check.h"
#include "vexa/core/tests/support/run_command.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string shellWord(const std::string& s)
{
    return "'" + s + "'";
}

// The program's exit code in the folder, its output in out.
int typeforge(const ScratchDir& folder, std::string* out)
{
    return run_command("cd " + shellWord(folder.path()) + " && VEXA_BACKEND=headless " + TYPEFORGE_PROGRAM + " 2>&1",
                       out);
}

TEST(TypeforgeProgram, ItsOutputsAreReadByOutsideTools)
{
    ScratchDir folder;
    vxImage mask("xs=896,ys=224,truecolor,nostdout");
    mask.clear(0);
    mask.fillRect(100, 20, 40, 3, 0xF01010);
    ASSERT_TRUE(mask.save("%s", (folder / "verstuemmelt.pcx").c_str()));
    folder.put("script.txt", "font=Arial,points=20,bold\r\nsave=c1n.pcx\r\nhgfarbechg=40\r\nsave=c1m.pcx\r\n"
                             "save=c1p.pcx\r\nsave=x.png\r\nunterstrich\r\n");
    std::string out;
    ASSERT_EQ(typeforge(folder, &out), 0) << out;
    EXPECT_NE(out.find("Zeichensatzgenerator f\xc3\xbcr Quorbel"), std::string::npos) << out;   // UTF-8
    EXPECT_NE(out.find("Schrift: Liberation Sans"), std::string::npos) << out;
    EXPECT_NE(out.find("#1 c1n.pcx"), std::string::npos) << out;
    EXPECT_NE(out.find("#2 c1p.pcx"), std::string::npos) << out;
    EXPECT_NE(out.find("bgcol=008000"), std::string::npos) << out;
    EXPECT_NE(out.find("bgcol2=28a828"), std::string::npos) << out;
    for (const char* n : {"c1n.pcx", "c1m.pcx", "c1p.pcx", "c2n.pcx", "c2m.pcx", "c2p.pcx", "unterstrich.pcx"})
        expect_pcxtoppm_reads(folder / n, folder / (std::string(n) + ".ppm"));
    std::string png;
    EXPECT_EQ(run_command("pngcheck " + shellWord(folder / "x.png") + " 2>&1", &png), 0) << png;
    EXPECT_NE(png.find("896x784"), std::string::npos) << png;

    // Without a script the program ends with 1.
    ScratchDir empty;
    out.clear();
    EXPECT_EQ(typeforge(empty, &out), 1) << out;
    EXPECT_NE(out.find("script.txt fehlt"), std::string::npos) << out;
}

} // namespace
