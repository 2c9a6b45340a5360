// The folder rules: application data, settings, data and the network set-up file.
#include "game/common/folder_rules.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/usertext.h"
#include "vexa/core/platform/desktopbox.h"
#include "vexa/core/platform/text.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A Linux name (UTF-8) in Windows-1252; false when a character has no byte there.
bool from_linux(const std::string& utf8, std::string& out)
{
    // out is set even on failure; the trip back to UTF-8 must give the very same bytes, so any
    // character lost or changed on the way makes it false.
    out = vxplat_utf8_to_cp1252(utf8.c_str());
    return vxplat_cp1252_to_utf8(out.c_str()) == utf8;
}

// A Windows-1252 name names the same file on Linux and back.
bool survives(const std::string& name)
{
    // A NUL would cut the c_str() text short, so it is refused on its own; else the name must come
    // back byte for byte, which any byte without a character prevents.
    return name.find('\0') == std::string::npos &&
           vxplat_utf8_to_cp1252(vxplat_cp1252_to_utf8(name.c_str()).c_str()) == name;
}

// A Linux name for a message: characters outside Windows-1252 become '?'.
std::string shown(const std::string& utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = (unsigned char)utf8[i];
        // Length of one UTF-8 character from its lead byte (1 to 4); a continuation or invalid
        // byte counts alone as one.
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        std::string one = vxplat_utf8_to_cp1252(utf8.substr(i, n).c_str());
        // Each character is converted alone, so "Łódź" shows as "?ód?": the 'ó' has a byte, the
        // other two give nothing.
        out += one.empty() ? std::string("?") : one;
        i += n;
    }
    return out;
}

// The last refused name; its empty utf8 means none was refused. ShowUnusableFolderName reads it,
// ForgetUnusableFolderName clears it.
UnusableFolderName g_unusable;

// A name refused for a character without a Windows-1252 byte: recorded for the message
// that names it as it is, and given as failure with such characters as '?'.
bool unusable(const std::string& utf8, UnusableFolderSource source, std::string& failure)
{
    // Always false, so a rule can end with "return unusable(...)"; the raw UTF-8 name is kept for
    // the desktop message.
    g_unusable = {utf8, source};
    failure = "Ordnername nicht darstellbar: " + shown(utf8);
    return false;
}

bool cannot_enter(const std::string& folder, std::string& failure)
{
    failure = "Ordner kann nicht betreten werden: " + folder;
    return false;
}

bool absolute(const char* name)
{
    // A null pointer (an unset variable) counts as not absolute.
    return name && name[0] == '/';
}

std::string without_trailing_slashes(std::string name)
{
    // "/" alone becomes "": an XDG_DATA_HOME of "/" ends as an empty folder, which
    // SettingsFolderFor treats as no application-data folder.
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    return name;
}

} // namespace

bool FolderSourcesOfProcess(FolderSources& sources, std::string& failure)
{
    // Reset first, so nothing of an earlier call stays; startDir stays empty when getcwd fails.
    sources = FolderSources();
    char exe[PATH_MAX];
    // readlink writes no NUL; only its count n is used, and a failure (-1) leaves the name empty,
    // which then has no '/' and fails.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string program(exe, n > 0 ? (size_t)n : 0);
    size_t slash = program.rfind('/');
    // A program lying in "/" itself would leave an empty program folder, so it is refused as well.
    if (slash == std::string::npos || slash == 0) {
        failure = "Programmordner nicht gefunden: " + program;
        return false;
    }
    program.resize(slash);
    if (!from_linux(program, sources.programDir))
        return unusable(program, ufn_program, failure);
    // The start folder matters only for a relative "AppDir"; without a Windows-1252 name
    // it stays empty and such a folder cannot be entered.
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) && !from_linux(cwd, sources.startDir))
        sources.startDir.clear();
    // The pointers into the environment are kept, not copied.
    sources.xdgDataHome = std::getenv("XDG_DATA_HOME");
    sources.home = std::getenv("HOME");
    sources.localdir = vxhascmdoption("localdir");
    // The argument is the Linux name (UTF-8), as the shell or the desktop gave it.
    char appdir[vxarg_buffer];
    sources.hasAppDir = vxgetcmdoption("AppDir", appdir, sizeof appdir);
    if (sources.hasAppDir && !from_linux(appdir, sources.appDir))
        return unusable(appdir, ufn_appdir, failure);
    return true;
}

