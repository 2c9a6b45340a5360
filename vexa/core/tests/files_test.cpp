// Paths, the wildcard matcher, string helpers, whole-file I/O, copying and the file search.
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/find.h"
#include "vexa/core/files/paths.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <cstdio>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Each row gives a path and the directory, name and extension that vxpath_split must produce. The
// extension is whatever follows the last '.' anywhere in the path, so "a/b.c/d" yields "c/d". A
// trailing dot still leaves the name without its dot.
TEST(Paths, SplitTable)
{
    // One row of the table: the input path and the three parts expected back from vxpath_split.
    struct Case {
        const char* path;
        const char *dir, *name, *ext;
    } cases[] = {
        {"a/b.c/d", "a", "b", "c/d"},   // the last '.' of the whole path decides
        {"dir/sub/file.pcx", "dir/sub", "file", "pcx"},
        {"file.tar.gz", "", "file.tar", "gz"},
        {"noext", "", "noext", ""},
        {"/abs/x.", "/abs", "x", ""},
        {"", "", "", ""},
    };
    for (auto& c : cases) {
        // Every output starts as "junk", so each expectation shows that vxpath_split overwrites
        // every part it is given, even with an empty string.
        std::string dir = "junk", name = "junk", ext = "junk";
        vxpath_split(c.path, &dir, &name, &ext);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
    std::string ext;
    // Null pointers for the directory and the name show that any part may be skipped; only the
    // extension is asked for here.
    vxpath_split("x/y.z", nullptr, nullptr, &ext);
    EXPECT_EQ(ext, "z");
}

// vxpath_splitdir cuts at the last '/' only. A path without a slash gets "." as its folder, a file
// at the root gets "/", and a trailing slash leaves an empty name.
TEST(Paths, SplitDirTable)
{
    struct Case {
        const char *path, *dir, *name;
    } cases[] = {
        {"/x", "/", "x"}, {"x", ".", "x"}, {"a/b/c", "a/b", "c"}, {"a/", "a", ""}, {"./*.pcx", ".", "*.pcx"},
    };
    for (auto& c : cases) {
        std::string dir, name;
        vxpath_splitdir(c.path, &dir, &name);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

// vxfile_type maps the extension to a number without regard to case. A name without a known
// extension gives 0, and so does one whose last '.' lies in a folder name ("a.ps/b"). Only the
// final extension of "a.tar.pdf" counts.
TEST(Paths, FileTypesAndSlashes)
{
    struct Case {
        const char* path;
        int type;
    } cases[] = {
        {"PIC.PCX", 5}, {"a.tar.pdf", 9}, {"README", 0}, {"x.png", 1}, {"x.Bmp", 2}, {"x.xpm", 3},
        {"x.ppm", 4},   {"x.htm", 6},     {"x.HTML", 6}, {"x.wmf", 7}, {"x.ps", 8},  {"a.ps/b", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(vxfile_type(c.path), c.type) << c.path;

    // vxpath_toslash turns the backslashes into slashes in the array itself, so p must be
    // writable; the second argument is passed as null here.
    char p[] = "a\\b\\c.txt";
    vxpath_toslash(p, nullptr);
    EXPECT_STREQ(p, "a/b/c.txt");
    char out[32];
    // vxpath_copytoslash writes the converted text into out and leaves the string literal
    // untouched; out needs room for the whole source plus its terminator.
    vxpath_copytoslash(out, "c:\\x\\y");
    EXPECT_STREQ(out, "c:/x/y");
}

// Each row is a name, a pattern, the case-sensitivity flag and the expected answer of vxstr_match.
// '?' takes exactly one character, and "*" alone matches even an empty name. The match must end
// where the pattern ends, so "abcd" fails against "abc".
TEST(Strings, WildcardTable)
{
    struct Case {
        const char *name, *pattern;
        bool cs, want;
    } cases[] = {
        {"b.c.pcx", "*.pcx", false, true},
        {"x.pcx.bak", "*.pcx", false, false},
        {"ABC", "a?c", false, true},
        {"ABC", "a?c", true, false},
        {"", "*", false, true},
        {"anything", "*", true, true},
        {".txt", "*.txt", false, false},   // a '*' inside the pattern stands for one character at least
        {"a", "a*", false, true},
        {"xaba", "*a", false, false},      // after the last literal the name may not go on
        {"abc", "abc", true, true},
        {"abcd", "abc", true, false},
        {"ab", "abc", true, false},
        {"woerter01.txt", "woerter??.txt", false, true},
        {"woerter1.txt", "woerter??.txt", false, false},
        {"levels001", "levels*", false, true},
        {"c1n.pcx", "c*n.pcx", false, true},
        {"c12n.pcx", "c*n.pcx", false, true},
        {"\304rger.TXT", "\344rger.txt", false, false},   // only ASCII letters fold
    };
    for (auto& c : cases)
        EXPECT_EQ(vxstr_match(c.name, c.pattern, c.cs), c.want) << c.name << " ~ " << c.pattern;
}

// vxstr_removeblanks drops spaces and tabs anywhere in the string. vxstr_trimleft removes only the
// leading spaces, so the tab in b survives, and vxstr_trimright then strips the trailing spaces.
TEST(Strings, InPlaceHelpers)
{
    char a[] = " \ta b\t c ";
    vxstr_removeblanks(a);
    EXPECT_STREQ(a, "abc");
    char b[] = "  \tx  ";
    vxstr_trimleft(b);
    EXPECT_STREQ(b, "\tx  ");
    vxstr_trimright(b);
    EXPECT_STREQ(b, "\tx");
    char c[] = "line one\r\nline two\n";
    // The string is cut at its first line break: "line one" fills indexes 0 to 7, so '\r' sat at 8
    // and '\n' at 9.
    vxstr_cutline(c);
    EXPECT_STREQ(c, "line one");
    EXPECT_EQ(c[9], 0);   // every line break is gone, not just the first
    char d[] = "Gr\374\337e, \304\326\334 aus K\326LN";  // "Grüße, ÄÖÜ aus KÖLN"
    // The case helpers change only ASCII letters; the Windows-1252 bytes of umlauts and sharp s
    // come back as they were in both directions.
    vxstr_tolower(d);
    EXPECT_STREQ(d, "gr\374\337e, \304\326\334 aus k\326ln");  // "grüße, ÄÖÜ aus kÖln"
    vxstr_toupper(d);
    EXPECT_STREQ(d, "GR\374\337E, \304\326\334 AUS K\326LN");  // "GRüßE, ÄÖÜ AUS KÖLN"
    char e[] = "a-b-c";
    vxstr_replacechar(e, '-', '/');
    EXPECT_STREQ(e, "a/b/c");

    // vxswap_pair exchanges two int[2] pairs element by element, so p becomes {3, 4} and q becomes
    // {1, 2}.
    int p[2] = {1, 2}, q[2] = {3, 4};
    vxswap_pair(p, q);
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(q[1], 2);
}

TEST(Strings, LineEndsAndAppending)
{
    // A bare '\n' becomes "\r\n". If the text already holds a CR, it comes back unchanged, as the
    // next line shows.
    EXPECT_EQ(vxstr_lftocrlf("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(vxstr_lftocrlf("a\r\nb\nc"), "a\r\nb\nc");   // any CR: unchanged
    char small[6];
    // The buffer form stops at its room. Six bytes hold "ab\r\nc", which is five characters plus
    // the terminator, so the second break is lost.
    vxstr_lftocrlf(small, sizeof small, "ab\ncd\n");
    EXPECT_STREQ(small, "ab\r\nc");

    char buf[8] = "ab";
    // vxstr_catf appends behind the text already in buf. "ab" followed by "12-xyzxyz" would be 11
    // characters, but 8 bytes keep 7 plus the terminator.
    vxstr_catf(buf, sizeof buf, "%d-%s", 12, "xyzxyz");
    EXPECT_STREQ(buf, "ab12-xy");   // cut at the room
    std::string s = "n=";
    // The std::string form grows the string, so nothing is cut.
    vxstr_catf(s, "%05d", 42);
    EXPECT_EQ(s, "n=00042");
}

TEST(Strings, PrintableWindows1252)
{
    std::string printable;
    for (int ch = 0; ch < 256; ch++)
        if (vxchar_isprintable(ch))
            printable += (char)ch;
    // The expected count is the sum of three groups. The loop below lists non-ASCII codes that
    // must count, and the one after lists codes that must not, among them 127, 160 and 191.
    EXPECT_EQ(printable.size(), 95u + 9u + 64u);
    for (unsigned char ch : std::string("\344\366\374\304\326\334\337\200\204\223\225\226\247\260\265\267"))
        EXPECT_TRUE(vxchar_isprintable(ch)) << (int)ch;
    // Where char is signed, (char)0xE4 is negative; the call must still treat it as code 228.
    EXPECT_TRUE(vxchar_isprintable((char)0xE4));   // a signed char of ä
    // Values outside 0 to 255, such as 256 and 301, must answer false rather than index past any
    // table.
    for (int ch : {0, 9, 10, 31, 127, 129, 141, 160, 191, 256, 301})
        EXPECT_FALSE(vxchar_isprintable(ch)) << ch;
}

// Gives each test its own ScratchDir; its put, path, '/' and read helpers create and inspect the
// files used below.
class FilesTest : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(FilesTest, WholeFileReadsStayInTheirRoom)
{
    std::string name = dir.put("t.txt", "0123456789");
    // vxfile_size gives the byte count of a regular file, and -1 for a folder or a missing name.
    EXPECT_EQ(vxfile_size(name.c_str()), 10);
    EXPECT_TRUE(vxfile_exists(name.c_str()));
    EXPECT_FALSE(vxfile_exists(dir.path().c_str()));   // a folder is no file
    EXPECT_EQ(vxfile_size(dir.path().c_str()), -1);
    EXPECT_TRUE(vxdir_exists(dir.path().c_str()));

    char buf[16];
    std::memset(buf, '#', sizeof buf);
    // readtext adds a terminator, so 16 bytes of room hold the 10 characters plus '\0' and the
    // call reports success.
    EXPECT_TRUE(vxfile_readtext(buf, sizeof buf, name.c_str()));
    EXPECT_STREQ(buf, "0123456789");

    // Too little room: cut, still ended, reported.
    std::memset(buf, '#', sizeof buf);
    // With room 5, four characters and the terminator fit. The false return reports the cut, and
    // buf[5] still holding '#' shows that nothing is written past the given size.
    EXPECT_FALSE(vxfile_readtext(buf, 5, name.c_str()));
    EXPECT_STREQ(buf, "0123");
    EXPECT_EQ(buf[5], '#');
    std::memset(buf, '#', sizeof buf);
    // vxfile_read copies raw bytes without a terminator: four bytes of room get "0123", byte 4
    // keeps '#', and false reports that the file holds more.
    EXPECT_FALSE(vxfile_read(buf, 4, name.c_str()));
    EXPECT_EQ(std::string(buf, 5), "0123#");
    // Given the same room and a last argument of 3, vxfile_readn reports success for the same four
    // bytes.
    EXPECT_TRUE(vxfile_readn(buf, 4, name.c_str(), 3));
    EXPECT_EQ(std::string(buf, 4), "0123");

    // A missing file leaves the buffer untouched.
    std::memset(buf, '#', sizeof buf);
    // Both calls fail on a missing file, and buf[0] still holding '#' shows that neither touched
    // the buffer.
    EXPECT_FALSE(vxfile_readn(buf, sizeof buf, (dir / "none").c_str(), 0));
    EXPECT_FALSE(vxfile_readtext(buf, sizeof buf, (dir / "none").c_str()));
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(vxfile_size((dir / "none").c_str()), -1);

    std::string all;
    EXPECT_TRUE(vxfile_readall(name.c_str(), all));
    EXPECT_EQ(all, "0123456789");
}

// A whole-file read takes what the file holds, not what its size says: an empty file, a
// file read in one go, a file of /proc (size 0) longer than many pieces, and a file of /sys
// whose size (a page) is more than it holds.
TEST_F(FilesTest, ReadAllTakesWhatAFileHoldsNotWhatItsSizeSays)
{
    std::string all = "junk";
    // all starts as "junk", so an empty file must clear the string, not leave or append to it.
    EXPECT_TRUE(vxfile_readall(dir.put("empty", "").c_str(), all));
    EXPECT_EQ(all, "");

    std::string bytes;
    // The values i * 7 % 251 include zero bytes, so a read that stopped at a '\0' would fail the
    // comparison.
    for (int i = 0; i < 200000; i++)
        bytes += char(i * 7 % 251);
    EXPECT_TRUE(vxfile_readall(dir.put("big", bytes).c_str(), all));
    EXPECT_TRUE(all == bytes);

    // Pages of alternating protection: a line of the process's map each.
    const size_t page = size_t(sysconf(_SC_PAGESIZE)), pages = 4000;
    char* area = static_cast<char*>(mmap(nullptr, pages * page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    // Every even-numbered page becomes PROT_NONE, so neighbouring pages differ in protection and
    // cannot be merged into one mapping; the map file gains thousands of lines.
    for (size_t i = 0; i < pages; i += 2)
        mprotect(area + i * page, page, PROT_NONE);
    char last[32];
    // last is the start address of the final page in the hex form the map file prints before '-'.
    // Finding it shows the read reached the end of the listing.
    std::snprintf(last, sizeof last, "%lx-", (unsigned long)(uintptr_t)(area + (pages - 1) * page));
    // The read comes before munmap, so the mapping's lines are still listed; stat reports size 0
    // for this file, so only a read that runs until end of file gets all of it.
    EXPECT_TRUE(vxfile_readall("/proc/self/maps", all));
    munmap(area, pages * page);
    EXPECT_GT(all.size(), size_t(2) * 65536);   // three pieces at least
    EXPECT_EQ(all.back(), '\n');
    EXPECT_NE(all.find(last), std::string::npos);

    const char* online = "/sys/devices/system/cpu/online";
    struct stat st;
    // This runs only where the file exists and stat reports more than 64 bytes. Comparing with
    // ScratchDir::read, and finding less than the reported size, shows that readall does not pad
    // to the size.
    if (stat(online, &st) == 0 && st.st_size > 64) {
        EXPECT_TRUE(vxfile_readall(online, all));
        EXPECT_EQ(all, ScratchDir::read(online));
        EXPECT_LT(all.size(), size_t(st.st_size));
    }
}

TEST_F(FilesTest, WritesAndFolders)
{
    std::string name = dir / "w.bin";
    // With an explicit length, exactly 7 bytes are written, including the embedded '\0'.
    EXPECT_TRUE(vxfile_write("abc\0def", name.c_str(), 7));
    EXPECT_EQ(ScratchDir::read(name), std::string("abc\0def", 7));
    // A length of 0 writes up to the terminator, so "text" gives four bytes.
    EXPECT_TRUE(vxfile_write("text", name.c_str(), 0));
    EXPECT_EQ(ScratchDir::read(name), "text");
    // Writing empty text truncates the existing file to size 0.
    EXPECT_TRUE(vxfile_writetext("", name.c_str()));
    EXPECT_EQ(vxfile_size(name.c_str()), 0);
    // A missing parent folder is not created, so the write fails.
    EXPECT_FALSE(vxfile_write("x", (dir / "no/such/dir").c_str(), 0));

    EXPECT_TRUE(vxdir_create((dir / "sub").c_str()));
    EXPECT_TRUE(vxdir_exists((dir / "sub").c_str()));
    // vxdir_remove takes a printf-style format; "%s/%s" builds the folder's path from its two
    // parts.
    EXPECT_TRUE(vxdir_remove("%s/%s", dir.path().c_str(), "sub"));
    EXPECT_FALSE(vxdir_exists((dir / "sub").c_str()));
}

TEST_F(FilesTest, CopyReportsFailureApartFromAnEmptyFile)
{
    std::string src = dir.put("src.txt", "hello");
    std::string empty = dir.put("empty.txt", "");
    // vxllgui_copyfile answers the number of bytes copied. An empty source gives 0, which is kept
    // apart from failure, which gives -1.
    EXPECT_EQ(vxllgui_copyfile(src.c_str(), (dir / "dst.txt").c_str()), 5);
    EXPECT_EQ(ScratchDir::read(dir / "dst.txt"), "hello");
    EXPECT_EQ(vxllgui_copyfile(empty.c_str(), (dir / "dst.txt").c_str()), 0);
    EXPECT_EQ(vxfile_size((dir / "dst.txt").c_str()), 0);
    EXPECT_EQ(vxllgui_copyfile((dir / "none").c_str(), (dir / "x").c_str()), -1);
    EXPECT_EQ(vxllgui_copyfile(src.c_str(), (dir / "no/such/x").c_str()), -1);
    // Onto itself (also through another spelling): refused, the file keeps its bytes.
    EXPECT_EQ(vxllgui_copyfile(src.c_str(), (dir.path() + "/./src.txt").c_str()), -1);
    EXPECT_EQ(ScratchDir::read(src), "hello");

    ASSERT_TRUE(vxdir_create((dir / "into").c_str()));
    // If the target is an existing folder, the copy keeps its name inside it; otherwise the target
    // is taken as the new file's name.
    EXPECT_EQ(vxfile_copytodir(src.c_str(), (dir / "into").c_str()), 5);
    EXPECT_EQ(ScratchDir::read(dir / "into/src.txt"), "hello");
    EXPECT_EQ(vxfile_copytodir(src.c_str(), (dir / "renamed.txt").c_str()), 5);
    EXPECT_EQ(ScratchDir::read(dir / "renamed.txt"), "hello");
    // A folder as the source copies nothing and answers 0.
    EXPECT_EQ(vxfile_copytodir((dir / ".").c_str(), (dir / "into").c_str()), 0);
}

TEST_F(FilesTest, PipesInAFolderAreNoFilesAndNeverBlock)
{
    // A named pipe that a search lists (no program writes into it) would block every open
    // for reading: it counts as no file.
    std::string pipe = dir / "pipe.pcx";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    dir.put("a.pcx", "aa");
    EXPECT_FALSE(vxfile_exists(pipe.c_str()));
    EXPECT_EQ(vxfile_size(pipe.c_str()), -1);
    char buf[8] = "x";
    EXPECT_FALSE(vxfile_read(buf, sizeof buf, pipe.c_str()));
    EXPECT_FALSE(vxfile_readtext(buf, sizeof buf, pipe.c_str()));
    std::string all;
    EXPECT_FALSE(vxfile_readall(pipe.c_str(), all));
    EXPECT_EQ(vxfile_open(pipe.c_str(), "rb"), nullptr);
    EXPECT_EQ(vxllgui_copyfile(pipe.c_str(), (dir / "copy").c_str()), -1);
    EXPECT_EQ(vxllgui_copyfile((dir / "a.pcx").c_str(), pipe.c_str()), -1);   // no reader
    ASSERT_TRUE(vxdir_create((dir / "out").c_str()));
    vxfile_findreset();
    // The search lists the pipe too. The call must return rather than block on opening it, and it
    // must answer 2.
    EXPECT_EQ(vxfile_copymatching((dir / "*.pcx").c_str(), (dir / "out").c_str()), 2);
    vxfile_findreset();
}

TEST_F(FilesTest, SearchIsSortedAndEndsUntilReset)
{
    dir.put("b.pcx", "bb");
    dir.put("A.pcx", "a");
    dir.put("c.txt", "c");
    // Relative patterns below are taken from the current folder of this thread.
    ASSERT_TRUE(vxdir_setcurrent(dir.path().c_str()));
    vxfile_findreset();
    std::vector<std::string> got;
    // vxfile_find takes a printf-style format and hands out one match per call; each result keeps
    // the "./" prefix that the pattern resolves to.
    while (const char* n = vxfile_find("*.%s", "pcx"))
        got.push_back(n);
    EXPECT_EQ(got, (std::vector<std::string>{"./A.pcx", "./b.pcx"}));
    // Once spent, the listing keeps answering null for the same pattern instead of starting over,
    // until vxfile_findreset.
    EXPECT_EQ(vxfile_find("*.pcx"), nullptr);
    EXPECT_EQ(vxfile_find("*.PCX"), nullptr);   // the same pattern, compared without case
    char out[64];
    EXPECT_TRUE(vxfile_findnext(out, sizeof out, "*.txt"));   // another pattern: a new listing
    EXPECT_STREQ(out, "./c.txt");
    vxfile_findreset();
    // vxfile_nextmatch writes into a caller's buffer. Room 4 holds "./A" plus its terminator, and
    // the call still reports a match.
    EXPECT_TRUE(vxfile_nextmatch(out, 4, "*.pcx"));
    EXPECT_STREQ(out, "./A");   // cut to the room
    EXPECT_TRUE(vxfile_nextmatch(out, sizeof out, "*.pcx, casesensitive"));   // other flags: anew
    EXPECT_STREQ(out, "./A.pcx");

    // Case-sensitive: the pattern's case counts.
    vxfile_findreset();
    // With the flag, "*.PCX" matches neither "A.pcx" nor "b.pcx".
    EXPECT_EQ(vxfile_find("*.PCX,casesensitive"), nullptr);

    // Copy and delete by pattern.
    ASSERT_TRUE(vxdir_create("out"));
    EXPECT_EQ(vxfile_copymatching("*.pcx", "out"), 3);
    EXPECT_EQ(ScratchDir::read(dir / "out/b.pcx"), "bb");
    // vxfile_deletematching formats its pattern like vxfile_find; only the copies in "out" go, and
    // c.txt in the folder above stays.
    EXPECT_TRUE(vxfile_deletematching("out/%s", "*.pcx"));
    EXPECT_FALSE(vxfile_exists("out/A.pcx"));
    EXPECT_TRUE(vxfile_exists("c.txt"));
    vxfile_findreset();
    // The current folder is state of this thread; it is set back to "/" so that later relative
    // names are not taken from the scratch folder.
    vxdir_setcurrent("/");
}

TEST_F(FilesTest, RecursiveSearchSurvivesLinkLoops)
{
    ASSERT_TRUE(vxdir_create((dir / "s1").c_str()));
    ASSERT_TRUE(vxdir_create((dir / "s1/s2").c_str()));
    dir.put("top.dbf", "");
    dir.put("s1/mid.dbf", "");
    dir.put("s1/s2/low.DBF", "");
    // "up" points back to the scratch folder's top, so a recursive search that followed it would
    // loop.
    ASSERT_EQ(symlink(dir.path().c_str(), (dir / "s1/s2/up").c_str()), 0);
    ASSERT_EQ(symlink("self", (dir / "self").c_str()), 0);   // a link to itself
    vxfile_findreset();
    std::string pattern = dir / "*.dbf";
    std::vector<std::string> got;
    while (const char* n = vxfile_find("%s,recursive", pattern.c_str()))
        got.push_back(n);
    // Each real file appears once, in full-path order. "low.DBF" is found by "*.dbf" because
    // matching ignores case by default.
    EXPECT_EQ(got, (std::vector<std::string>{dir / "s1/mid.dbf", dir / "s1/s2/low.DBF", dir / "top.dbf"}));

    // Folders are listed with "dirs" only.
    vxfile_findreset();
    got.clear();
    // With "dirs", the listing gives folders; the expected result includes the looping link "self"
    // next to s1.
    while (const char* n = vxfile_find("%s/s*,dirs", dir.path().c_str()))
        got.push_back(n);
    EXPECT_EQ(got, (std::vector<std::string>{dir / "s1", dir / "self"}));
    vxfile_findreset();
}

TEST_F(FilesTest, SearchTextFromDataCannotAddOptions)
{
    // A folder whose name holds a comma and an option word, and a '\\' separator.
    ASSERT_TRUE(vxdir_create((dir / "a,recursive").c_str()));
    ASSERT_TRUE(vxdir_create((dir / "a,recursive/deep").c_str()));
    dir.put("a,recursive/x.txt", "");
    dir.put("a,recursive/deep/y.txt", "");
    vxfile_findreset();
    // vxcfgstr_quote wraps the folder name, so its comma is read as part of the path and not as
    // the start of a "recursive" option.
    std::string folder = vxcfgstr_quote((dir / "a,recursive").c_str());
    std::vector<std::string> got;
    // The '\\' separator is accepted like '/'. Only x.txt is found and deep/y.txt is not, which
    // shows no recursive search was switched on.
    while (const char* n = vxfile_find("%s\\*.txt", folder.c_str()))
        got.push_back(n);
    EXPECT_EQ(got, (std::vector<std::string>{dir / "a,recursive/x.txt"}));
    vxfile_findreset();
}

TEST_F(FilesTest, CurrentFolderIsPerThread)
{
    dir.put("here.txt", "x");
    ASSERT_TRUE(vxdir_setcurrent(dir.path().c_str()));
    EXPECT_TRUE(vxfile_exists("here.txt"));
    // vxpath_resolve joins a relative name to the thread's current folder.
    EXPECT_EQ(vxpath_resolve("./here.txt"), dir.path() + "/here.txt");
    bool other = true;
    // other stays true if the new thread either finds here.txt by its relative name or sees a
    // non-empty current folder; a new thread starts with neither.
    std::thread t([&] { other = vxfile_exists("here.txt") || std::string(vxdir_current()) != ""; });
    t.join();
    EXPECT_FALSE(other);
    EXPECT_FALSE(vxdir_setcurrent("here.txt"));   // no folder: unchanged
    // The failed call left the folder as it was.
    EXPECT_STREQ(vxdir_current(), dir.path().c_str());
    vxdir_setcurrent("/");
}
