// The file dialog: asks the user for the name of a file to open or to save. A window with
// a filter line (folder and pattern), the list of folders, the list of matching files, the
// selection line, OK, Cancel and a "Show hidden" check box. "/" is the root, names that
// begin with '.' are hidden, "*.*" lists every file. The answer is an absolute path with
// '/' separators; a relative name typed into the selection line is taken from the
// dialog's folder.
//
//   std::string name;
//   if (vxfiledialog(&name, "title=%s,filter=*.txt|Texte,ext=txt,save", vxcfgstr_quote(t).c_str()))
//       save_to(name);
//
// Words of the option text (data goes in through vxcfgstr_quote): "title="/"caption=",
// "filter=" pattern with an optional '|' and a description (the first filter is used),
// "dir="/"directory=", "defaultext="/"defaultextension="/"extension="/"ext=",
// "suggestion=" (fills the selection line), "save"/"savedialog", "mustnotexist" (an open
// dialog then also takes names of files that do not exist).
//
// The dialog keeps between calls the folder it ended in (the start folder of the next
// call without "dir=") and the state of its check box. While it runs, the thread's current
// folder is the dialog's folder; afterwards the caller's is current again.
#pragma once

#include <cstddef>
#include <string>

struct vxListBox;
struct vxLineInput;
struct vxFileDialogAttr;

// Formats the option text once and runs the dialog with it. True with the chosen name in
// out; false on Cancel, closing the window, the end of the run, or "No" to the overwrite
// question (out is then emptied). A name that does not fit room bytes (the terminator
// included) is refused: the dialog stays open.
bool vxfiledialog(std::string* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
bool vxfiledialog(char* out, size_t room, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// The same for an option text that is used as it stands.
bool vxfiledialog_opts(std::string* out, const char* options);
bool vxfiledialog_opts(char* out, size_t room, const char* options);

// The dialog with settings read already. Open: unless settings.mustNotExist, a name that
// is no existing file keeps the dialog open. Save: the default extension is added to a
// name without one, then an existing file is asked about ("File exists !\nOverwrite ?").
// room 0: any length. out is set only when the answer is true, or emptied on "No".
bool vxfiledialog_open(std::string* out, const vxFileDialogAttr& settings, size_t room = 0);
bool vxfiledialog_save(std::string* out, const vxFileDialogAttr& settings, size_t room = 0);

// Fills the list with the folders in dir (absolute): "[..]" unless dir is "/", then every
// folder but "." and "..", hidden ones only with showHidden; sorted without regard to
// case. Names that do not come back unchanged from Windows-1252 are left out. A folder
// that cannot be read lists nothing but "[..]".
void vxfiledialog_listdirs(vxListBox* list, const std::string& dir, bool showHidden);
// The same for the regular files in dir whose names match the pattern; no "[..]".
void vxfiledialog_listfiles(vxListBox* list, const std::string& dir, const std::string& pattern, bool showHidden);
// The dialog's pattern rule: "*" and "*.*" take every name; any other pattern is the file
// search's wildcard match without regard to case.
bool vxfiledialog_match(const std::string& name, const std::string& pattern);
// dir + "/" + name, or "/" + name when dir is "/".
std::string vxfiledialog_joinpath(const std::string& dir, const std::string& name);
// The line shows dir followed by "/" ("/" for the root), nothing marked, the cursor at the end.
void vxfiledialog_setpath(vxLineInput* line, const std::string& dir);
// The dialog's split: dir is the text before the last '/' ("/" when that '/' is the first
// character, "" without one), file the text after it; ext is the text after the last '.'
// of file ("" without one). Any output may be null.
void vxfiledialog_split(const std::string& path, std::string* dir, std::string* file, std::string* ext);