bool AppDataFolder(const FolderSources& sources, std::string& folder, std::string& failure)
{
    // Cleared first, so "" with true means no application-data folder, as when neither variable is
    // absolute.
    folder.clear();
    std::string base;
    if (absolute(sources.xdgDataHome))
        base = sources.xdgDataHome;
    else if (absolute(sources.home))
        base = without_trailing_slashes(sources.home) + "/.local/share";
    else
        return true;
    base = without_trailing_slashes(base);
    if (!from_linux(base, folder)) {
        folder.clear();
        return unusable(base, ufn_appdata, failure);
    }
    return true;
}

bool SettingsFolderFor(const FolderSources& sources, std::string& folder, std::string& failure)
{
    std::string appdata;
    if (!AppDataFolder(sources, appdata, failure))
        return false;
    // No application-data folder: the program folder is used as it is, nothing is made.
    if (appdata.empty()) {
        folder = sources.programDir;
        return true;
    }
    folder = appdata + "/quorbel4";
    return MakeFolder(folder, failure);
}

bool NetsetupPresent(const std::string& programDir)
{
    struct stat st;
    // Any entry of that name that stat finds counts, a folder too.
    return stat(vxplat_cp1252_to_utf8((programDir + "/netsetup.ini").c_str()).c_str(), &st) == 0;
}

bool PortableCopyMarked(const std::string& programDir)
{
    return vxfile_exists((programDir + "/portable.txt").c_str());
}

bool NetsetupFolderName(const char* bytes, size_t size, const std::string& programDir, std::string& folder,
                        std::string& failure)
{
    // Written by a person: Windows-1252 or UTF-8, with or without a byte-order mark, the
    // name perhaps between blanks, tabs and line ends, which no one sees.
    std::string raw(bytes, size);
    // A UTF-8 byte-order mark is taken off for the trimming and put back in front of the trimmed
    // name for vxtext_fromeditor; compare copes with input shorter than three bytes.
    std::string mark = raw.compare(0, 3, "\xEF\xBB\xBF") == 0 ? raw.substr(0, 3) : std::string();
    raw.erase(0, mark.size());
    size_t first = raw.find_first_not_of(" \t\r\n");
    // Example: mark, "  share\r\n" leaves "share"; input of only blanks and line ends leaves "".
    raw = first == std::string::npos ? std::string() : raw.substr(first, raw.find_last_not_of(" \t\r\n") - first + 1);
    int lost = 0;
    std::string name = vxtext_fromeditor(mark + raw, &lost);
    if (name.empty()) {
        failure = "netsetup.ini nennt keinen Ordner: " + programDir + "/netsetup.ini";
        return false;
    }
    // A positive count from vxtext_fromeditor refuses the name with ufn_netsetup, naming the
    // trimmed bytes.
    if (lost > 0)
        return unusable(raw, ufn_netsetup, failure);
    if (!survives(name)) {
        // Shown with its unreadable bytes as '?', so the message stays text.
        std::string text;
        for (char c : name)
            text += survives(std::string(1, c)) ? c : '?';
        failure = "Ordnername nicht darstellbar: " + text;
        return false;
    }
    // "share" with program folder "/opt/q" gives "/opt/q/share".
    folder = name[0] == '/' ? name : programDir + "/" + name;
    return true;
}

bool DataFolderFor(const FolderSources& sources, bool networkMode, std::string& folder, std::string& failure)
{
    // These two take the program folder without checking that it can be entered.
    if (sources.localdir || sources.portableCopy) {
        folder = sources.programDir;
        return true;
    }
    if (sources.hasAppDir) {
        folder = AppDirFolder(sources);
        if (folder.empty())
            return cannot_enter(sources.appDir, failure);   // no start folder to take it from
        // Unlike the network and settings folders, the AppDir folder is not made; it must already
        // exist.
        return CanEnterFolder(folder, failure);
    }
    if (networkMode) {
        std::string file = sources.programDir + "/netsetup.ini";
        std::string bytes;
        if (!vxfile_readall(file.c_str(), bytes)) {
            failure = "netsetup.ini kann nicht gelesen werden: " + file;
            return false;
        }
        std::string shared;
        if (!NetsetupFolderName(bytes.data(), bytes.size(), sources.programDir, shared, failure) ||
            !CanEnterFolder(shared, failure))
            return false;
        // The shared folder must already be enterable; only "quorbel4_appdata" inside it is made.
        folder = shared + "/quorbel4_appdata";
        return MakeFolder(folder, failure);
    }
    // With an application-data folder the settings folder, else the program folder.
    return SettingsFolderFor(sources, folder, failure);
}

