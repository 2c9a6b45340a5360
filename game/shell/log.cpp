// The game's log: one line per call, appended whole; rotation at start-up.
#include "game/shell/log.h"

#include "game/shell/filebytes.h"
#include "game/shell/folders.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/platform/text.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kLimit = 1048576;      // a larger log is rotated
constexpr off_t kTailStart = 948576;   // where the kept tail begins

// The log's file names for the platform; false when there is no settings folder.
bool log_paths(std::string* log, std::string* old)
{
    const char* settings = SettingsDirForLog();
    if (!settings)
        return false;
    std::string dir = std::string(settings) + "/log/";
    if (log)
        *log = vxplat_cp1252_to_utf8((dir + "quorbel_log.txt").c_str());
    if (old)
        *old = vxplat_cp1252_to_utf8((dir + "quorbel_log_old.txt").c_str());
    return true;
}

// Appenders hold the log shared, the rotation exclusively: no line is appended
// between the rotation's copy and its truncation.
void lock(int fd, int how)
{
    while (flock(fd, how) != 0 && errno == EINTR) {
    }
}

} // namespace

void LogPrintf(const char* format, ...)
{
    char text[1000];
    va_list ap;
    va_start(ap, format);
    if (std::vsnprintf(text, sizeof text, format, ap) < 0)
        text[0] = 0;
    va_end(ap);

    std::string path;
    if (!log_paths(&path, nullptr))
        return;
    time_t now = (time_t)vxdate_now();
    struct tm t = {};
    localtime_r(&now, &t);
    char line[2000];
    int n = std::snprintf(line, sizeof line - 2, "%02d.%02d.%02d %02d:%02d:%02d %s", t.tm_mday, t.tm_mon + 1,
                          t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec, text);
    if (n < 0)
        return;
    if (n > (int)sizeof line - 3)
        n = (int)sizeof line - 3;
    line[n++] = '\r';
    line[n++] = '\n';

    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    lock(fd, LOCK_SH);
    ssize_t w;
    do
        w = write(fd, line, (size_t)n);
    while (w < 0 && errno == EINTR);
    close(fd);
}

bool LogRepeatDue(LogRepeat& r)
{
    return ++r.count <= LogRepeatShown;
}

void LogRepeatTotal(const LogRepeat& r, const char* text)
{
    if (r.count > LogRepeatShown)
        LogPrintf("%s (%lld mal)", text, (long long)r.count);
}

void RotateLog()
{
    std::string path, oldpath;
    if (!log_paths(&path, &oldpath))
        return;
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    lock(fd, LOCK_EX);
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size > kLimit) {
        off_t size = st.st_size;
        int old = open(oldpath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // The log is cut only once its whole copy is on disk and reads back the same.
        if (old >= 0 && CopyFileBytes(fd, old, 0, size) && fsync(old) == 0 && SameFileBytes(fd, old, size) &&
            ftruncate(fd, 0) == 0) {
            CopyFileBytes(old, fd, kTailStart, size);
            fsync(fd);
        }
        if (old >= 0)
            close(old);
    }
    close(fd);
}
