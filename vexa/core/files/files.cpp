// Whole-file reads and writes, existence and size tests, folders.
#include "vexa/core/files/files.h"

#include "vexa/core/files/curdir.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sizes beyond the int range become INT_MAX, so a large file never shows a negative size.
int clamp_size(long long n)
{
    return n > INT_MAX ? INT_MAX : (int)n;
}

// A folder, named pipe or socket is no file: reading one would list nothing or wait for a
// writer that may never come.
bool no_file(const struct stat& st)
{
    return S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

// Opens a file for reading; the open itself never waits (a pipe is refused after it).
int open_for_reading(const char* name)
{
    if (!name)
        return -1;
    std::string path = vxpath_resolve(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st;
    // A refused descriptor is closed here, so a caller only has to close what it gets back.
    if (fstat(fd, &st) != 0 || no_file(st)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to n bytes; the count read, -1 on an error.
long long read_full(int fd, char* to, long long n)
{
    long long got = 0;
    // Short reads are repeated until n bytes are in or read gives 0 at the end of the file; an
    // interrupted read (EINTR) is retried, so the count is below n only at the end.
    while (got < n) {
        ssize_t r = ::read(fd, to + got, (size_t)(n - got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

bool write_full(int fd, const char* from, long long n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, from, (size_t)n);
        if (w < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure too, so the loop cannot spin without progress.
        if (w <= 0)
            return false;
        from += w;
        n -= w;
    }
    return true;
}

} // namespace

int vxfile_size(const char* name)
{
    int fd = open_for_reading(name);
    if (fd < 0)
        return -1;
    struct stat st;
    int size = fstat(fd, &st) == 0 ? clamp_size(st.st_size) : -1;
    ::close(fd);
    return size;
}

int vxfile_streamsize(FILE* file)
{
    if (!file)
        return -1;
    struct stat st;
    // Flushing first puts the stream's buffered writes into the file, so st_size counts them.
    fflush(file);
    if (fstat(fileno(file), &st) != 0)
        return -1;
    return clamp_size(st.st_size);
}

bool vxfile_exists(const char* name)
{
    int fd = open_for_reading(name);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool vxdir_exists(const char* name)
{
    std::string path = vxpath_resolve(name);
    DIR* d = opendir(path.c_str());
    if (!d)
        return false;
    closedir(d);
    return true;
}

bool vxfile_readn(void* buffer, int room, const char* name, int n)
{
    if (!buffer || room < 0 || n < 0)
        return false;
    int fd = open_for_reading(name);
    if (fd < 0)
        return false;
    long long want = n;
    if (n == 0) {
        struct stat st;
        // n = 0 asks for the whole file: its size from fstat, or 0 when fstat fails.
        want = fstat(fd, &st) == 0 ? (long long)st.st_size : 0;
    }
    // At most room bytes are read; e.g. room 100 and a 150-byte file with n = 0 read 100 bytes and
    // return false, since want (150) is over room.
    long long take = want < room ? want : room;
    long long got = read_full(fd, (char*)buffer, take);
    ::close(fd);
    return got >= 0 && want <= room;
}

bool vxfile_read(void* buffer, int room, const char* name)
{
    return vxfile_readn(buffer, room, name, 0);
}

bool vxfile_readtext(char* buffer, int room, const char* name)
{
    if (!buffer || room < 1)
        return false;
    int fd = open_for_reading(name);
    if (fd < 0)
        return false;
    // One byte is kept for the NUL; a buffer filled to room - 1 is probed with one more read, and
    // only a byte found there makes it not fit, so a file of exactly room - 1 bytes fits.
    long long got = read_full(fd, buffer, room - 1);
    bool fits = got >= 0;
    if (fits && got == room - 1) {
        char extra;
        if (read_full(fd, &extra, 1) == 1)
            fits = false;
    }
    ::close(fd);
    // After a read error got is -1, so the buffer is ended at 0 and holds an empty text.
    buffer[got > 0 ? got : 0] = 0;
    return fits;
}

bool vxfile_readall(const char* name, std::string& out)
{
    int fd = open_for_reading(name);
    if (fd < 0)
        return false;
    out.clear();
    // A file of known size is read in one go into a string of that size and one byte more:
    // a file that grew since goes on in pieces, one that shrank ends where it ends. A pipe
    // or a file of /proc tells no size (0): its pieces grow with what was read, so that the
    // string is copied a few times at most.
    struct stat st;
    size_t size = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? (size_t)st.st_size : 0;
    // The byte beyond a known size lets the first read come up short at the end of the file, which
    // ends the loop at once; e.g. a 10-byte file: want 11, got 10, done.
    size_t want = size > 0 ? size + 1 : 65536, have = 0;
    bool ok = true;
    for (;;) {
        out.resize(have + want);
        long long got = read_full(fd, &out[have], (long long)want);
        if (got < 0) {
            ok = false;
            break;
        }
        have += (size_t)got;
        if ((size_t)got < want)
            break;
        // After a full piece the next is as large as all read so far (at least 64 KiB), so the
        // string about doubles each time.
        want = have > 65536 ? have : 65536;
    }
    out.resize(have);
    ::close(fd);
    return ok;
}

bool vxfile_write(const void* data, const char* name, int n)
{
    if (!data || n < 0)
        return false;
    // With n = 0 data is taken as a NUL-ended text, so binary data must give its length.
    long long len = n == 0 ? (long long)std::strlen((const char*)data) : n;
    std::string path = vxpath_resolve(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = write_full(fd, (const char*)data, len);
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

bool vxfile_writetext(const char* text, const char* name)
{
    if (!text)
        return false;
    if (!*text) {
        // An empty text makes an empty file.
        std::string path = vxpath_resolve(name);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        return ::close(fd) == 0;
    }
    return vxfile_write(text, name, 0);
}

FILE* vxfile_open(const char* name, const char* mode)
{
    std::string path = vxpath_resolve(name);
    struct stat st;
    // Named pipes and sockets are refused before fopen, which would wait on a pipe; a missing name
    // passes on to fopen, so modes that create the file still work.
    if (stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return nullptr;
    std::string m = mode ? mode : "";
    if (m.find('e') == std::string::npos)
        m += 'e';   // close-on-exec
    return std::fopen(path.c_str(), m.c_str());
}

std::string vxfile_randomname(const std::string& base)
{
    static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (getrandom(bytes, sizeof bytes, 0) != (ssize_t)sizeof bytes)
        return std::string();
    std::string name = base;
    for (unsigned char b : bytes)
        name += digits[b % (sizeof digits - 1)];
    return name;
}

bool vxfile_beginreplace(vxReplaceFile* r, const char* name)
{
    *r = vxReplaceFile{};
    if (!name || !*name)
        return false;
    r->path = vxpath_resolve(name);
    // The temporary name is path, ".tmp-" and six random characters, so it lies in the same folder
    // as path and the later rename stays on one file system; O_EXCL never opens an existing file,
    // and a taken name is retried up to 100 times.
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string temp = vxfile_randomname(r->path + ".tmp-");
        if (temp.empty())
            return false;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // The stream takes over fd; when it cannot be made, the descriptor is closed and the empty
        // temporary file removed.
        r->file = fdopen(fd, "wb");
        if (!r->file) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        r->temp = temp;
        return true;
    }
    return false;
}

bool vxfile_finishreplace(vxReplaceFile* r, bool ok)
{
    if (!r->file)
        return false;
    // fclose writes out what is still buffered, so when it fails the file may be incomplete and
    // must not replace path.
    if (std::fclose(r->file) != 0)
        ok = false;
    r->file = nullptr;
    ok = ok && ::rename(r->temp.c_str(), r->path.c_str()) == 0;
    // On any failure the temporary file is removed and whatever was at path is left as it was.
    if (!ok)
        ::unlink(r->temp.c_str());
    return ok;
}

bool vxdir_create(const char* name)
{
    std::string path = vxpath_resolve(name);
    return mkdir(path.c_str(), 0777) == 0;
}

bool vxdir_remove(const char* format, ...)
{
    char name[4096];
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(name, sizeof name, format, ap);
    va_end(ap);
    // A name that vsnprintf had to cut is refused instead of removing some other folder.
    if (n < 0 || n >= (int)sizeof name)
        return false;
    std::string path = vxpath_resolve(name);
    return rmdir(path.c_str()) == 0;
}

int vxllgui_copyfile(const char* source, const char* target)
{
    if (!source || !target)
        return -1;
    std::string from = vxpath_resolve(source);
    std::string to = vxpath_resolve(target);
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return -1;
    struct stat sst;
    if (fstat(in, &sst) != 0 || no_file(sst)) {
        ::close(in);
        return -1;
    }
    // Copying a file onto itself would empty it.
    struct stat tst;
    // Device and inode are compared, not names, so the same file reached by another name or
    // through a link is caught too.
    if (stat(to.c_str(), &tst) == 0 && tst.st_dev == sst.st_dev && tst.st_ino == sst.st_ino) {
        ::close(in);
        return -1;
    }
    // Non-blocking: a pipe as the target with no reader fails at once.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, sst.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return -1;
    }
    long long total = 0;
    bool ok = true;
    char chunk[65536];
    for (;;) {
        long long got = read_full(in, chunk, sizeof chunk);
        if (got < 0 || !write_full(out, chunk, got)) {
            ok = false;
            break;
        }
        total += got;
        // A read short of the 64 KiB chunk comes only at the end of the file, so the loop stops
        // there; an empty source writes nothing and gives 0.
        if (got < (long long)sizeof chunk)
            break;
    }
    ::close(in);
    if (::close(out) != 0)
        ok = false;
    return ok ? clamp_size(total) : -1;
}

int vxfile_copytodir(const char* source, const char* target)
{
    if (!source || !target)
        return -1;
    const char* slash = std::strrchr(source, '/');
    const char* name = slash ? slash + 1 : source;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return 0;
    std::string to = target;
    // E.g. "a/b.txt" into the existing folder "out" copies to "out/b.txt"; a target that is no
    // folder is used as the file name itself.
    if (vxdir_exists(target)) {
        if (to.empty() || to.back() != '/')
            to += '/';
        to += name;
    }
    return vxllgui_copyfile(source, to.c_str());
}

int vxfile_openread(const char* name)
{
    return open_for_reading(name);
}
