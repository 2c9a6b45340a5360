// The file dialog's window, its wait, and the entries that read option text.
#include "vexa/gui/dialogs/filedialog.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/font/font.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/dialogs/language.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/options/words.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/window/window.h"

#include <sys/stat.h>

namespace {

// Kept between calls (the dialog runs on the main thread only).
bool g_showHidden = false;
std::string g_lastDir;

struct FileDialog {
    const vxFileDialogAttr& settings;
    bool save;
    size_t room;
    std::string dir;       // absolute; the thread's current folder while the dialog runs
    std::string pattern;
    // The whole texts last put into the two lines (a line keeps at most 1023 characters).
    std::string filterShown, selectionShown;
    vxDialogKeys keys;   // Escape is Cancel; Return stays with the lines, lists and buttons
    vxWindow win;
    vxLineInput filter, selection;
    vxListBox dirs, files;
    vxButton ok, cancel;
    vxCheckBox hidden;

    FileDialog(const vxFileDialogAttr& s, bool sv, size_t r) : settings(s), save(sv), room(r) {}
};

int mode_of(const std::string& path)
{
    struct stat st;
    return stat(vxpath_resolve(path.c_str()).c_str(), &st) == 0 ? int(st.st_mode) : 0;
}

bool is_folder(const std::string& path)
{
    return S_ISDIR(mode_of(path));
}

// The line shows text with nothing marked and the cursor at its end; shown keeps it whole.
void put(vxLineInput& line, std::string* shown, const std::string& text)
{
    vxline_settext(&line.line, text.c_str());
    vxline_clearselection(&line.line);
    vxline_cursortoend(&line.line);
    line.paint();
    if (shown)
        *shown = text;
}

// The line's text; the whole of what was put there while the line holds its cut start.
std::string text_of(const vxLineInput& line, const std::string& shown)
{
    std::string text = line.getText();
    if (text.size() == size_t(vxline_maxtext) && shown.size() > text.size() && shown.compare(0, text.size(), text) == 0)
        return shown;
    return text;
}

// The selection line's text for a folder: the folder and "/".
std::string folder_text(const std::string& dir)
{
    return dir == "/" ? dir : dir + "/";
}

void show_folder(FileDialog& d)
{
    put(d.filter, &d.filterShown, vxfiledialog_joinpath(d.dir, d.pattern));
    put(d.selection, &d.selectionShown, folder_text(d.dir));
}

void refill(FileDialog& d)
{
    vxfiledialog_listdirs(&d.dirs, d.dir, g_showHidden);
    vxfiledialog_listfiles(&d.files, d.dir, d.pattern, g_showHidden);
}

// Into the folder (relative to the dialog's): lists and lines follow. False, with nothing
// changed, when it is no folder.
bool enter(FileDialog& d, const std::string& path)
{
    if (path.empty() || !vxdir_setcurrent(path[0] == '/' ? path.c_str() : vxfiledialog_joinpath(d.dir, path).c_str()))
        return false;
    d.dir = vxdir_current();
    refill(d);
    show_folder(d);
    return true;
}

// Enter in the filter line: a folder part changes the folder, a name part the pattern.
void apply_filter(FileDialog& d)
{
    std::string folder, name;
    vxfiledialog_split(text_of(d.filter, d.filterShown), &folder, &name, nullptr);
    if (!name.empty())
        d.pattern = name;
    if (folder.empty() || !enter(d, folder)) {
        refill(d);
        show_folder(d);
    }
}

// OK, Enter in the selection line or the file list: a folder is entered; a file name is
// taken when the dialog's rules allow it. True with the absolute name in chosen.
bool accept(FileDialog& d, std::string* chosen)
{
    std::string text = text_of(d.selection, d.selectionShown);
    if (text.empty())
        return false;
    std::string full = text[0] == '/' ? text : vxfiledialog_joinpath(d.dir, text);
    std::string folder, file;
    vxfiledialog_split(full, &folder, &file, nullptr);
    if (file.empty() || is_folder(full)) {
        d.selection.setFocus();
        enter(d, full);
        return false;
    }
    // The file's folder, as it really is: the dialog ends there.
    std::string before = d.dir;
    if (!folder.empty() && vxdir_setcurrent(folder.c_str()))
        full = vxfiledialog_joinpath(vxdir_current(), file);
    if (d.save && !d.settings.defaultExt.empty() && file.find('.') == std::string::npos)
        full += "." + d.settings.defaultExt;
    bool mustExist = !d.save && !d.settings.mustNotExist;
    if ((d.room && full.size() >= d.room) || (mustExist && !S_ISREG(mode_of(full)))) {
        vxdir_setcurrent(before.c_str());
        return false;
    }
    d.dir = vxdir_current();
    *chosen = full;
    return true;
}

// The file list's selection into the selection line.
void pick(FileDialog& d)
{
    std::string name = d.files.getSelectedText();
    if (name.empty())
        return;
    d.files.setFocus();
    put(d.selection, &d.selectionShown, vxfiledialog_joinpath(d.dir, name));
}

bool open_window(FileDialog& d, const char* title)
{
    // "modal": the dialog stays over the window that asked, also one that stays on top.
    std::string options = vxcfgstr_quote(title) + ",x=50%,y=50%,xs=500,ys=360,NoSysMenu,noquit,modal";
    if (!d.win.openText(options.c_str()))
        return false;
    const vxgui_words& t = vxgui_texts();
    d.win.head.fontId = vxfont_builtin_var13();
    d.win.drawText(25, 15, 0, t.filter);
    d.filter.openText("x=50%,y=12%,xs=90%,font=8x16,NoFocusSwitchWithEnter");
    d.dirs.openText("x=26%,y=45%,xs=42%,ys=40%,font=8x16");
    d.files.openText("x=74%,y=45%,xs=42%,ys=40%,font=8x16");
    d.win.drawText(25, 245, 0, t.selection);
    d.selection.openText("x=50%,y=76%,xs=90%,font=8x16,NoFocusSwitchWithEnter");
    d.win.fillRect(0, 295, 500, 1, 0x808080);
    d.win.fillRect(0, 296, 500, 1, 0xFFFFFF);
    d.ok.open("%s,x=20%%,y=91%%,xs=10%%,fontid=%d", t.ok, vxfont_builtin_var13());
    d.cancel.open("%s,x=80%%,y=91%%,xs=%d%%,font=var13", t.cancel, t.cancelWidth);
    d.win.drawText(25, 69, 0, t.folders);
    d.win.drawText(265, 69, 0, t.files);
    // Right-aligned as the English one: its right edge at 90 per cent.
    d.hidden.open("%s,x=%d%%,y=5%%,xs=%d%%,font=var13%s", t.showHidden, 90 - t.showHiddenWidth / 2,
                  t.showHiddenWidth, g_showHidden ? ",checked" : "");
    d.keys.cancel = &d.cancel;
    vxdialog_keys(&d.win, &d.keys);
    return true;
}

// Waits until a name is chosen (true) or the dialog is left (false).
bool wait(FileDialog& d, std::string* chosen)
{
    const int closed = d.win.head.codes[0], ok = d.ok.head.codes[0], cancel = d.cancel.head.codes[0];
    const int folderChosen = d.dirs.head.codes[0], fileChosen = d.files.head.codes[0];
    const int fileMoved = d.files.head.codes[vxlistcode_change], hidden = d.hidden.head.codes[0];
    const int filterDone = d.filter.head.codes[0], selectionDone = d.selection.head.codes[0];
    const int codes[] = {closed, ok, cancel, folderChosen, fileChosen, fileMoved, hidden, filterDone, selectionDone};
    while (vxrunning()) {
        int code = vxevent_waitfor_list(int(sizeof codes / sizeof codes[0]), codes);
        if (code == 0 || code == closed || code == cancel)
            return false;
        // A line's main code counts when it comes from Enter (the line still edits), not
        // when the line lost the focus to a click elsewhere.
        if (code == ok || (code == selectionDone && d.selection.line.editing)) {
            if (accept(d, chosen))
                return true;
        } else if (code == folderChosen) {
            std::string name = d.dirs.getSelectedText();
            if (!name.empty())
                enter(d, name == "[..]" ? ".." : name);
        } else if (code == fileMoved || code == fileChosen) {
            pick(d);
            if (code == fileChosen && accept(d, chosen))
                return true;
        } else if (code == hidden) {
            g_showHidden = d.hidden.isChecked();
            refill(d);
        } else if (code == filterDone && d.filter.line.editing) {
            apply_filter(d);
        }
    }
    return false;
}

// The dialog; true with the chosen absolute name in chosen.
bool run(std::string* chosen, const vxFileDialogAttr& settings, bool save, size_t room)
{
    vxDialogInput input;
    vxDialogScope scope;
    std::string callerDir = vxdir_current();
    bool result = false;
    {
        FileDialog d(settings, save, room);
        const char* title = !settings.title.empty() ? settings.title.c_str()
                            : save                    ? vxgui_texts().saveTitle
                                                      : vxgui_texts().openTitle;
        if (open_window(d, title)) {
            d.pattern = settings.filters.empty() || settings.filters[0].empty() ? "*.*" : settings.filters[0];
            for (const std::string& start : {settings.dir, g_lastDir, std::string(".")})
                if (!start.empty() && vxdir_setcurrent(start.c_str()))
                    break;
            d.dir = *vxdir_current() ? vxdir_current() : "/";
            d.selection.setFocus();
            refill(d);
            show_folder(d);
            const std::string& s = settings.suggestion;
            if (!s.empty())
                put(d.selection, &d.selectionShown, s[0] == '/' ? s : vxfiledialog_joinpath(d.dir, s));
            result = wait(d, chosen);
            g_lastDir = d.dir;
        }
    }
    if (callerDir.empty())
        vxdir_clearcurrent();
    else
        vxdir_setcurrent(callerDir.c_str());
    return result;
}

bool choose(std::string* out, const char* options, size_t room)
{
    vxFileDialogAttr settings;
    vxWordList words(options ? options : "");
    vxcfgstr_filedialog(words.v, 0, &settings);
    bool wasModal = vxevent_modalwait();
    vxevent_setmodalwait(true);
    bool result = settings.save ? vxfiledialog_save(out, settings, room) : vxfiledialog_open(out, settings, room);
    vxevent_setmodalwait(wasModal);
    return result;
}

// The char forms: out is written when a name was chosen, and emptied by "No" to the
// overwrite question (which empties the name; an unanswered dialog leaves it alone).
bool choose(char* out, size_t room, const char* options)
{
    std::string name = "?";
    bool result = choose(&name, options, room);
    if (out && room && (result || name.empty()))
        vxdialog_copyout(out, room, name);
    return result;
}

} // namespace

