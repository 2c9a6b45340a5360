// The game's own character set end to end: a fixture program folder holds the real
// typeforge and a charset folder with its script and mask; CreateCustomCharset runs the
// generator in the data folder's work folder, and LoadCharset then loads the own set.
#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Background = 0x203040;
constexpr int Glyph = 0xF0E000;

class OwnCharset : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        program = scratch / "Quorbel Programm";
        fs::create_directories(program + "/charset001");
        fs::copy_file(TYPEFORGE_PROGRAM, program + "/typeforge");
        ASSERT_TRUE(FixProgramDirForTests(program.c_str()));
        SetUpFolders();
        vxplat_start();
        SelectEdition(EditionD1);
        for (int i = 0; i < CharsetSlots; i++) {
            std::snprintf(CharsetDir[i], SetDirRoom, "charset001");
            UseOwnCharset[i] = false;
        }
        ChdirDataDir();
        data = DataDir;
        // The set's script: no colour before the first sheet, so the chosen colours hold.
        std::ofstream(program + "/charset001/script.txt", std::ios::binary)
            << "font=Arial,points=17,bold\r\nxs=48\r\nys=48\r\nyoffs=4\r\nsave=c1n.pcx\r\nhgfarbechg=30\r\n"
               "save=c1m.pcx\r\nhgfarbechg=-60\r\nxoffs=4\r\nyoffs=8\r\nsave=c1p.pcx\r\n"
               "hgfarbe=(200,40,40)\r\nsave=c1w.pcx\r\nhgfarbe=(40,160,40)\r\nsave=c1r.pcx\r\nunterstrich\r\n";
        vxImage mask("xs=768,ys=192,truecolor,nostdout");
        mask.clear(0);
        mask.fillRect(60, 20, 30, 4, 0xFF0000);   // a stroke across cell 'a'
        ASSERT_TRUE(mask.save("%s", (program + "/charset001/verstuemmelt.pcx").c_str()));
    }
    void TearDown() override
    {
        SelectEdition(EditionD1);
        ShellFolders::TearDown();
    }
    std::string program, data;
};

TEST_F(OwnCharset, TheGameLoadsTheSetMadeInItsColours)
{
    ASSERT_TRUE(CreateCustomCharset("charset001", Background, Glyph));
    EXPECT_TRUE(UseOwnCharset[0]);
    LoadCharset();
    ASSERT_TRUE(UseOwnCharset[0]);
    EXPECT_EQ(chs_xs, 48);
    EXPECT_EQ(chs_ys, 48);
    EXPECT_EQ(SheetColour(GlyphSheets[0], 24, 24), Background);   // inside the blank cell
    // The glyph colour inside cell 'a' (the second cell), and nowhere in the blank one.
    auto inks = [](vxImage& sheet, int cx) {
        int n = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                n += SheetColour(sheet, cx + x, y) == Glyph;
        return n;
    };
    EXPECT_GT(inks(GlyphSheets[0], 48), 30);
    EXPECT_EQ(inks(GlyphSheets[0], 0), 0);
    EXPECT_TRUE(HasGlyphSheetHover[0]);
    EXPECT_TRUE(HasGlyphSheetPressed[0]);
    EXPECT_EQ(SheetColour(GlyphSheetsHover[0], 24, 24), 0x3E4E5E);
    // The mutilated sheet is the second one, with the stroke cut out of the 'a'.
    EXPECT_EQ(GlyphSheetCount, 2);
    EXPECT_LT(inks(GlyphSheets[1], 48), inks(GlyphSheets[0], 48));
    EXPECT_EQ(WrongSheet.pxmap.width, 768);
    EXPECT_EQ(SheetColour(WrongSheet, 24, 24), 0xC82828);
    EXPECT_EQ(RightSheet.pxmap.height, 192);
    EXPECT_EQ(SheetColour(RightSheet, 24, 24), 0x28A028);
    vxImage mark("load=%s,nostdout", (data + "/typeforge-d1/unterstrich.pcx").c_str());
    EXPECT_EQ(mark.pxmap.width, 48);
    EXPECT_EQ(mark.pxmap.height, 6);

    // Edition D2's small letters in a work folder of their own.
    SelectEdition(EditionD2);
    ASSERT_TRUE(CreateCustomCharset("charset001", 0x000001, 0xFFFFFF, true));
    EXPECT_TRUE(UseOwnCharset[3]);
    vxImage small("load=%s,nostdout", (data + "/typeforge-d2a/c1n.pcx").c_str());
    EXPECT_EQ(small.pxmap.width, 768);
    EXPECT_EQ(small.getPixel(24, 24), 0x000001);
}

// This process's child running the generator; 0 when none runs.
pid_t generatorChild()
{
    for (const auto& e : fs::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string pid, name;
        char state;
        pid_t parent = 0;
        if (stat >> pid >> name >> state >> parent && parent == getpid() && name == "(typeforge)")
            return pid_t(std::stoi(pid));
    }
    return 0;
}

