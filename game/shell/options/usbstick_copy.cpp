// The copy of a player's game onto the stick, its progress bar and the eject.
#include "game/shell/options/usbstick.h"

#include "game/shell/boxes.h"
#include "game/shell/charset/charset.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/filebytes.h"
#include "game/shell/log.h"
#include "game/shell/players/players.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/find.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/volumes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

std::string UsbStickPath;

namespace {

constexpr int Green = 0x00C000;
constexpr int DarkBlue = 0x000080;
constexpr int BarWidth = 450, BarHeight = 30;
const char* const RoleWaves[SoundRoles] = {"right", "wrong", "nextlevel", "clack", "gameover",
                                           "wall",  "wallaway", "fire", "disappear"};

struct Progress {
    int64_t sum = 0;
    int32_t lastPercent = 0;
    uint32_t startMs = 0;
    bool cancel = false;
    bool failed = false;   // a file could not be copied
    bool full = false;     // because the stick ran full
    bool ended = false;    // the program is asked to end (a logout, SIGTERM)
} g_progress;

// What this copy wrote on the stick (platform names, in order), removed again when it
// fails: the files and the folders it made.
struct Written {
    std::vector<std::string> files, folders;
} g_written;

int64_t g_writeLimit = -1;   // tests: the bytes the copy may write before the stick is full
void (*g_copiedHook)(int) = nullptr;   // tests: called after each file copied, with their count
int g_copied = 0;

// The entries of the stick a copy owns, cleared before it copies: the starter and the
// marks first, so that a copy cut off meanwhile never looks whole.
const char* const OwnedFiles[] = {"start.sh", "quorbel_dateien/portable.txt", "quorbel_dateien/quorbel",
                                  "quorbel_dateien/settings-d.dbf"};
const char* const OwnedFolders[] = {
    "success",         "info",         "graphic",      "graphic_game001", "graphic_menu001", "avatar001",
    "charset001",      "charset002",   "typeforge-d1", "typeforge-d2",    "typeforge-d2a",   "typeforge-d3",
    "data-d1/spieler", "data-d2/spieler", "data-d3/spieler", "levels001", "sound001"};

std::string programFile(const char* name)
{
    return std::string(ProgramDir) + "/" + name;
}

std::string dataFile(const std::string& name)
{
    return std::string(DataDir) + "/" + name;
}

std::string plat(const std::string& name)
{
    return vxplat_cp1252_to_utf8(name.c_str());
}

// A write that failed for lack of room (no space, or the user's quota) fills the stick.
void noteFull(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        g_progress.full = true;
}

bool stop()
{
    return g_progress.cancel || g_progress.failed;
}

// Writes bytes into the open file, within the tests' limit; false when not all went.
bool writeAll(int fd, const char* bytes, size_t n)
{
    if (g_writeLimit >= 0 && int64_t(n) > g_writeLimit) {
        WriteFileAt(fd, bytes, size_t(g_writeLimit), lseek(fd, 0, SEEK_CUR));
        g_writeLimit = 0;
        errno = ENOSPC;
        return false;
    }
    if (g_writeLimit >= 0)
        g_writeLimit -= int64_t(n);
    for (size_t done = 0; done < n;) {
        ssize_t w = write(fd, bytes + done, n - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += size_t(w);
    }
    return true;
}

// Puts a file in place whole: written under a temporary name beside it (mode as given),
// synced and renamed over it. The bytes come from fill, which writes into the open file.
template <typename Fill>
bool placeWhole(const std::string& target, mode_t mode, Fill fill)
{
    std::string path = plat(target);
    std::string temp = vxfile_randomname(path + ".tmp-");
    int fd = temp.empty() ? -1 : open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        noteFull(errno);
        return false;
    }
    bool ok = fill(fd) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    int why = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        noteFull(why);
        unlink(temp.c_str());
        return false;
    }
    g_written.files.push_back(path);
    return true;
}

