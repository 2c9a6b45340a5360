// Name look-up with a time limit: getaddrinfo runs on a helper thread that signals an
// eventfd, which the waiting side polls in its wait steps. A look-up that outlives its
// limit is left to finish on its own; it frees its record itself.
#include "vexa/core/mail/sock_internal.h"

#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace vxsock_internal {

namespace {

struct Lookup {
    std::string host;
    int event = -1;
    std::atomic<bool> done{false};
    bool found = false;
    uint32_t address = 0;

    ~Lookup()
    {
        if (event >= 0)
            close(event);
    }
};

void run(const std::shared_ptr<Lookup>& job)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(job->host.c_str(), nullptr, &hints, &list) == 0 && list) {
        job->address = reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr.s_addr;
        job->found = true;
    }
    if (list)
        freeaddrinfo(list);
    job->done.store(true, std::memory_order_release);
    uint64_t one = 1;
    ssize_t w = write(job->event, &one, sizeof one);
    (void)w;
}

// Names under the top-level domain "invalid" never exist: refused without a query.
bool isinvalidname(const std::string& host)
{
    std::string h = host;
    if (!h.empty() && h.back() == '.')
        h.pop_back();
    const std::string tld = "invalid";
    if (h.size() == tld.size())
        return strcasecmp(h.c_str(), tld.c_str()) == 0;
    return h.size() > tld.size() && h[h.size() - tld.size() - 1] == '.' &&
           strcasecmp(h.c_str() + h.size() - tld.size(), tld.c_str()) == 0;
}

} // namespace

bool resolve(const char* host, uint32_t* address, int timeout_ms)
{
    if (!host || !*host)
        return false;
    in_addr numeric;
    if (inet_pton(AF_INET, host, &numeric) == 1) {
        *address = numeric.s_addr;
        return true;
    }
    if (isinvalidname(host))
        return false;
    auto job = std::make_shared<Lookup>();
    job->host = host;
    job->event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (job->event < 0)
        return false;
    try {
        std::thread(run, job).detach();
    } catch (...) {
        return false;   // no thread to be had
    }
    Clock::time_point end = deadline(timeout_ms);
    while (!job->done.load(std::memory_order_acquire))
        if (waitstep(job->event, POLLIN, end) < 0)
            return false;
    if (!job->found)
        return false;
    *address = job->address;
    return true;
}

} // namespace vxsock_internal
