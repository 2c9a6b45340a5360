// A small file system for one test: a tmpfs of the given size mounted at a folder (as
// root, where the kernel lets a test mount), unmounted again at the end. Where it cannot
// be mounted, mounted() is false and the folder stays an ordinary one.
//
//   SmallFilesystem small(stick, 1024);   // 1 MB
//   small.leaveFree(8192);                // the filler takes all but two pages
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

class SmallFilesystem {
public:
    static constexpr const char* Filler = "filler";

    SmallFilesystem(const std::string& folder, int kib) : folder_(folder)
    {
        std::filesystem::create_directories(folder);
        std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
        mounted_ = geteuid() == 0 &&
                   mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (mounted_)
            empty_ = available();
    }
    ~SmallFilesystem()
    {
        if (mounted_)
            umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool mounted() const { return mounted_; }
    // The bytes free now, and those in use (what the file system had free empty, less).
    int64_t available() const
    {
        struct statvfs st;
        return statvfs(folder_.c_str(), &st) == 0 ? int64_t(st.f_bavail) * int64_t(st.f_frsize) : -1;
    }
    int64_t used() const { return empty_ - available(); }
    // The filler file (at the top, named Filler) made anew so that room bytes stay free;
    // false when less than that is free without it.
    bool leaveFree(int64_t room)
    {
        std::string filler = folder_ + "/" + Filler;
        std::filesystem::remove(filler);
        int64_t n = available() - room;
        if (n < 0)
            return false;
        int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        std::string chunk(65536, 'f');
        for (int64_t done = 0; done < n;) {
            ssize_t w = write(fd, chunk.data(), size_t(std::min<int64_t>(n - done, int64_t(chunk.size()))));
            if (w <= 0)
                break;
            done += w;
        }
        close(fd);
        return available() == room;
    }

private:
    std::string folder_;
    bool mounted_ = false;
    int64_t empty_ = 0;
};
