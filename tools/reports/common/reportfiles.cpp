// Reading logs as outside input, writing reports by rename, opening documents.
#include "tools/reports/common/reportfiles.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads n bytes at the offset, fewer at the end of the file; the count read.
size_t readAt(int fd, char* to, size_t n, off_t at)
{
    // Loops because pread may return fewer bytes than asked; EINTR is retried, while end of file
    // or any other error stops with the count read so far.
    size_t done = 0;
    while (done < n) {
        ssize_t r = pread(fd, to + done, n - done, at + off_t(done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        done += size_t(r);
    }
    return done;
}

// Each pass continues where the last partial write stopped; an error or a write of zero bytes
// gives false.
bool writeAll(int fd, const char* from, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, from, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        from += w;
        n -= size_t(w);
    }
    return true;
}

// Relative names are taken from the thread's current folder.
std::string platformName(const std::string& name)
{
    return vxpath_resolve(name.c_str());
}

} // namespace

bool ReportReadTail(int dirfd, const char* name, size_t max, ReportFileTail* out)
{
    out->bytes.clear();
    out->omitted = 0;
    // out is cleared first, so a false return leaves it empty; O_NOFOLLOW makes the open fail on a
    // link, and O_NONBLOCK keeps a FIFO from blocking the open.
    int fd = openat(dirfd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // fstat looks at what was actually opened, not at the name again, so a FIFO or device that
    // opened is still refused here.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    uint64_t size = uint64_t(st.st_size);
    if (size <= max) {
        // The file may have grown since: never more than max bytes.
        out->bytes.resize(size_t(size));
        // Only size bytes are asked for, which bounds the read if the file grew; if it shrank, the
        // string is cut to the count read.
        out->bytes.resize(readAt(fd, out->bytes.data(), size_t(size), 0));
    } else {
        // One byte more in front tells whether the tail begins a line.
        uint64_t from = size - max - 1;
        std::string chunk(max + 1, '\0');
        chunk.resize(readAt(fd, chunk.data(), max + 1, off_t(from)));
        size_t lf = chunk.find('\n');
        size_t start = lf == std::string::npos ? chunk.size() : lf + 1;
        out->bytes = chunk.substr(start);
        out->omitted = from + start;
    }
    close(fd);
    // NUL bytes are replaced only after the cut, so they count towards max.
    std::replace(out->bytes.begin(), out->bytes.end(), '\0', ' ');
    return true;
}

bool ReportReadTail(const std::string& file, size_t max, ReportFileTail* out)
{
    return ReportReadTail(AT_FDCWD, platformName(file).c_str(), max, out);
}

std::vector<std::string> ReportListFolder(int dirfd, const char* suffix)
{
    std::vector<std::string> names;
    // A fresh descriptor for the same folder, so closedir leaves dirfd open and the listing starts
    // at the folder's beginning; an empty list when it fails.
    int fd = openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return names;
    }
    size_t n = std::strlen(suffix);
    while (struct dirent* e = readdir(d)) {
        size_t len = std::strlen(e->d_name);
        // The name must be longer than the suffix, so a file called just ".txt" is not listed.
        if (len > n && strcasecmp(e->d_name + len - n, suffix) == 0)
            names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReportShownName(const std::string& name)
{
    std::string out;
    const unsigned char* p = (const unsigned char*)name.data();
    size_t n = name.size();
    for (size_t i = 0; i < n;) {
        unsigned c = p[i];
        // The lead byte gives the count of continuation bytes (0 to 3), or -1 for a continuation
        // byte or an invalid lead.
        int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        bool whole = more >= 0 && i + size_t(more) < n;
        // 0x3F >> more keeps the lead's payload bits. Example "\xC3\xA9": more 1, cp starts at
        // 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
        unsigned cp = more <= 0 ? c : c & (0x3F >> more);
        for (int k = 1; whole && k <= more; k++) {
            if ((p[i + size_t(k)] & 0xC0) != 0x80)
                whole = false;
            else
                cp = cp << 6 | (p[i + size_t(k)] & 0x3F);
        }
        int byte = whole ? vxplat_codepoint_to_cp1252(cp) : -1;
        // Example: "\xC0\x80" decodes to 0, but a two-byte form must give at least 0x80, so it is
        // refused.
        if (whole && more > 0 && cp < (more == 1 ? 0x80u : more == 2 ? 0x800u : 0x10000u))
            byte = -1;   // an overlong form
        // Any result below 0x20, a negative one included, or 0x7F becomes '?'.
        if (byte < 0x20 || byte == 0x7F) {   // a broken name, or a control character
            out += '?';
            // Only the lead byte is replaced, so decoding picks up again at the next byte; each
            // stray continuation byte after it gets its own '?'.
            i += 1;
        } else {
            out += char(byte);
            i += size_t(more) + 1;
        }
    }
    return out;
}

std::string ReportRealPath(const std::string& path)
{
    char* real = realpath(platformName(path).c_str(), nullptr);
    if (!real)
        return std::string();
    std::string out = real;
    // realpath with a null buffer returns memory from malloc, freed here once copied.
    std::free(real);
    std::string back = vxplat_utf8_to_cp1252(out.c_str());
    // A name that does not survive the trip into Windows-1252 cannot be named again.
    return vxplat_cp1252_to_utf8(back.c_str()) == out ? back : std::string();
}

bool ReportInsideFolder(const std::string& path, const std::string& folder)
{
    if (path.empty() || folder.empty())
        return false;
    if (path == folder)
        return true;
    // The trailing '/' keeps "/a/bc" from counting as inside "/a/b"; a folder of "/" is already
    // its own prefix. Only the strings are compared, so both must be real names.
    std::string prefix = folder == "/" ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

bool ReportWriteFile(const std::string& file, const std::string& bytes)
{
    std::string target = platformName(file);
    size_t slash = target.rfind('/');
    // The temporary name lies in the target's folder so the rename stays within one file system;
    // with no '/', npos + 1 is 0 and the name lies in the current folder.
    std::string temp = target.substr(0, slash + 1) + ".report-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The umask can only be read by setting it, so it is restored at once; mkostemp creates the
    // file 0600, and fchmod gives it the mode a new file would get (umask 022 gives 0644).
    mode_t mask = umask(0);
    umask(mask);
    // fsync before the rename, so the bytes are on disk before the name points at them.
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes.data(), bytes.size()) && fsync(fd) == 0;
    // close runs even after a failed write, and its own failure also counts.
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), target.c_str()) == 0)
        return true;
    // On any failure the temporary file is removed and the target is left as it was.
    unlink(temp.c_str());
    return false;
}

bool ReportOpenDocument(const std::string& file)
{
    // The opener starts in the process's folder, not the thread's: a relative name goes
    // to it whole. The start converts the Windows-1252 name to the Linux one.
    return !file.empty() && vxplat_start_detached("document", {"xdg-open", vxpath_full(file.c_str())});
}

// "a\nb\r\nc\r" gives "a\r\nb\r\nc\r\n"; a CR directly followed by LF is one line end, while
// "\r\r" is two.
std::string ReportCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                i++;
        } else {
            out += c;
        }
    }
    return out;
}
