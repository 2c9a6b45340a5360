// Child processes with pipes: the pump delivers 2050 with the output and 2052 with the
// exit code; vxProcess and vxrunoutput on top. The children are real processes (a
// helper program built with the tests), so the loops here wait on the real clock.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/mail/sock.h"
#include "vexa/core/platform/fontraster.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/process/process.h"
#include "vexa/core/tests/support/outside_fds.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* helper = VEXA_CHILDHELPER;

struct Seen {
    std::string text;
    std::vector<int> codes;
    int exitcode = -100;
};

intptr_t collect(void* data, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                 intptr_t)
{
    Seen* s = static_cast<Seen*>(data);
    s->codes.push_back(code);
    if (code == vxev_childtext)
        s->text += (const char*)a1;
    if (code == vxev_childexit)
        s->exitcode = (int)a1;
    return 0;
}

// Pumps until done() or ten seconds of real time pass.
template <class F>
bool pump_until(F done)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        vxllgui_pumpmessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// True when text is a and b merged, each in its own order.
bool interleaves(const std::string& text, const std::string& a, const std::string& b)
{
    if (text.size() != a.size() + b.size())
        return false;
    // can[i][j]: the first i + j bytes of text are the first i of a merged with the first j of b.
    std::vector<std::vector<bool>> can(a.size() + 1, std::vector<bool>(b.size() + 1, false));
    can[0][0] = true;
    for (size_t i = 0; i <= a.size(); i++)
        for (size_t j = 0; j <= b.size(); j++) {
            char c = i + j > 0 ? text[i + j - 1] : 0;
            if (i > 0 && can[i - 1][j] && a[i - 1] == c)
                can[i][j] = true;
            if (j > 0 && can[i][j - 1] && b[j - 1] == c)
                can[i][j] = true;
        }
    return can[a.size()][b.size()];
}

class Process : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxplat_start();
        ASSERT_TRUE(vxplat_is_headless());
        vxllgui_init();
    }
};

} // namespace

TEST_F(Process, OutputErrorAndInputThroughTheSlot)
{
    Seen s;
    std::string cmd = std::string("\"") + helper + "\" echo";
    int slot = vxllgui_processstart(collect, &s, cmd.c_str());
    ASSERT_GE(slot, 0);
    // Standard error is read byte by byte, each time only when standard output has none
    // at that moment: the two lines may interleave, each in its own order. The input is
    // written once both arrived, so its answer comes after them.
    ASSERT_TRUE(pump_until([&] { return s.text.size() >= 18 || s.exitcode != -100; }));
    EXPECT_TRUE(interleaves(s.text, "out-line\n", "err-line\n")) << s.text;
    vxllgui_processwrite(slot, "hello\n");
    ASSERT_TRUE(pump_until([&] { return s.exitcode != -100; }));
    EXPECT_EQ(s.text.substr(18), "got:hello\n");
    EXPECT_EQ(s.exitcode, 7);
    ASSERT_FALSE(s.codes.empty());
    EXPECT_EQ(s.codes.back(), vxev_childexit);
    EXPECT_EQ(vxllgui_processcount(), 0);
}

TEST_F(Process, VxProcessPostsItsCodeForOutputAndEnd)
{
    while (vxevent_pending())
        vxevent_poll();
    vxProcess p("%s exit 3", helper);
    ASSERT_TRUE(p.isRunning());
    EXPECT_EQ(p.exitCode(), -1);
    ASSERT_TRUE(pump_until([&] { return !p.isRunning(); }));
    EXPECT_EQ(p.exitCode(), 3);
    EXPECT_EQ(vxevent_poll(), p.eventCode);

    vxProcess q("%s args one", helper);
    ASSERT_TRUE(pump_until([&] { return !q.isRunning(); }));
    int posts = 0;
    while (vxevent_pending())
        posts += vxevent_poll() == q.eventCode;
    EXPECT_EQ(posts, 2);   // one chunk of output, one end
    char out[64];
    q.read(out, sizeof out - 1);
    EXPECT_STREQ(out, "[one]\n");
}

