// Memory that ends where an unreadable page begins: code that reads or writes past the
// end of what it was given crashes there instead of passing unnoticed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

class GuardedEnd {
public:
    GuardedEnd()
    {
        void* p = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return;
        area_ = static_cast<uint8_t*>(p);
        mprotect(area_ + page_, page_, PROT_NONE);
    }
    ~GuardedEnd()
    {
        if (area_)
            munmap(area_, 2 * page_);
    }
    GuardedEnd(const GuardedEnd&) = delete;
    GuardedEnd& operator=(const GuardedEnd&) = delete;

    bool ok() const { return area_ != nullptr; }
    // The last n bytes before the unreadable page (n up to a page).
    uint8_t* last(size_t n) { return area_ + page_ - n; }
    template <typename T>
    T* last(size_t n)
    {
        return reinterpret_cast<T*>(last(n * sizeof(T)));
    }

private:
    size_t page_ = size_t(sysconf(_SC_PAGESIZE));
    uint8_t* area_ = nullptr;
};