// The program folder's generator made to wait at a gate: a script that reads a line from
// the fifo gate and only then runs the real program in its own process.
void installGatedGenerator(const std::string& program, const std::string& gate)
{
    ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
    std::string path = program + "/typeforge";
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << "#!/bin/sh\nread line < '" << gate << "'\nexec '" TYPEFORGE_PROGRAM
                                             "' \"$@\"\n";
    fs::permissions(path, fs::perms::owner_all);
}

// Watches the data folder for the making folder of an own set ("typeforge-d1.tmp-...")
// and, inside it, for the generator's steps: each file it begins and each it renames into
// place. The generator waits at the gate (installGatedGenerator) until the watch on the
// making folder is in place, so every step is seen; at the step-th (none when 0) the
// killer ends it with the signal as it reads the step.
class StepKiller {
public:
    StepKiller(const std::string& data, const std::string& gate, int step, int signal)
        : data_(data), gate_(gate), step_(step), signal_(signal)
    {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(fd_, data_.c_str(), IN_CREATE | IN_ONLYDIR);
        thread_ = std::thread([this] { run(); });
    }
    ~StepKiller()
    {
        stop();
        close(fd_);
    }
    // Once the making has ended: the steps it took.
    int stepsTaken()
    {
        stop();
        readEvents();   // those the killer had not read yet
        return steps_;
    }

private:
    // A sheet begun (its temporary file made) or put in place (renamed to its name).
    static bool isStep(uint32_t mask, const std::string& name)
    {
        if (mask & IN_ISDIR)
            return false;
        if (name.rfind(".typeforge-", 0) == 0)
            return mask & IN_CREATE;
        return (mask & IN_MOVED_TO) && (name[0] == 'c' || name == "unterstrich.pcx");
    }
    void stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    // The generator waiting at the gate: its process noted, then let go.
    void openGate()
    {
        int fd = -1;
        while (!stop_ && (fd = open(gate_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
            usleep(1000);   // no reader yet
        if (fd < 0)
            return;
        child_ = generatorChild();
        EXPECT_NE(child_, 0);
        EXPECT_EQ(write(fd, "go\n", 3), 3);
        close(fd);
    }
    // The events waiting; false when none did.
    bool readEvents()
    {
        char buffer[4096];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            auto* e = reinterpret_cast<inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + e->len);
            std::string name = e->len ? e->name : "";
            if ((e->mask & IN_ISDIR) && name.rfind("typeforge-d1.tmp-", 0) == 0) {
                inotify_add_watch(fd_, (data_ + "/" + name).c_str(), IN_CREATE | IN_MOVED_TO);
                openGate();
            } else if (isStep(e->mask, name) && ++steps_ == step_ && child_ > 0) {
                kill(child_, signal_);
            }
        }
        return n > 0;
    }
    void run()
    {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) > 0)
                readEvents();
        }
    }
    std::string data_, gate_;
    int step_, signal_, fd_;
    pid_t child_ = 0;
    int steps_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::vector<std::string> makingFolders(const std::string& data)
{
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            found.push_back(e.path().filename());
    return found;
}

// The generator is killed at each of its steps while it makes the own set again in other
// colours: each time the old set stays whole and chosen, the game draws from it, and no
// trace of the making is left. A run that is not killed puts the new set in place.
TEST_F(OwnCharset, AKillAtEachStepOfARemakeKeepsTheOldLetters)
{
    ASSERT_TRUE(CreateCustomCharset("charset001", Background, Glyph));
    std::string gate = scratch / "gate";
    ASSERT_NO_FATAL_FAILURE(installGatedGenerator(program, gate));
    int shown = Background, colour = 0x605040;
    // A remake in a colour of its own, killed at the step (0: not killed): whether it put
    // its set in place, and the steps it took.
    auto remake = [&](int step, int* steps) {
        colour += 0x010101;
        bool made;
        {
            StepKiller killer(data, gate, step, SIGKILL);
            made = CreateCustomCharset("charset001", colour, Glyph);
            *steps = killer.stepsTaken();
        }
        EXPECT_TRUE(makingFolders(data).empty());
        EXPECT_TRUE(UseOwnCharset[0]);
        LoadCharset();
        EXPECT_TRUE(UseOwnCharset[0]);
        EXPECT_EQ(chs_xs, 48);
        EXPECT_EQ(chs_ys, 48);
        EXPECT_EQ(GlyphSheetCount, 2);
        if (made)
            shown = colour;
        EXPECT_EQ(SheetColour(GlyphSheets[0], 24, 24), shown);
        EXPECT_EQ(SheetColour(GlyphSheets[1], 24, 24), shown);
        return made;
    };
    int steps = 0;
    ASSERT_TRUE(remake(0, &steps));
    // Every sheet begun and every sheet put in place is a step.
    EXPECT_GE(steps, 12);
    for (int step = 1; step <= steps; step++) {
        SCOPED_TRACE(step);
        // A kill that reaches the generator only after its last step (its process can run
        // on while the killer waits for a processor) leaves a whole remake: the step
        // again, in the next colour.
        int late = 0, taken = 0;
        while (remake(step, &taken) && ++late < 20)
            EXPECT_EQ(taken, steps);
        EXPECT_LT(late, 20);
        EXPECT_GE(taken, step);
    }
}

