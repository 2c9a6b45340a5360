// The crash report: the game's logs gathered into one text.
#include "tools/reports/crash/crashreport.h"

#include "tools/reports/common/reportfiles.h"
#include "vexa/core/platform/text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

namespace {

// Both keys are looked for anywhere in a line, not only at its start.
constexpr const char* FolderKey = "varneldir: ";
constexpr const char* FileKey = "load CurrentProject=";

// A folder opened for reading its entries; closed with the object.
struct Folder {
    std::string name;   // real name, Windows-1252
    int fd = -1;
    ~Folder()
    {
        if (fd >= 0)
            close(fd);
    }
    // Opens the folder when it lies inside base.
    bool open(const std::string& path, const std::string& base)
    {
        // The real name is checked against base, so a link that leads out of the settings folder
        // is refused; any failure keeps the fd and name held before.
        std::string real = ReportRealPath(path);
        if (!ReportInsideFolder(real, base))
            return false;
        int f = ::open(vxplat_cp1252_to_utf8(real.c_str()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (f < 0)
            return false;
        if (fd >= 0)
            close(fd);
        fd = f;
        name = real;
        return true;
    }
};

// One budget serves every file: each read takes at most the smaller of CrashReportFileMax and what
// remains.
struct Gathering {
    std::string report;
    size_t budget = CrashReportLogMax;
    std::string extraFolder, extraFile;   // as the last log lines named them

    // Reads what the file still may give; false when it cannot be read.
    bool read(int dirfd, const char* platformName, ReportFileTail* t)
    {
        if (!ReportReadTail(dirfd, platformName, std::min(CrashReportFileMax, budget), t))
            return false;
        // Only the bytes kept count, and the min keeps the budget from wrapping. Once it is 0, a
        // 100-byte file reads with max 0: its one-byte chunk leaves an empty tail with omitted
        // 100, so only a heading and the cut line appear.
        budget -= std::min(budget, t->bytes.size());
        return true;
    }

    void heading(const std::string& shownName, const ReportFileTail& t)
    {
        report += "+++ " + shownName + "\r\n";
        if (t.omitted > 0) {
            char cut[80];
            std::snprintf(cut, sizeof cut, "+++ (gek\374rzt: die ersten %" PRIu64 " Bytes fehlen)\r\n", t.omitted);
            report += cut;
        }
    }

    // A log file, framed; its lines may name the extra folder and file.
    void logFile(int dirfd, const std::string& platformName, bool scan)
    {
        ReportFileTail t;
        if (!read(dirfd, platformName.c_str(), &t))
            return;
        heading(ReportShownName(platformName), t);
        report += t.bytes;
        // A file whose last line has no line end gets CR LF, so the closing "+++ -----" starts a
        // line of its own.
        if (!t.bytes.empty() && t.bytes.back() != '\n')
            report += "\r\n";
        report += "+++ -----\r\n";
        // Only the "*.txt" files are scanned; a later line overrides an earlier one, so the last
        // naming in name order wins.
        if (scan)
            scanLines(t.bytes);
    }

    void scanLines(const std::string& bytes)
    {
        for (size_t at = 0; at < bytes.size();) {
            size_t end = bytes.find('\n', at);
            if (end == std::string::npos)
                end = bytes.size();
            std::string line = bytes.substr(at, end - at);
            at = end + 1;
            line = line.substr(0, line.find('\r'));
            if (line.find(FolderKey) != std::string::npos) {
                // The folder is the text after the line's last blank.
                std::string folder = line.substr(line.rfind(' ') + 1);
                if (!folder.empty())
                    extraFolder = folder;
            }
            size_t key = line.find(FileKey);
            // At least one byte must follow the key; the rest of the line is taken whole.
            if (key != std::string::npos && key + std::strlen(FileKey) < line.size())
                extraFile = line.substr(key + std::strlen(FileKey));
        }
    }

    // The extra file: its lines, each ended by CR LF.
    void extra(const std::string& real, const std::string& named)
    {
        ReportFileTail t;
        if (!read(AT_FDCWD, vxplat_cp1252_to_utf8(real.c_str()).c_str(), &t))
            return;
        heading(named, t);
        for (size_t at = 0; at < t.bytes.size();) {
            size_t end = t.bytes.find('\n', at);
            if (end == std::string::npos)
                end = t.bytes.size();
            size_t cr = t.bytes.find('\r', at);
            // Each line is cut at a CR that comes before its LF, so "a\r\n" and "a\n" both give
            // "a" plus CR LF; a file's last line gets CR LF as well.
            report.append(t.bytes, at, std::min(end, cr) - at);
            report += "\r\n";
            at = end + 1;
        }
    }
};

std::string absoluteIn(const std::string& folder, const std::string& name)
{
    // The callers pass only names that are not empty, so name[0] exists.
    return name[0] == '/' ? name : folder + "/" + name;
}

std::string baseName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

} // namespace

std::string BuildCrashReport(const std::string& settingsDir, int64_t code, int64_t address, int64_t now)
{
    Gathering g;
    time_t t = time_t(now);
    struct tm lt = {};
    localtime_r(&t, &lt);
    char head[120];
    // The code is printed as unsigned hex (signal 11 gives "b"), the address as 64-bit hex; the
    // line ends with a blank before CR LF.
    std::snprintf(head, sizeof head, "QUORBEL Crash Report %02d.%02d.%04d %02d:%02d:%02d %x@%llx \r\n", lt.tm_mday,
                  lt.tm_mon + 1, lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec, unsigned(code),
                  (unsigned long long)address);
    g.report = head;

    // The real name of the settings folder is the base for every inside check below.
    std::string base = settingsDir.empty() ? std::string() : ReportRealPath(settingsDir);
    Folder log;
    // Without a usable "log" folder the report is the heading line alone.
    if (base.empty() || !log.open(base + "/log", base))
        return g.report;
    for (const std::string& name : ReportListFolder(log.fd, ".txt"))
        g.logFile(log.fd, name, true);

    // The extra folder ("." is "log" itself) and its "*.log" files.
    Folder extraFolder;
    const Folder* from = &log;
    // from stays on log when no folder was named or the named one is outside base or cannot be
    // opened.
    if (!g.extraFolder.empty() && extraFolder.open(absoluteIn(log.name, g.extraFolder), base))
        from = &extraFolder;
    for (const std::string& name : ReportListFolder(from->fd, ".log"))
        g.logFile(from->fd, name, false);

    if (!g.extraFile.empty()) {
        // A relative extra file is taken from the folder the "*.log" files came from; resolving
        // links first makes the inside check apply to the file actually read.
        std::string real = ReportRealPath(absoluteIn(from->name, g.extraFile));
        // The comparison ignores case, so "ReportMail.INI" is kept out too; the heading shows the
        // name as the log wrote it.
        if (ReportInsideFolder(real, base) && strcasecmp(baseName(real).c_str(), ReportMailFileName) != 0)
            g.extra(real, g.extraFile);
    }
    return g.report;
}
