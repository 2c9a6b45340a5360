// The mounted volumes and the eject.
#include "vexa/core/platform/volumes.h"

#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/spawn.h"
#include "vexa/core/platform/text.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <limits.h>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// g_lock guards the three globals below: the volumes a test set for the headless backend, the
// mount points of recorded ejects in call order, and the result those recorded ejects report.
std::mutex g_lock;
std::vector<vxplat_volume> g_headlessVolumes;
std::vector<std::string> g_ejects;
bool g_ejectResult = true;

// Returns "" when the file cannot be opened or is empty; getline drops the newline, so a sysfs
// file holding "1\n" compares equal to "1".
std::string readFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool isFolder(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Follows every symbolic link; "" when the path does not exist, which callers treat as matching
// nothing.
std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

// The by-label names decode "\xHH" escapes (a blank is "\x20").
std::string unescapeLabel(const std::string& name)
{
    // An escape needs four characters from i, hence i + 3 < size; for example "My\x20Disk" becomes
    // "My Disk", while a cut-off "\x2" at the end is copied as it stands.
    std::string out;
    for (size_t i = 0; i < name.size(); i++) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && std::isxdigit((unsigned char)name[i + 2]) &&
            std::isxdigit((unsigned char)name[i + 3])) {
            out += char(std::strtol(name.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += name[i];
        }
    }
    return out;
}

// Device path -> label, from the links of /dev/disk/by-label.
std::vector<std::pair<std::string, std::string>> deviceLabels()
{
    // Each link is resolved to its real device, so a link DATA pointing at /dev/sdb1 gives the
    // pair {"/dev/sdb1", "DATA"}; a missing folder gives an empty list.
    std::vector<std::pair<std::string, std::string>> labels;
    const char* folder = "/dev/disk/by-label";
    DIR* d = opendir(folder);
    if (!d)
        return labels;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string target = realPath(std::string(folder) + "/" + name);
        if (!target.empty())
            labels.push_back({target, unescapeLabel(name)});
    }
    closedir(d);
    return labels;
}

// A block device is removable when it or its disk says so, or when it is a loop device.
bool isRemovable(const std::string& device)
{
    // Example: /dev/sdb1 resolves under /sys/class/block to a path ending in sdb/sdb1; when sdb1
    // has no "1" in a removable file, the disk folder's sdb/removable is read. A path outside
    // /dev/, including "" from a failed resolve, is never removable.
    std::string real = realPath(device);
    if (real.rfind("/dev/", 0) != 0)
        return false;
    std::string name = real.substr(5);
    if (name.rfind("loop", 0) == 0)
        return true;
    std::string sys = realPath("/sys/class/block/" + name);
    if (sys.empty())
        return false;
    if (readFirstLine(sys + "/removable") == "1")
        return true;
    // A partition's disk is the folder above it.
    size_t slash = sys.rfind('/');
    return slash != std::string::npos && readFirstLine(sys.substr(0, slash) + "/removable") == "1";
}