TEST_F(Process, NoOutputIsLostBeyondTheRingOrTheLastChunk)
{
    // 50000 bytes arrive before the program reads any of them.
    vxProcess p("%s big 50000", helper);
    ASSERT_TRUE(pump_until([&] { return !p.isRunning(); }));
    EXPECT_EQ(p.count, 50000);
    std::string all;
    int c;
    while ((c = p.getChar()) >= 0)
        all += (char)c;
    ASSERT_EQ(all.size(), 50000u);
    for (size_t i = 0; i < all.size(); i += 997)
        ASSERT_EQ(all[i], 'a' + (int)(i % 26)) << i;
}

TEST_F(Process, AnEndedChildWhoseOutputNeverEndsDoesNotHoldThePump)
{
    // The child ends; a process it left behind keeps its output pipe full. A slow
    // reader gives that writer all the time it needs, and the pump still delivers the
    // end.
    alarm(30);   // a pump that never returns fails the test instead of hanging it
    struct Slow {
        size_t bytes = 0;
        int exitcode = -100;
    } s;
    auto slow = [](void* data, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                   intptr_t) -> intptr_t {
        Slow* s = static_cast<Slow*>(data);
        if (code == vxev_childtext) {
            s->bytes += std::strlen((const char*)a1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (code == vxev_childexit)
            s->exitcode = (int)a1;
        return 0;
    };
    std::string cmd = std::string(helper) + " orphan";
    ASSERT_GE(vxllgui_processstart(slow, &s, cmd.c_str()), 0);
    EXPECT_TRUE(pump_until([&] { return s.exitcode != -100; }));
    alarm(0);
    EXPECT_EQ(s.exitcode, 3);
    EXPECT_GT(s.bytes, 0u);
    EXPECT_EQ(vxllgui_processcount(), 0);
}

TEST(ChildText, Utf8BecomesWindows1252AndOtherBytesPass)
{
    struct Case {
        const char* what;
        std::string in, out;
    };
    const Case cases[] = {
        {"ascii", "abc\r\n", "abc\r\n"},
        {"two, three bytes", "gr\xC3\xBCn \xE2\x82\xAC \xE2\x80\x9E", "gr\xFCn \x80 \x84"},
        {"no Windows-1252 byte", "\xE2\x9C\x93 \xF0\x9F\x98\x80", "? ?"},
        {"Latin-1 passes", "gr\xFCn \xC4", "gr\xFCn \xC4"},
        {"a lone continuation byte", "a\x80" "b", "a\x80" "b"},
        {"overlong forms", "\xC0\xAF \xE0\x80\xAF", "\xC0\xAF \xE0\x80\xAF"},
        {"surrogate and beyond U+10FFFF", "\xED\xA0\x80 \xF4\x90\x80\x80", "\xED\xA0\x80 \xF4\x90\x80\x80"},
        {"a sequence broken inside", "\xC3" "a\xE2\x82" "b", "\xC3" "a\xE2\x82" "b"},
        {"cut at the end, no carry", "ok\xE2\x82", "ok\xE2\x82"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vxplat_childtext_to_cp1252(c.in, nullptr), c.out) << c.what;

    // Cut anywhere between pieces, the text comes out the same.
    const std::string whole = "x\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xFCy\xE2";
    for (size_t cut = 0; cut <= whole.size(); cut++) {
        std::string carry;
        std::string got = vxplat_childtext_to_cp1252(whole.substr(0, cut), &carry);
        got += vxplat_childtext_to_cp1252(whole.substr(cut), &carry);
        got += vxplat_childtext_to_cp1252(carry, nullptr);
        EXPECT_EQ(got, "x\xFC\x80?\xFCy\xE2") << cut;
    }
}

TEST_F(Process, WhatAChildWritesInUtf8ArrivesInWindows1252)
{
    char out[100] = {};
    EXPECT_EQ(vxrunoutput(out, sizeof out - 1, "%s utf8", helper), 0);
    EXPECT_STREQ(out, "gr\xFCn ? \xFC\n");
}

TEST_F(Process, AChildInheritsNoFileTheLibraryHolds)
{
    vxtest_hideoutsidefds();
    ScratchDir dir;
    vxdir_setcurrent(dir.path().c_str());   // "socket.log" goes there
    FILE* f = vxfile_open("offen.txt", "w+b");
    ASSERT_NE(f, nullptr);
    vxXBase table;
    ASSERT_TRUE(table.create("tabelle.dbf", 2, 2, 10));
    ASSERT_TRUE(table.open("tabelle.dbf"));
    ASSERT_TRUE(vxsock_create());
    vxplat_font* font = vxplat_font_create("DejaVu Sans", 12, 0, 0, false, false, false);   // may be missing
    char out[200] = {};
    EXPECT_EQ(vxrunoutput(out, sizeof out - 1, "%s fds", helper), 0);
    EXPECT_STREQ(out, "0 1 2\n");
    vxplat_font_free(font);
    vxsock_close();
    table.close();
    std::fclose(f);
    vxdir_setcurrent(std::filesystem::current_path().c_str());
}

TEST_F(Process, RunOutputCutsAtItsLimitAndReportsAFailedStart)
{
    char out[6000];
    EXPECT_EQ(vxrunoutputf(out, "%s big 6000", helper), 0);
    EXPECT_EQ(std::string(out).size(), 4990u);

    // A command text with '%' after formatting is started as it stands.
    EXPECT_EQ(vxrunoutput(out, 100, "%s args \"100%%\" \"a b\" c", helper), 0);
    EXPECT_STREQ(out, "[100%][a b][c]\n");

    std::strcpy(out, "old");
    EXPECT_EQ(vxrunoutput(out, 100, "/nonexistent/program -x"), -1);
    EXPECT_STREQ(out, "");
    vxProcess p;
    EXPECT_FALSE(p.start("%s", ""));
    EXPECT_FALSE(p.isRunning());
}

// The run-and-wait takes its argument vector as it stands: a program in a folder whose
// name holds a blank and a double quote, arguments with blanks, quotes and '%'. Its
// output is drained as it comes and only the first (or the last) bytes are kept; the exit code comes
// back; a program that is not there gives -1 at once.
TEST_F(Process, RunWaitTakesAnArgumentVectorAsItStands)
{
    ScratchDir dir;
    std::string folder = dir / "a b\"c";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(symlink(helper, (folder + "/child helper").c_str()), 0);
    std::string out;
    EXPECT_EQ(vxrunwait({folder + "/child helper", "args", "x y", "\"q\"", "100%", ""}, &out), 0);
    EXPECT_EQ(out, "[x y][\"q\"][100%][]\n");
    EXPECT_EQ(vxrunwait({helper, "big", "3000000"}, &out, 10), 0);
    EXPECT_EQ(out, "abcdefghij");
    // The last bytes, what a program said last.
    EXPECT_EQ(vxrunwait_last({helper, "big", "3000000"}, &out, 10), 0);
    std::string last;
    for (long i = 3000000 - 10; i < 3000000; i++)
        last += char('a' + i % 26);
    EXPECT_EQ(out, last);
    EXPECT_EQ(vxrunwait({helper, "exit", "5"}, nullptr), 5);
    out = "old";
    EXPECT_EQ(vxrunwait({dir / "missing", "x"}, &out), -1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(vxrunwait({}, &out), -1);
    EXPECT_EQ(vxllgui_processcount(), 0);
}

// A run flag that clears during the wait ends it with -1 and kills the program.
TEST_F(Process, RunWaitEndsWhenTheRunFlagClears)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vxplat_start();
            vxllgui_init();
            vxplat_wtimer_set(200, [](int) { vxstoprunning(); });
            int rc = vxrunwait({helper, "sleep"}, nullptr);
            std::exit(rc == -1 && vxllgui_processcount() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Process, TheHundredAndFirstChildIsNotStartedAndWritesNeverBlock)
{
    std::string cmd = std::string(helper) + " sleep";
    Seen s;
    std::vector<int> slots;
    for (int i = 0; i < vxllgui_childslots; i++) {
        int slot = vxllgui_processstart(collect, &s, cmd.c_str());
        ASSERT_GE(slot, 0) << i;
        slots.push_back(slot);
    }
    EXPECT_EQ(vxllgui_processstart(collect, &s, cmd.c_str()), -1);

    // A child that reads nothing: a megabyte to its input returns at once and the
    // pump goes on (a blocked write would end the test by its alarm).
    std::string mb(1 << 20, 'x');
    alarm(60);
    vxllgui_processwrite(slots[0], mb.c_str());
    vxllgui_pumpmessages();
    alarm(0);

    for (int slot : slots)
        vxllgui_processkill(slot);
    vxllgui_pumpmessages();
    EXPECT_EQ(vxllgui_processcount(), 0);
    EXPECT_TRUE(s.codes.empty());   // killed children send no end
}

namespace {

// A script that prints its text and the folder it runs in.
void write_script(const std::string& path, const char* text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fprintf(f, "#!/bin/sh\necho \"%s\"\n", text);
    std::fclose(f);
    chmod(path.c_str(), 0755);
}

// Starts the command line from a thread whose current folder is folder ("" for the
// process's), then pumps until it ends; its output, or "not started".
std::string run_from(const std::string& folder, const std::string& line)
{
    Seen s;
    int slot = -1;
    std::thread([&] {
        if (!folder.empty() && !vxdir_setcurrent(folder.c_str()))
            return;
        slot = vxllgui_processstart(collect, &s, line.c_str());
    }).join();
    if (slot < 0)
        return "not started";
    if (!pump_until([&] { return s.exitcode != -100; }))
        return "did not end";
    return s.text;
}

} // namespace

TEST_F(Process, ChildrenStartInTheCallersFolderAndProgramsAreFoundSafely)
{
    ScratchDir dir;
    std::string work = dir / "work", bin = dir / "work/bin", onpath = dir / "onpath";
    for (const std::string& d : {work, bin, onpath})
        ASSERT_EQ(mkdir(d.c_str(), 0755), 0) << d;
    write_script(bin + "/tool", "bin-tool");
    write_script(work + "/vxworkonly", "from the work folder");
    write_script(onpath + "/vxonpath", "from PATH");
    write_script(onpath + "/childhelper", "from PATH, not the program folder");
    std::string oldpath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Relative folders on PATH would be the process's folder, which is the work folder.
    setenv("PATH", (onpath + "::.:" + oldpath).c_str(), 1);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(work.c_str()), 0);

    std::string pwd = std::string(helper) + " pwd";
    struct Case {
        std::string folder, line, want;
    } cases[] = {
        // The calling thread's folder, not the process's.
        {bin, pwd, bin + "\n"},
        {"", pwd, work + "\n"},
        // A path with a '/' is taken from that folder.
        {work, "bin/tool", "bin-tool\n"},
        {work, "./bin/tool", "bin-tool\n"},
        {bin, "../bin/tool", "bin-tool\n"},
        {dir.path(), "bin/tool", "not started"},
        // A bare name: the program folder first, then PATH, never the work folder.
        {work, "childhelper args a", "[a]\n"},
        {work, "vxonpath", "from PATH\n"},
        {work, "vxworkonly", "not started"},
        {"", "vxworkonly", "not started"},
        {work, "tool", "not started"},
    };
    for (auto& c : cases)
        EXPECT_EQ(run_from(c.folder, c.line), c.want) << "from '" << c.folder << "': " << c.line;

    ASSERT_EQ(chdir(cwd), 0);
    setenv("PATH", oldpath.c_str(), 1);
}