// An own set whose first sheet is in the generator's uncut layout of 16 x 14 cells (an
// older generator's, killed before its cut) is no set: the game takes the charset folder.
TEST_F(OwnCharset, ASheetInTheUncutLayoutIsRefused)
{
    std::string work = data + "/typeforge-d1";
    fs::create_directories(work);
    vxImage uncut("xs=768,ys=672,truecolor,nostdout");
    uncut.clear(Background);
    ASSERT_TRUE(uncut.save("%s", (work + "/c1n.pcx").c_str()));
    vxImage sheet("xs=768,ys=192,truecolor,nostdout");
    sheet.clear(0x0000FF);
    ASSERT_TRUE(sheet.save("%s", (program + "/charset001/chs01.pcx").c_str()));
    UseOwnCharset[0] = true;
    LoadCharset();
    EXPECT_FALSE(UseOwnCharset[0]);
    EXPECT_EQ(chs_xs, 48);
    EXPECT_EQ(chs_ys, 48);
    EXPECT_EQ(SheetColour(GlyphSheets[0], 24, 24), 0x0000FF);
}

// A program folder whose name holds a '"' (and blanks): the generator is started by its
// argument vector, never through a quoted command line.
TEST_F(OwnCharset, AQuoteInTheProgramFoldersNameMakesNoDifference)
{
    std::string quoted = scratch / "Quorbel \"neu\" Programm";
    fs::rename(program, quoted);
    program = quoted;
    ForgetFolders();
    ASSERT_TRUE(FixProgramDirForTests(program.c_str()));
    SetUpFolders();
    ASSERT_TRUE(CreateCustomCharset("charset001", Background, Glyph)) << CustomCharsetProblem();
    EXPECT_TRUE(UseOwnCharset[0]);
}

// A failed making says why in its problem text, from the generator's own lines.
TEST_F(OwnCharset, AFailedMakingSaysTheGeneratorsCause)
{
    std::ofstream(program + "/charset001/script.txt", std::ios::binary) << "font=Noto Color Emoji\r\nsave=c1n.pcx\r\n";
    EXPECT_FALSE(CreateCustomCharset("charset001", Background, Glyph));
    EXPECT_NE(CustomCharsetProblem().find("hat keine lateinischen Buchstaben"), std::string::npos)
        << CustomCharsetProblem();
    EXPECT_FALSE(UseOwnCharset[0]);
    EXPECT_TRUE(makingFolders(data).empty());
}

// The generator ended by SIGTERM (a logout) while it writes a sheet: it ends once that
// sheet is whole, and no half-written file stays; the sheets there are whole and cut. One
// killed outright leaves its temporary file, which the next run removes.
TEST(TypeforgeProgram, AnEndBySignalLeavesNoHalfWrittenSheet)
{
    ScratchDir folder;
    std::string script = "xs=40\nys=40\n";
    for (int i = 1; i <= 4; i++)
        for (char kind : {'n', 'm', 'p'})
            script += "save=c" + std::to_string(i) + kind + ".pcx\n";
    folder.put("script.txt", script);
    auto temps = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder.path()))
            n += e.path().filename().string().rfind(".typeforge-", 0) == 0;
        return n;
    };
    for (int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal);
        int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
        pid_t child = fork();
        if (child == 0) {
            if (chdir(folder.path().c_str()) == 0)
                execl(TYPEFORGE_PROGRAM, "typeforge", nullptr);
            _exit(127);
        }
        // The second sheet begun.
        char buffer[4096];
        for (int begun = 0; begun < 2;) {
            ssize_t n = read(watch, buffer, sizeof buffer);
            ASSERT_GT(n, 0);
            for (ssize_t at = 0; at < n;) {
                auto* e = reinterpret_cast<inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + e->len);
                begun += e->len && std::strncmp(e->name, ".typeforge-", 11) == 0;
            }
        }
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(watch);
        // Ended by the signal (or, where the platform takes it as the close box, with a
        // failure's code).
        EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
                    (signal != SIGKILL && WIFEXITED(status) && WEXITSTATUS(status) != 0))
            << status;
        if (signal == SIGTERM) {
            std::string names;
            for (const auto& e : fs::directory_iterator(folder.path()))
                names += e.path().filename().string() + " ";
            EXPECT_EQ(temps(), 0) << names;
        }
        for (const auto& e : fs::directory_iterator(folder.path())) {
            std::string n = e.path().filename();
            if (n[0] != 'c')
                continue;
            vxImage sheet("load=%s,nostdout", e.path().c_str());
            EXPECT_EQ(sheet.pxmap.width, 640) << n;
            EXPECT_EQ(sheet.pxmap.height, 160) << n;
        }
    }
    // The next run removes what the killed one left.
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.path().c_str()) == 0)
            execl(TYPEFORGE_PROGRAM, "typeforge", nullptr);
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(temps(), 0);
}

} // namespace