bool writeBytes(const std::string& target, const std::string& bytes, mode_t mode = 0644)
{
    return placeWhole(target, mode, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

void writeText(const std::string& path, const char* text)
{
    if (!writeBytes(path, text))
        g_progress.failed = true;
}

// Makes every folder of a path below the stick's top; the new ones are noted.
void makeFolders(const std::string& stick, const std::string& relative)
{
    std::string path = stick;
    size_t at = 0;
    while (at <= relative.size()) {
        size_t slash = relative.find('/', at);
        if (slash == std::string::npos)
            slash = relative.size();
        path += "/" + relative.substr(at, slash - at);
        if (mkdir(plat(path).c_str(), 0777) == 0)
            g_written.folders.push_back(plat(path));
        else
            noteFull(errno);
        at = slash + 1;
    }
}

bool isRegularFile(const std::string& path)
{
    struct stat st;
    return stat(plat(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Copies one file whole; its size, or -1 (logged) when it could not be copied.
int64_t copyOne(const std::string& source, const std::string& target, mode_t mode = 0644)
{
    int in = open(plat(source).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    bool ok = in >= 0 && fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    ok = ok && placeWhole(target, mode, [&](int fd) {
             char chunk[65536];
             for (off_t at = 0; at < st.st_size;) {
                 size_t n = size_t(std::min<off_t>(st.st_size - at, off_t(sizeof chunk)));
                 if (!ReadFileAt(in, chunk, n, at) || !writeAll(fd, chunk, n))
                     return false;
                 at += off_t(n);
             }
             return true;
         });
    if (in >= 0)
        close(in);
    if (!ok) {
        LogPrintf("    %s Fehler", source.c_str());
        g_progress.failed = true;
        return -1;
    }
    LogPrintf("    %s ok, %d bytes", source.c_str(), int(st.st_size));
    if (g_copiedHook)
        g_copiedHook(++g_copied);
    return st.st_size;
}

// Removes what a copy owns on the stick, left by an earlier copy.
void clearOwned(const std::string& stick)
{
    std::error_code ec;
    for (const char* f : OwnedFiles)
        std::filesystem::remove(plat(stick + "/" + f), ec);
    for (const char* f : OwnedFolders)
        std::filesystem::remove_all(plat(stick + "/quorbel_dateien/" + f), ec);
    // Files of a copy that was cut off while it wrote them.
    for (const std::string& top : {stick, stick + "/quorbel_dateien"})
        for (const auto& e : std::filesystem::directory_iterator(plat(top), ec))
            if (e.is_regular_file(ec) && IsLeftoverTempName(e.path().filename().c_str()))
                std::filesystem::remove(e.path(), ec);
}

// A failed copy takes back what it wrote: the stick holds no cut file and nothing that
// looks like a copy.
void removeWritten()
{
    LogPrintf("  entferne die unvollst\344ndige Kopie");  // "  entferne die unvollständige Kopie"
    for (auto f = g_written.files.rbegin(); f != g_written.files.rend(); ++f)
        unlink(f->c_str());
    for (auto d = g_written.folders.rbegin(); d != g_written.folders.rend(); ++d)
        rmdir(d->c_str());
    g_written = Written{};
}

// The copy ends: false, with what it wrote removed when it failed or the program ends (a
// cancel keeps what was copied, without starter and marks).
bool endFailed()
{
    if (g_progress.failed || g_progress.ended)
        removeWritten();
    g_written = Written{};
    return false;
}

} // namespace

int32_t CopyPercent(int64_t sum, int64_t estimate)
{
    if (estimate < 1024 * 1024)
        estimate = UsbFirstEstimate;   // a damaged or edited table never divides by 0
    int64_t percent = sum * 100 / estimate;
    return int32_t(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

std::string PlayerOwnLevelSet(const char* playerDir)
{
    vxXBase t;
    std::string set;
    if (t.open(dataFile(std::string(playerDir) + "/settings.dbf").c_str())) {
        set = t.getString(3, 2);
        t.close();
    }
    if (!IsSetFolderName(set.c_str(), "levels"))
        set = CurrentEdition().playerLevelSet;
    return set;
}

std::vector<UsbCopyStep> UsbStickLayout(int32_t playerRow)
{
    const GameEdition& ed = CurrentEdition();
    std::vector<UsbCopyStep> steps;
    auto folder = [&](const std::string& source, const std::string& destination) {
        steps.push_back({source, "quorbel_dateien/" + destination, false, ""});
    };
    folder(programFile("success"), "success");
    folder(programFile("info"), "info");
    folder(programFile("graphic"), "graphic");
    folder(programFile(GameColorSetDir), "graphic_game001");
    folder(programFile(MenuColorSetDir), "graphic_menu001");
    folder(programFile(PictureSetDir), "avatar001");
    steps.push_back({programFile(ed.programName), "quorbel_dateien", true, "quorbel"});
    // The charset folder always: an own set takes only its sheets from its work folder,
    // the rest ("drehspiegeltab.txt", the underscore) from the charset folder.
    int slot = ed.charsetSlot - 1;
    folder(programFile(CharsetDir[slot]), "charset001");
    if (UseOwnCharset[slot].load())
        folder(dataFile(CustomCharsetFolder(false)), CustomCharsetFolder(false));
    if (ed.smallCharsetSlot > 0) {
        int small = ed.smallCharsetSlot - 1;
        folder(programFile(CharsetDir[small]), "charset002");
        if (UseOwnCharset[small].load())
            folder(dataFile(CustomCharsetFolder(true)), CustomCharsetFolder(true));
    }
    if (playerRow >= 0 && playerRow < PlayerCount.load()) {
        const char* dir = PlayerTable[playerRow].dir;
        folder(dataFile(dir), std::string(ed.playerFolder) + "/spieler");
        folder(dataFile(PlayerOwnLevelSet(dir)), "levels001");
    }
    return steps;
}

int64_t CopyFilesWithProgress(const UsbCopyStep& step, const std::string& stick)
{
    std::string target = stick + (step.destination.empty() ? "" : "/" + step.destination);
    LogPrintf("  kopiere %s -> %s", step.source.c_str(), target.c_str());
    if (step.singleFile) {
        if (g_progress.cancel)
            return 0;
        int64_t n = copyOne(step.source, target + "/" + step.fileName);
        if (n < 0)
            return 0;
        AddCopyProgress(n);
        PollCopyCancel();
        return n;
    }
    int64_t total = 0;
    for (const std::string& file : vxfile_findbuild((step.source + "/*").c_str(), false, false, false)) {
        if (g_progress.cancel)
            return 0;
        const char* base = std::strrchr(file.c_str(), '/');
        base = base ? base + 1 : file.c_str();
        // A write in progress that a kill left behind is no file of the set or player.
        if (!isRegularFile(file) || IsLeftoverTempName(base))
            continue;
        int64_t n = copyOne(file, target + "/" + base);
        if (n < 0)
            return total;
        total += n;
        AddCopyProgress(n);
        PollCopyCancel();
    }
    return total;
}

void AddCopyProgress(int64_t bytes)
{
    g_progress.sum += bytes;
    DrawCopyProgress(CopyPercent(g_progress.sum, CopyTotalEstimate), g_progress.sum);
}

int32_t DrawCopyProgress(int32_t percent, int64_t bytes)
{
    if (percent < g_progress.lastPercent)
        percent = g_progress.lastPercent;   // the bar never goes back
    g_progress.lastPercent = percent;
    uint32_t now = vxplat_clock_ms();
    if (percent == 0)
        g_progress.startMs = now;
    if (!GamePage || !GameDialogWindow)
        return percent;
    int px = GamePage->getValue("px"), py = GamePage->getValue("py");
    vxWindow* w = GameDialogWindow;
    w->fillRect(px, py, BarWidth, BarHeight, 0xFFFFFF);
    if (percent <= 100) {
        w->drawRect(px, py, BarWidth, BarHeight, Green);
        int width = percent * BarWidth / 100 - 4;
        if (width > 0)
            w->fillRect(px + 2, py + 2, width, BarHeight - 4, Green);
        char text[200];
        int n = std::snprintf(text, sizeof text, "%d%%", int(percent));
        uint32_t ms = now - g_progress.startMs;
        if (ms > 1000) {
            int64_t perSecond = bytes * 1000 / ms;
            int seconds = int(ms / 1000);
            std::snprintf(text + n, sizeof text - size_t(n), "    (%d KB insgesamt, %d KB/Sek.   %d:%02d min)",
                          int((bytes + 512) / 1024), int((perSecond + 512) / 1024), seconds / 60, seconds % 60);
        }
        w->setFont("arial16");
        w->drawText(px + 10, py + 6, DarkBlue, text);
    }
    w->redrawRect(px, py, BarWidth, BarHeight);
    return percent;
}

void PollCopyCancel()
{
    // Every queued code is taken; only Cancel is heard while the copy runs.
    while (int code = vxevent_poll())
        if (GamePage && GamePage->isElement(code, "btCancel"))
            g_progress.cancel = true;
    // The program is asked to end (a logout, SIGTERM): the copy stops as at Cancel, and
    // what it wrote goes again, as after a full stick: nobody is left to see a part copy.
    if (!vxrunning())
        g_progress.cancel = g_progress.ended = true;
}

bool WriteStickSettings(const std::string& folder)
{
    // Made under a temporary name and renamed into place whole.
    std::string name = folder + "/settings-d.dbf";
    std::string temp = vxfile_randomname(name + ".tmp-");
    if (temp.empty())
        return false;
    vxXBase t;
    if (!t.create(temp.c_str(), 20, 10, 240)) {
        noteFull(errno);
        unlink(plat(temp).c_str());   // a full stick: the table's start may be there
        return false;
    }
    auto put = [&](int record, int field, const char* text) { t.writeField(text, record, field); };
    put(0, 1, "2");
    put(1, 1, "1");
    put(2, 1, "1");
    put(3, 1, "0");
    for (int f = 1; f <= 9; f++)
        put(4, f, "1");
    put(5, 1, "0");
    put(6, 1, "0");
    put(6, 2, "avatar001");
    const char* charsets[4] = {"charset001", "charset001", "charset001", "charset002"};
    const char* colours[4] = {"graphic_game001", "graphic_menu001", "graphic_game001", "graphic_game001"};
    for (int f = 1; f <= 4; f++) {
        put(7, f, charsets[f - 1]);
        put(8, f, UseOwnCharset[f - 1].load() ? "1" : "0");
        put(9, f, colours[f - 1]);
    }
    t.close();
    vxXBase check;
    bool ok = check.open(temp.c_str()) && check.getString(9, 2) == "graphic_menu001";
    check.close();
    if (ok && SyncPath(plat(temp).c_str()) && rename(plat(temp).c_str(), plat(name).c_str()) == 0) {
        g_written.files.push_back(plat(name));
        return true;
    }
    noteFull(errno);
    unlink(plat(temp).c_str());
    return false;
}

void SetUsbStickWriteLimit(int64_t bytes)
{
    g_writeLimit = bytes;
}

void SetUsbCopyTestHook(void (*copied)(int files))
{
    g_copiedHook = copied;
    g_copied = 0;
}

bool FindUsbStick()
{
    for (const vxplat_volume& v : vxplat_volumes())
        if (v.removable && v.label == UsbStickLabel) {
            UsbStickPath = v.mountPoint;
            return true;
        }
    UsbStickPath.clear();
    return false;
}

bool EjectUsbStick(const char* mountPoint)
{
    LogPrintf("%s auswerfen", mountPoint);
    bool ok = vxplat_volume_eject(mountPoint);
    LogPrintf(ok ? "  ok" : "  Fehler");
    return ok;
}

bool CreateUsbStick(int32_t playerRow)
{
    if (playerRow < 0 || playerRow >= PlayerCount.load() || UsbStickPath.empty())
        return false;
    const GameEdition& ed = CurrentEdition();
    std::string stick = UsbStickPath, folder = stick + "/quorbel_dateien";
    g_progress.startMs = vxplat_clock_ms();
    LogPrintf("Erstelle T_Stick f\374r %s auf %s", PlayerTable[playerRow].name, stick.c_str());
    LogPrintf("  idx=%d", int(playerRow));
    g_progress.sum = 0;
    g_written = Written{};
    DrawCopyProgress(0, 0);
    clearOwned(stick);
    makeFolders(stick, "quorbel_dateien");
    for (const UsbCopyStep& step : UsbStickLayout(playerRow)) {
        if (!step.destination.empty())
            makeFolders(stick, step.destination);
        CopyFilesWithProgress(step, stick);
        if (stop())
            return endFailed();
    }
    std::string sounds = folder + "/sound001";
    makeFolders(stick, "quorbel_dateien/sound001");
    for (int role = 1; role <= SoundRoles; role++) {
        int set = SoundSet[role - 1];
        if (set == 0)
            continue;   // a role switched off copies nothing
        char source[PathRoom + 64];
        std::snprintf(source, sizeof source, "%s/sound%03d/%s.wav", ProgramDir, set, RoleWaves[role - 1]);
        int64_t n = copyOne(source, sounds + "/" + RoleWaves[role - 1] + ".wav");
        if (n > 0)
            AddCopyProgress(n);
        PollCopyCancel();
        if (stop())
            return endFailed();
    }
    writeText(sounds + "/_compat.txt", "#D1#\n#D2#\n#D3#\n");
    writeText(sounds + "/_name.txt", "Standard");
    if (!stop() && !WriteStickSettings(folder))
        g_progress.failed = true;
    // The statistics start afresh at home.
    unlink(plat(folder + "/" + ed.playerFolder + "/spieler/times.txt").c_str());
    // Only now, with everything else whole on the stick: the program's run bit, the
    // portable copy's mark and the starter, the starter last.
    if (!stop() && (chmod(plat(folder + "/quorbel").c_str(), 0755) != 0 || !writeBytes(folder + "/portable.txt", ".")))
        g_progress.failed = true;
    if (!stop()) {
        int64_t n = copyOne(programFile("start.sh"), stick + "/start.sh", 0755);
        if (n > 0)
            AddCopyProgress(n);
    }
    if (stop())
        return endFailed();
    g_written = Written{};
    int64_t bytes = g_progress.sum;
    uint32_t ms = vxplat_clock_ms() - g_progress.startMs;
    int seconds = int(ms / 1000);
    LogPrintf("  %lld Bytes %lld KB %lld MB", (long long)bytes, (long long)((bytes + 512) / 1024),
              (long long)((bytes + 512 * 1024) / (1024 * 1024)));
    LogPrintf("  %d Sekunden -> %lld KB/Sekunde", seconds,
              (long long)(seconds > 0 ? (bytes / 1024) / seconds : bytes / 1024));
    int64_t estimate = bytes + bytes / 10;
    CopyTotalEstimate = int32_t(estimate > INT32_MAX ? INT32_MAX : estimate);
    DrawCopyProgress(95, bytes);
    bool ejected = EjectUsbStick(stick.c_str());
    DrawCopyProgress(100, bytes);
    if (!ejected)
        ShowMessageBox("Der USB-Stick konnte nicht ausgeworfen werden. Bitte versuchen Sie es selbst.");
    return true;
}

void ResetCopyProgress()
{
    g_progress = Progress{};
}

bool CopyCancelled()
{
    return g_progress.cancel;
}

bool UsbStickRanFull()
{
    return g_progress.full;
}

const char* UsbStickResultText(bool ok)
{
    if (ok)
        return "USB-Stick erstellt.";
    return g_progress.full && !g_progress.cancel ? "Der USB-Stick ist voll." : "Fehler oder abgebrochen.";
}