std::string AppDirFolder(const FolderSources& sources)
{
    if (absolute(sources.appDir.c_str()))
        return sources.appDir;
    if (sources.startDir.empty())
        return "";
    // An empty value names the start folder itself; start folder "/home/u" and "data" give
    // "/home/u/data".
    return sources.appDir.empty() ? sources.startDir : sources.startDir + "/" + sources.appDir;
}

std::vector<std::string> FolderSwitchesToPassOn(const FolderSources& sources)
{
    std::vector<std::string> switches;
    if (sources.localdir)
        switches.push_back("-localdir");
    if (sources.hasAppDir) {
        std::string folder = AppDirFolder(sources);
        // When the folder cannot be made absolute the value goes on as given, relative.
        switches.push_back("-AppDir=" + (folder.empty() ? sources.appDir : folder));
    }
    return switches;
}

bool MakeFolder(const std::string& folder, std::string& failure)
{
    std::error_code ec;
    // The error code is not looked at: success is judged by stat afterwards, so an existing folder
    // passes and a file of that name fails.
    std::filesystem::create_directories(vxplat_cp1252_to_utf8(folder.c_str()), ec);
    struct stat st;
    if (stat(vxplat_cp1252_to_utf8(folder.c_str()).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        failure = "Ordner kann nicht angelegt werden: " + folder;
        return false;
    }
    return CanEnterFolder(folder, failure);
}

bool CanEnterFolder(const std::string& folder, std::string& failure)
{
    std::string name = vxplat_cp1252_to_utf8(folder.c_str());
    struct stat st;
    // The empty test comes first; X_OK on a folder is the right to enter it.
    if (folder.empty() || stat(name.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || access(name.c_str(), X_OK) != 0)
        return cannot_enter(folder, failure);
    return true;
}

const UnusableFolderName& UnusableFolderNameFound()
{
    return g_unusable;
}

void ForgetUnusableFolderName()
{
    g_unusable = UnusableFolderName();
}

std::string UnusableFolderNameMessage(const UnusableFolderName& name)
{
    // Windows-1252 texts around the folder's own name (UTF-8).
    static const char* const todo[] = {
        // ufn_program
        "Bitte kopieren Sie Quorbel in einen Ordner, dessen Name nur solche Zeichen hat, oder benennen Sie den "
        "Ordner um.",
        // ufn_appdata
        "Dort legt Quorbel seine Einstellungen und Daten ab (im Ordner des Benutzers). Bitte benennen Sie den "
        "Ordner um, oder lassen Sie die Umgebungsvariable XDG_DATA_HOME auf einen Ordner zeigen, dessen Name nur "
        "solche Zeichen hat.",
        // ufn_appdir
        "Bitte geben Sie mit -AppDir= einen Ordner an, dessen Name nur solche Zeichen hat.",
        // ufn_netsetup
        "Bitte tragen Sie in die Datei netsetup.ini im Programmordner einen Ordner ein, dessen Name nur solche "
        "Zeichen hat.",
    };
    // The fixed texts are Windows-1252 and converted; name.utf8 goes in unconverted since it is
    // already UTF-8.
    return vxplat_cp1252_to_utf8("Quorbel kann diesen Ordner nicht verwenden:") + "\n\n" + name.utf8 + "\n\n" +
           vxplat_cp1252_to_utf8(
               "Sein Name hat ein Zeichen, das Quorbel in Ordnernamen nicht kennt. Ordnernamen d\374rfen Buchstaben "
               "westeurop\344ischer Sprachen haben (Windows-1252: auch \344, \366, \374, \337, \351, \361 und "
               "Leerzeichen), aber keine Buchstaben anderer Sprachen oder Schriften, etwa des Polnischen, "
               "T\374rkischen oder Russischen.") +
           "\n\n" + vxplat_cp1252_to_utf8(todo[name.source]);
}

bool ShowUnusableFolderName()
{
    // The recorded name is left as it is after showing; only ForgetUnusableFolderName clears it.
    if (g_unusable.utf8.empty())
        return false;
    vxplat_desktopmessage("Quorbel", UnusableFolderNameMessage(g_unusable).c_str());
    return true;
}
