// The file dialog on the headless backend, in a scratch folder tree, answered by keys and
// clicks injected from a library timer; and its lists and path steps alone.
#include "vexa/gui/dialogs/filedialog.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/image/target.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/language.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::function<void()>>;
using Lines = std::vector<std::string>;

// Places in the dialog's 500 x 360 client area. A click into a line puts the cursor there.
constexpr int filterY = 43, selectionY = 274, buttonsY = 328;
// okX and cancelX lie on the button row at buttonsY; hiddenX, hiddenY is the show-hidden check box
// near the top, which shares its x with Cancel.
constexpr int okX = 100, cancelX = 400, hiddenX = 400, hiddenY = 18;
// dirsX lands in the folder list on the left, filesX in the file list on the right; rowY gives the
// height.
constexpr int dirsX = 60, filesX = 300;
int rowY(int row)
{
    // Half a line is added so the click hits a line's middle: row 0 gives 90 + 4 + 0 + 8 = 102,
    // row 4 gives 166.
    return 90 + 4 + row * 16 + 8;   // the lists' top, their inner margin, 16-pixel lines
}

void type(const std::string& text)
{
    // The cast keeps bytes above 0x7F from turning into negative key codes.
    for (char ch : text)
        vxtest_key((unsigned char)ch);
}

void double_click(int x, int y)
{
    // A full click comes first, then the double press and its release, so the list sees the first
    // press before the double one.
    vxtest_click(x, y);
    vxtest_inject(vxmsg_buttondouble, x, y, vxbutton_left);
    vxtest_inject(vxmsg_buttonup, x, y, vxbutton_left);
    vxtest_wait(50);
}

Lines lines_of(const vxListBox& list)
{
    // Only the first count entries of lines are shown lines; any further ones are ignored.
    return Lines(list.lines.begin(), list.lines.begin() + list.count);
}

int index_in(const Lines& lines, const std::string& name)
{
    auto it = std::find(lines.begin(), lines.end(), name);
    // -1 means absent; the tests assert a row is at least 0 before they click it.
    return it == lines.end() ? -1 : int(it - lines.begin());
}

// The window of the current parent (the dialog's page while it waits).
vxWindow* current_window()
{
    // The current window entry holds the page's element header; its parentData header leads to the
    // window that owns the page.
    auto* page = static_cast<vxElementHeader*>(vxcurwin_entry(vxcurwin_current())->object);
    return static_cast<vxWindow*>(static_cast<vxElementHeader*>(page->parentData)->self);
}

// Each test gets its own page window and a fresh scratch tree; root is that tree's path, taken
// once when the fixture is built.
struct FileDialog : testing::Test {
    vxtest_window page{"seite,x=0,y=0,xs=400,ys=300,noquit"};
    ScratchDir tmp;
    std::string root = tmp.path();

    void SetUp() override
    {
        // ".hidden.txt" is listed only when hidden entries are asked for; "notes" has no dot,
        // "b.TXT" an upper-case extension.
        for (const char* name : {"a.txt", "b.TXT", "data.dat", "notes", ".hidden.txt"})
            tmp.put(name, "x");
        // "sub" comes before "sub/deeper" so the parent exists when the child is made; "100%s"
        // tests names that look like a format.
        for (const char* dir : {"sub", "my.docs", ".config", "100%s", "sub/deeper"})
            mkdir((tmp / dir).c_str(), 0755);
        tmp.put("sub/x.txt", "x");
        tmp.put("sub/y.dat", "x");
        tmp.put("my.docs/inner.txt", "x");
        tmp.put(".config/c.txt", "x");
        tmp.put("100%s/50%s.txt", "x");
        // The FIFO is named .txt so it would match "*.txt" if it were taken for a regular file.
        mkfifo((tmp / "fifo.txt").c_str(), 0644);
        tmp.put("\xE6\x97\xA5.txt", "x");   // a character Windows-1252 has not
        tmp.put("bad\xFF.txt", "x");        // no UTF-8 at all
        // link.txt points to a regular file and is listed, dangling.txt points nowhere and is left
        // out, dirlink points to a folder and shows among the folders.
        symlink((tmp / "a.txt").c_str(), (tmp / "link.txt").c_str());
        symlink((tmp / "gone").c_str(), (tmp / "dangling.txt").c_str());
        symlink((tmp / "sub").c_str(), (tmp / "dirlink").c_str());
    }
    // Tests that set the thread's folder leave it cleared for the next test.
    void TearDown() override { vxdir_clearcurrent(); }