bool vxfiledialog_open(std::string* out, const vxFileDialogAttr& settings, size_t room)
{
    std::string name;
    if (!run(&name, settings, false, room))
        return false;
    if (out)
        *out = name;
    return true;
}

bool vxfiledialog_save(std::string* out, const vxFileDialogAttr& settings, size_t room)
{
    std::string name;
    if (!run(&name, settings, true, room))
        return false;
    if (mode_of(name) && !vxask_text(vxgui_texts().overwrite, vxgui_texts().germanQuestions, true)) {
        if (out)
            out->clear();
        return false;
    }
    if (out)
        *out = name;
    return true;
}

bool vxfiledialog_opts(std::string* out, const char* options)
{
    return choose(out, options, 0);
}

bool vxfiledialog_opts(char* out, size_t room, const char* options)
{
    return choose(out, room, options);
}

bool vxfiledialog(std::string* out, const char* fmt, ...)
{
    VXDIALOG_FORMAT(options, 0);
    return choose(out, options.c_str(), 0);
}

bool vxfiledialog(char* out, size_t room, const char* fmt, ...)
{
    VXDIALOG_FORMAT(options, 0);
    return choose(out, room, options.c_str());
}

void vxfiledialog_setpath(vxLineInput* line, const std::string& dir)
{
    put(*line, nullptr, folder_text(dir));
}