std::vector<vxplat_volume> rootVolumes(const char* root)
{
    std::vector<vxplat_volume> out;
    std::string r = root;
    DIR* d = opendir(r.c_str());
    if (!d)
        return out;
    // The set sorts the names and drops duplicates, so the result does not depend on readdir's
    // order; stat follows links, so a link to a folder counts as a volume.
    std::set<std::string> names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        struct stat st;
        if (name == "." || name == ".." || stat((r + "/" + name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        names.insert(name);
    }
    closedir(d);
    for (const std::string& name : names) {
        vxplat_volume v;
        // Names on disk are UTF-8; characters without a Windows-1252 byte are dropped, and device
        // stays "".
        v.mountPoint = vxplat_utf8_to_cp1252((r + "/" + name).c_str());
        v.label = vxplat_utf8_to_cp1252(name.c_str());
        v.removable = true;
        out.push_back(v);
    }
    return out;
}

// A program's standard output (at most 4 KiB); "" when it cannot run or fails.
std::string runOutput(const std::vector<std::string>& args)
{
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child except the write end that dup2 makes its
    // standard output; standard error goes to /dev/null.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return "";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = vxplat_spawn(args, &fa);
    posix_spawn_file_actions_destroy(&fa);
    // The parent must close its write end, or read would never see end of file once the child
    // exits.
    close(fds[1]);
    std::string out;
    if (pid >= 0) {
        char buf[512];
        // Reading goes on to end of file even past the limit, so the child never blocks on a full
        // pipe; chunks are appended only while fewer than 4096 bytes are kept.
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                break;
            if (out.size() < 4096)
                out.append(buf, size_t(n));
        }
    }
    close(fds[0]);
    if (pid < 0)
        return "";
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A nonzero exit or a signal gives "", as when blkid finds no label.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "";
    // Trailing line ends are stripped, so "DATA\n" becomes "DATA".
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::vector<vxplat_volume> realVolumes()
{
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<vxplat_volume> volumes = vxplat_parsemountinfo(text.str());
    auto labels = deviceLabels();
    // Labels are matched on resolved device paths in UTF-8, before the mount point and label are
    // turned into Windows-1252; device itself is left unconverted.
    for (vxplat_volume& v : volumes) {
        std::string real = realPath(v.device);
        for (const auto& [device, label] : labels)
            if (!real.empty() && device == real)
                v.label = label;
        v.removable = isRemovable(v.device);
        // blkid runs only for a removable device without a label and only when the by-label folder
        // is absent.
        if (v.label.empty() && v.removable && !isFolder("/dev/disk/by-label"))
            v.label = runOutput({"blkid", "-o", "value", "-s", "LABEL", v.device});
        v.mountPoint = vxplat_utf8_to_cp1252(v.mountPoint.c_str());
        v.label = vxplat_utf8_to_cp1252(v.label.c_str());
    }
    return volumes;
}

bool standIn()
{
    // True when VEXA_VOLUMES_ROOT is set and not empty, or the backend is headless; then
    // vxplat_volume_eject records instead of acting.
    const char* root = std::getenv("VEXA_VOLUMES_ROOT");
    return (root && *root) || vxplat_backend() == vxplat_headless;
}

int runWait(const std::vector<std::string>& args)
{
    pid_t pid = vxplat_spawn(args, nullptr);
    if (pid < 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // The exit code, 128 plus the signal number when the child was killed, -1 when it could not be
    // spawned or waited for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

std::string vxplat_unescapemount(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); i++) {
        // The first digit is limited to 0 to 3 so the value fits a byte; "\040" gives 0*64 + 4*8 +
        // 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' &&
            field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<vxplat_volume> vxplat_parsemountinfo(const std::string& text)
{
    std::vector<vxplat_volume> out;
    std::set<std::string> devices;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        size_t dash = 0;
        // Fields 0 to 5 are fixed, so the search for the "-" separator starts at 6; the source
        // follows the file system type.
        for (size_t i = 6; i < w.size(); i++)
            if (w[i] == "-") {
                dash = i;
                break;
            }
        // A line with no separator or without a source field is skipped.
        if (dash == 0 || dash + 2 >= w.size())
            continue;
        std::string root = vxplat_unescapemount(w[3]);
        std::string device = vxplat_unescapemount(w[dash + 2]);
        if (root != "/" || device.rfind("/dev/", 0) != 0 || !devices.insert(device).second)
            continue;   // a bind mount of a subfolder, a pseudo file system, a second mount
        vxplat_volume v;
        v.mountPoint = vxplat_unescapemount(w[4]);
        v.device = device;
        out.push_back(v);
    }
    return out;
}

std::vector<vxplat_volume> vxplat_mountedvolumes()
{
    return realVolumes();
}

std::vector<vxplat_volume> vxplat_volumes()
{
    const char* root = std::getenv("VEXA_VOLUMES_ROOT");
    if (root && *root)
        return rootVolumes(root);
    if (vxplat_backend() == vxplat_headless) {
        std::lock_guard<std::mutex> g(g_lock);
        return g_headlessVolumes;
    }
    return realVolumes();
}

bool vxplat_volume_eject(const char* mountPoint)
{
    // The lookup compares Windows-1252 mount points exactly against the same list vxplat_volumes
    // returns; with duplicates the last match wins, and v points into volumes, which lives to the
    // end of the call.
    std::vector<vxplat_volume> volumes = vxplat_volumes();
    const vxplat_volume* v = nullptr;
    for (const vxplat_volume& x : volumes)
        if (x.mountPoint == mountPoint)
            v = &x;
    if (!v)
        return false;
    // This check comes after the lookup, so an unknown mount point still returns false and is not
    // recorded.
    if (standIn()) {
        std::lock_guard<std::mutex> g(g_lock);
        g_ejects.push_back(mountPoint);
        return g_ejectResult;
    }
    // The path goes back to UTF-8 for the system; syncfs flushes the volume's pending writes, and
    // a failed open only skips the sync.
    int fd = open(vxplat_cp1252_to_utf8(mountPoint).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        syncfs(fd);
        close(fd);
    }
    if (v->device.empty())
        return false;
    // The device is powered off only after udisksctl unmount exits with 0.
    if (runWait({"udisksctl", "unmount", "-b", v->device, "--no-user-interaction"}) != 0)
        return false;
    return runWait({"udisksctl", "power-off", "-b", v->device, "--no-user-interaction"}) == 0;
}

void vxheadless_set_volumes(const std::vector<vxplat_volume>& volumes)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_headlessVolumes = volumes;
}

std::vector<std::string> vxheadless_ejects()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_ejects;
}

void vxheadless_set_eject_result(bool ok)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_ejectResult = ok;
}

void vxheadless_clear_volumes()
{
    std::lock_guard<std::mutex> g(g_lock);
    g_headlessVolumes.clear();
    g_ejects.clear();
    // Restores the start state: no volumes, no recorded ejects, and recorded ejects reporting
    // success.
    g_ejectResult = true;
}