    // The lines the dialog's lists show for a folder of the tree.
    Lines dirs(const std::string& dir, bool hidden = false)
    {
        // A throwaway list box is filled straight by the listing function, without opening the
        // dialog, so the expected lines and row numbers match what the dialog shows.
        vxListBox list("x=0,y=0,xs=100,ys=100");
        vxfiledialog_listdirs(&list, dir, hidden);
        return lines_of(list);
    }
    Lines files(const std::string& dir, const std::string& pattern, bool hidden = false)
    {
        vxListBox list("x=0,y=0,xs=100,ys=100");
        vxfiledialog_listfiles(&list, dir, pattern, hidden);
        return lines_of(list);
    }
};

TEST_F(FileDialog, ListsShowFoldersAndRegularFilesTheyCanName)
{
    struct Case {
        const char* pattern;
        bool hidden;
        Lines want;
    } cases[] = {
        // no filter: every regular file, with or without a dot; no FIFO, no dangling
        // link, no name that Windows-1252 cannot hold
        {"*.*", false, {"a.txt", "b.TXT", "data.dat", "link.txt", "notes"}},
        {"*", false, {"a.txt", "b.TXT", "data.dat", "link.txt", "notes"}},
        {"*.txt", false, {"a.txt", "b.TXT", "link.txt"}},
        {"*.TXT", true, {".hidden.txt", "a.txt", "b.TXT", "link.txt"}},
        {"n*", false, {"notes"}},
        {"*.pcx", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(files(root, c.pattern, c.hidden), c.want);
    }
    Lines folders = dirs(root);
    // The folder order is not asserted, so the lines are sorted; "[..]" falls between "100%s" and
    // "dirlink" because '[' sorts after digits and before lower-case letters.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (Lines{"100%s", "[..]", "dirlink", "my.docs", "sub"}));
    // ".config" appears only when hidden entries are asked for.
    EXPECT_EQ(index_in(dirs(root, true), ".config") >= 0, true);
    EXPECT_EQ(dirs(root + "/sub"), (Lines{"[..]", "deeper"}));
    EXPECT_EQ(files(root + "/100%s", "*.*"), (Lines{"50%s.txt"}));
    // The root has no "[..]"; a folder that cannot be read lists nothing else.
    EXPECT_EQ(index_in(dirs("/"), "[..]"), -1);
    // "gone" does not exist, yet the up entry is still offered so the user can leave.
    EXPECT_EQ(dirs(root + "/gone"), (Lines{"[..]"}));
    EXPECT_EQ(files(root + "/gone", "*.*"), Lines{});
}

TEST(FileDialogPaths, SplitJoinAndPattern)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* file;
        const char* ext;
    } cases[] = {
        {".config/", ".config", "", ""},
        {"my.docs/", "my.docs", "", ""},
        {"my.docs/list", "my.docs", "list", ""},
        {"/tmp/a.b/c.txt", "/tmp/a.b", "c.txt", "txt"},
        {"/x.txt", "/", "x.txt", "txt"},
        {"sub/*.txt", "sub", "*.txt", "txt"},
        {"notes", "", "notes", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // Starting each output at "?" shows that split writes all three even when they are empty.
        std::string dir = "?", file = "?", ext = "?";
        vxfiledialog_split(c.path, &dir, &file, &ext);
        EXPECT_EQ(dir + "|" + file + "|" + ext, std::string(c.dir) + "|" + c.file + "|" + c.ext) << c.path;
    }
    // No doubled slash comes after the root folder.
    EXPECT_EQ(vxfiledialog_joinpath("/", "a"), "/a");
    EXPECT_EQ(vxfiledialog_joinpath("/tmp", "a"), "/tmp/a");
    EXPECT_TRUE(vxfiledialog_match("notes", "*.*"));
    // "*.*" takes a name without a dot and a name that starts with one.
    EXPECT_TRUE(vxfiledialog_match(".profile", "*.*"));
    EXPECT_TRUE(vxfiledialog_match("A.TXT", "*.txt"));
    // "*.txt" must match up to the end of the name, so a further extension fails.
    EXPECT_FALSE(vxfiledialog_match("a.txt.bak", "*.txt"));
}

TEST_F(FileDialog, ChoosesByKeysAndClicks)
{
    // Row numbers come from the same listing functions the dialog uses, so the clicks below land
    // on those names.
    Lines rootDirs = dirs(root);
    int myDocsRow = index_in(rootDirs, "my.docs");
    int upRow = index_in(dirs(root + "/sub"), "[..]");
    ASSERT_GE(myDocsRow, 0);
    struct Case {
        const char* what;
        const char* options;   // after "dir=<root>,"
        Steps steps;
        bool result;
        std::string name;      // under the root
    };
    auto enter = [] { vxtest_key(vxkey_return); };
    auto ok = [] { vxtest_click(okX, buttonsY); };
    auto cancel = [] { vxtest_click(cancelX, buttonsY); };
    // Each case starts the dialog on the root with out set to "old". On success out must be root
    // plus name; on failure out must equal name, where "old" means untouched and "" means emptied.
    // In the first case the file list holds a.txt, b.TXT, data.dat, link.txt, notes, so row 4 is
    // "notes". (62, 76) and (187, 76) are Yes and No in the overwrite question.
    std::vector<Case> cases = {
        {"no filter: a name without a dot", "", {[] { vxtest_click(filesX, rowY(4)); }, ok}, true, "/notes"},
        {"a filter given", "filter=*.dat|Daten", {[] { vxtest_click(filesX, rowY(0)); }, ok}, true, "/data.dat"},
        {"folder and pattern in the filter line, Enter",
         "",
         {[] { vxtest_click(200, filterY); }, [] { vxtest_key(vxkey_selectall); }, [] { type("sub/*.txt"); }, enter,
          [] { vxtest_click(filesX, rowY(0)); }, [] { vxtest_key(vxkey_down); }, ok},
         true,
         "/sub/x.txt"},
        {"a hidden folder with a dot typed into the filter line",
         "",
         {[] { vxtest_click(200, filterY); }, [] { vxtest_key(vxkey_selectall); }, [] { type(".config/*.*"); }, enter,
          [] { double_click(filesX, rowY(0)); }},
         true,
         "/.config/c.txt"},
        {"a folder with a dot typed, then the name",
         "",
         {[] { type("my.docs/"); }, enter, [] { type("inner.txt"); }, enter},
         true,
         "/my.docs/inner.txt"},
        {"a folder with a dot by double click, the file by double click",
         "",
         {[=] { double_click(dirsX, rowY(myDocsRow)); }, [] { double_click(filesX, rowY(0)); }},
         true,
         "/my.docs/inner.txt"},
        {"up and down again: [..] of sub",
         "",
         {[] { type("sub/"); }, enter, [=] { double_click(dirsX, rowY(upRow)); }, [] { vxtest_click(470, selectionY); },
          [] { type("a.txt"); }, enter},
         true,
         "/a.txt"},
        {"a typed relative name", "", {[] { vxtest_key(vxkey_selectall); }, [] { type("sub/x.txt"); }, enter}, true,
         "/sub/x.txt"},
        {"a typed absolute name beside the folder",
         "",
         {[] { vxtest_key(vxkey_selectall); }, [this] { type(root + "/sub/../b.TXT"); }, enter},
         true,
         "/b.TXT"},
        {"OK on a folder changes into it", "", {[] { type("sub"); }, ok, [] { type("x.txt"); }, ok}, true,
         "/sub/x.txt"},
        {"Enter on a folder without '/' changes into it", "", {[] { type("sub"); }, enter, [] { type("y.dat"); }, enter},
         true, "/sub/y.dat"},
        {"names with '%'", "", {[] { type("100%s/"); }, enter, [] { vxtest_click(filesX, rowY(0)); }, ok}, true,
         "/100%s/50%s.txt"},
        {"must exist: an unknown name keeps the dialog open", "", {[] { type("nothere.txt"); }, enter, cancel}, false,
         "old"},
        {"mustnotexist takes an unknown name", "mustnotexist", {[] { type("nothere.txt"); }, enter}, true,
         "/nothere.txt"},
        {"the suggestion fills the selection line", "suggestion=b.TXT", {enter}, true, "/b.TXT"},
        {"a click elsewhere does not end the typing", "",
         {[] { type("a.txt"); }, [] { vxtest_click(200, filterY); }, [] { vxtest_click(200, selectionY); }, enter},
         true, "/a.txt"},
        {"save: a new name", "save", {[] { type("new.dat"); }, enter}, true, "/new.dat"},
        {"save: the default extension", "save,ext=txt", {[] { type("list"); }, enter}, true, "/list.txt"},
        {"save: a name with an extension keeps it", "save,ext=txt", {[] { type("list.dat"); }, enter}, true,
         "/list.dat"},
        {"save: a folder with a dot is no extension", "save,ext=txt",
         {[] { type("my.docs/list"); }, enter}, true, "/my.docs/list.txt"},
        {"save: an existing file, Return alone keeps it", "save", {[] { type("a.txt"); }, enter, enter}, false, ""},
        {"save: an existing file, Yes", "save", {[] { type("a.txt"); }, enter, [] { vxtest_click(62, 76); }}, true,
         "/a.txt"},
        {"save: an existing file, No", "save", {[] { type("a.txt"); }, enter, [] { vxtest_click(187, 76); }}, false,
         ""},
        {"save: the extension is added before the question", "save,ext=txt",
         {[] { type("a"); }, enter, [] { vxtest_click(62, 76); }}, true, "/a.txt"},
        {"save: the question closed", "save,ext=txt", {[] { type("a"); }, enter, vxtest_close}, false, ""},
        {"Cancel", "", {[] { type("a.txt"); }, cancel}, false, "old"},
        {"Escape", "", {[] { type("a.txt"); vxtest_key(vxkey_escape); }}, false, "old"},
        {"Escape in the file list", "", {[] { vxtest_click(filesX, rowY(0)); vxtest_key(vxkey_escape); }}, false,
         "old"},
        {"closed", "", {[] { type("a.txt"); }, vxtest_close}, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The steps are fed one by one while vxfiledialog_opts waits, so they must be set up
        // before the call.
        vxtest_modal answer(c.steps);
        std::string out = "old";
        // A comma goes between only when the case has options of its own; the root is quoted so
        // its characters pass the option parser unchanged.
        std::string options = "dir=" + vxcfgstr_quote(root.c_str()) + (*c.options ? "," : "") + c.options;
        EXPECT_EQ(vxfiledialog_opts(&out, options.c_str()), c.result);
        EXPECT_EQ(out, c.result ? root + c.name : c.name);
        // Each case must use up all its steps and must not trip the helper's watchdog.
        EXPECT_TRUE(answer.finished());
        EXPECT_FALSE(answer.watchdogFired);
    }
    // Closing the dialog or its question in the cases above does not end the program.
    EXPECT_TRUE(vxrunning());
}

TEST_F(FileDialog, LeavingRestoresTheCallersFolderAndTarget)
{
    // The caller's current window and graphic target are saved to compare once the dialog is gone.
    vxCurWinSave parent = vxcurwin_save();
    void* target = vxgraphic_object();
    // The run is made once with a folder set for the thread and once with none, and both times the
    // caller's state must come back.
    for (bool own : {true, false}) {
        if (own)
            ASSERT_TRUE(vxdir_setcurrent((root + "/sub").c_str()));
        else
            vxdir_clearcurrent();
        std::string caller = vxdir_current();
        // The dialog is left both by Cancel and by closing its window.
        for (auto leave : Steps{[] { vxtest_click(cancelX, buttonsY); }, vxtest_close}) {
            std::string inside;
            bool modal = false;
            vxtest_modal answer({[] { type("my.docs/"); }, [] { vxtest_key(vxkey_return); },
                                 [&] {
                                     // These are read while the dialog still waits, after it has
                                     // changed into my.docs.
                                     inside = vxdir_current();
                                     modal = vxevent_modalwait();
                                 },
                                 leave});
            std::string out = "old";
            EXPECT_FALSE(vxfiledialog(&out, "dir=%s", vxcfgstr_quote(root.c_str()).c_str()));
            EXPECT_EQ(out, "old");
            EXPECT_TRUE(answer.finished());
            EXPECT_EQ(inside, root + "/my.docs");   // the thread's folder while the dialog runs
            EXPECT_TRUE(modal);
            // Once the call returns, no modal wait is active.
            EXPECT_FALSE(vxevent_modalwait());
            EXPECT_EQ(std::string(vxdir_current()), caller);
            vxCurWinSave now = vxcurwin_save();
            EXPECT_EQ(now.index, parent.index);
            EXPECT_EQ(now.object, parent.object);
            EXPECT_EQ(vxgraphic_object(), target);
        }
    }
}

TEST_F(FileDialog, OpensOverAWindowThatStaysOnTop)
{
    // A program whose window stays on top ("modal") still sees the dialog over it.
    vxtest_window over("bericht,x=0,y=0,xs=300,ys=200,modal,noquit");
    // The step reads the client size of whatever window is on top while the dialog waits.
    vxplat_rect top = {};
    vxtest_modal answer({[&] { vxplat_window_client(vxtest_topwindow(), &top); },
                         [] { vxtest_click(cancelX, buttonsY); }});
    std::string out;
    EXPECT_FALSE(vxfiledialog(&out, "save"));
    EXPECT_TRUE(answer.finished());
    // 500 x 360 is the dialog's client area, not the 300 x 200 window, so the dialog is the one on
    // top.
    EXPECT_EQ(top.w, 500);
    EXPECT_EQ(top.h, 360);
}

TEST_F(FileDialog, TheNextCallOpensTheLastFolder)
{
    vxtest_modal first({[] { type("my.docs/"); }, [] { vxtest_key(vxkey_return); },
                        [] { vxtest_click(cancelX, buttonsY); }});
    std::string out;
    // The first call only moves into my.docs and cancels; the folder it ended in is what the next
    // call starts from.
    EXPECT_FALSE(vxfiledialog(&out, "dir=%s", vxcfgstr_quote(root.c_str()).c_str()));
    // No folder given: the last one. A folder given wins.
    vxtest_modal second({[] { type("inner.txt"); }, [] { vxtest_key(vxkey_return); }});
    EXPECT_TRUE(vxfiledialog(&out, "title=Laden"));
    EXPECT_EQ(out, root + "/my.docs/inner.txt");
    vxtest_modal third({[] { type("a.txt"); }, [] { vxtest_key(vxkey_return); }});
    EXPECT_TRUE(vxfiledialog(&out, "dir=%s", vxcfgstr_quote(root.c_str()).c_str()));
    EXPECT_EQ(out, root + "/a.txt");
    // A folder that is gone falls back to the last one.
    vxtest_modal fourth({[] { type("b.TXT"); }, [] { vxtest_key(vxkey_return); }});
    // The format puts "/gone" after the quoted root, naming a folder that does not exist.
    EXPECT_TRUE(vxfiledialog(&out, "dir=%s/gone", vxcfgstr_quote(root.c_str()).c_str()));
    EXPECT_EQ(out, root + "/b.TXT");
}

TEST_F(FileDialog, ShowHiddenIsKeptBetweenCalls)
{
    // The row is taken from the hidden listing, because after the click the dialog lists ".config"
    // as well.
    int configRow = index_in(dirs(root, true), ".config");
    ASSERT_GE(configRow, 0);
    std::string options = "dir=" + vxcfgstr_quote(root.c_str());
    // Checked: the hidden folder is listed and entered.
    vxtest_modal on({[] { vxtest_click(hiddenX, hiddenY); }, [=] { double_click(dirsX, rowY(configRow)); },
                     [] { double_click(filesX, rowY(0)); }});
    std::string out;
    EXPECT_TRUE(vxfiledialog_opts(&out, options.c_str()));
    EXPECT_EQ(out, root + "/.config/c.txt");
    // Still checked in the next call: the hidden file is first; unchecked again.
    vxtest_modal still({[] { double_click(filesX, rowY(0)); }});
    // Without any click, row 0 is ".hidden.txt", so the show-hidden setting carried over from the
    // last call.
    EXPECT_TRUE(vxfiledialog_opts(&out, options.c_str()));
    EXPECT_EQ(out, root + "/.hidden.txt");
    // The click unchecks the box again, so row 0 is back to "a.txt" and later tests start with
    // hidden off.
    vxtest_modal off({[] { vxtest_click(hiddenX, hiddenY); }, [] { double_click(filesX, rowY(0)); }});
    EXPECT_TRUE(vxfiledialog_opts(&out, options.c_str()));
    EXPECT_EQ(out, root + "/a.txt");
}

TEST_F(FileDialog, TitlesAndPercentSignsStandAsGiven)
{
    struct Case {
        std::string options;
        const char* title;
    } cases[] = {
        {"", "Open file..."},
        {"save", "Save as..."},
        {"title=" + vxcfgstr_quote("50%s, bitte"), "50%s, bitte"},
    };
    for (const Case& c : cases) {
        std::string title;
        // The title is read while the dialog is the current window.
        vxtest_modal answer({[&] { title = current_window()->title; }, [] { vxtest_click(cancelX, buttonsY); }});
        std::string out;
        // The case's options go in through "%s", so a percent sign in a title is never read as a
        // format.
        EXPECT_FALSE(vxfiledialog(&out, "dir=%s,%s", vxcfgstr_quote(root.c_str()).c_str(), c.options.c_str()));
        EXPECT_EQ(title, c.title);
    }
    // A folder named "100%s" given through the format.
    vxtest_modal answer({[] { vxtest_key(vxkey_return); }, [] { double_click(filesX, rowY(0)); }});
    std::string out;
    // The folder's "%s" reaches the dialog as written, because its only file "50%s.txt" is picked
    // at row 0.
    EXPECT_TRUE(vxfiledialog(&out, "dir=%s", vxcfgstr_quote((root + "/100%s").c_str()).c_str()));
    EXPECT_EQ(out, root + "/100%s/50%s.txt");
}

// The labels of the buttons and check boxes on the top window's page.
Lines labels_of(vxWindow* w)
{
    Lines out;
    // Only slots in use are looked at; other element kinds are skipped, so the result holds only
    // button and check-box labels.
    for (const vxViewChild& c : w->page.children) {
        if (!c.inUse)
            continue;
        auto* h = static_cast<vxElementHeader*>(c.object);
        // The ops name tells the element kind, and with it which type self is cast to.
        std::string kind = h->ops->name;
        if (kind == "button")
            out.push_back(static_cast<vxButton*>(h->self)->label);
        else if (kind == "check box")
            out.push_back(static_cast<vxCheckBox*>(h->self)->label);
    }
    return out;
}

// A program whose texts are German gets the dialog, its overwrite question and the
// input box in German; the library's own English stays for the others.
TEST_F(FileDialog, AGermanProgramGetsGermanWords)
{
    // The language is switched for the whole library and set back before the checks below.
    vxgui_setlanguage(vxlang_german);
    std::string title, questionTitle;
    Lines dialog, question, input;
    // The steps record the dialog's title and labels, type an existing name and press Return to
    // raise the overwrite question, record its labels, then close the question.
    vxtest_modal answer({[&] {
                             title = current_window()->title;
                             dialog = labels_of(current_window());
                         },
                         [] { type("a.txt"); }, [] { vxtest_key(vxkey_return); },
                         [&] { question = labels_of(current_window()); }, vxtest_close});
    std::string out;
    // Closing the overwrite question leaves nothing chosen.
    EXPECT_FALSE(vxfiledialog(&out, "save,dir=%s", vxcfgstr_quote(root.c_str()).c_str()));
    EXPECT_TRUE(answer.finished());
    vxtest_modal typed({[&] { input = labels_of(current_window()); }, vxtest_close});
    std::string name;
    // The input box is opened and closed at once just to read its labels while German is set.
    EXPECT_FALSE(vxinputbox_text(&name, "Name:"));
    // Switching back first means the tests that follow run in English.
    vxgui_setlanguage(vxlang_english);
    EXPECT_EQ(title, "Speichern unter...");
    std::sort(dialog.begin(), dialog.end());
    EXPECT_EQ(dialog, (Lines{"Abbrechen", "OK", "Versteckte zeigen"}));
    std::sort(question.begin(), question.end());
    EXPECT_EQ(question, (Lines{"Ja", "Nein"}));
    std::sort(input.begin(), input.end());
    EXPECT_EQ(input, (Lines{"Abbrechen", "OK"}));

    // After switching back, the same dialog shows the library's English labels.
    vxtest_modal english({[&] { dialog = labels_of(current_window()); }, vxtest_close});
    EXPECT_FALSE(vxfiledialog(&out, "dir=%s", vxcfgstr_quote(root.c_str()).c_str()));
    std::sort(dialog.begin(), dialog.end());
    EXPECT_EQ(dialog, (Lines{"Cancel", "OK", "Show hidden"}));
}

TEST_F(FileDialog, AFixedRoomRefusesALongerName)
{
    std::string name = root + "/a.txt";
    // With room equal to the name's length there is no place for the closing null, so the name is
    // refused and out stays "old"; one more byte lets it fit.
    for (size_t room : {name.size(), name.size() + 1}) {
        bool fits = room > name.size();
        vxtest_modal answer({[] { type("a.txt"); }, [] { vxtest_key(vxkey_return); },
                             [] { vxtest_click(cancelX, buttonsY); }});
        char out[300] = "old";
        EXPECT_EQ(vxfiledialog(out, room, "dir=%s", vxcfgstr_quote(root.c_str()).c_str()), fits);
        EXPECT_STREQ(out, fits ? name.c_str() : "old");
    }
    // "No" to the overwrite question empties out.
    vxtest_modal no({[] { type("a.txt"); }, [] { vxtest_key(vxkey_return); }, vxtest_close});
    char out[300] = "old";
    EXPECT_FALSE(vxfiledialog(out, sizeof out, "save,dir=%s", vxcfgstr_quote(root.c_str()).c_str()));
    EXPECT_STREQ(out, "");
}

TEST_F(FileDialog, TheEndOfTheRunLeavesTheDialog)
{
    auto quit_during = [this] {
        // vxquit is called from inside the dialog's wait.
        vxtest_modal answer({[] { type("a.txt"); }, [] { vxquit(); }});
        std::string out = "old";
        bool chosen = vxfiledialog(&out, "dir=%s", vxcfgstr_quote(root.c_str()).c_str());
        // The exit code is 0 only when all four hold: nothing was chosen, out was left as it was,
        // every step ran and the program no longer runs.
        std::exit(!chosen && out == "old" && answer.finished() && !vxrunning() ? 0 : 1);
    };
    // EXPECT_EXIT runs the lambda in a separate process, so quitting the program there does not
    // end this test binary.
    EXPECT_EXIT(quit_during(), testing::ExitedWithCode(0), "");
}

} // namespace
