// The queue of codes.
#include "game/shell/codequeue.h"

namespace {

// Caller holds q.lock. The code goes in slot (first + count) mod CodeQueueRoom, so with first 62
// and count 3 it lands in slot 1. A full queue keeps its codes and refuses the new one.
bool put(CodeQueue& q, int32_t code)
{
    if (q.count >= CodeQueueRoom)
        return false;
    q.ring[(q.first + q.count++) % CodeQueueRoom] = code;
    return true;
}

} // namespace

bool CodeQueuePut(CodeQueue& q, int32_t code)
{
    std::lock_guard<std::mutex> g(q.lock);
    return put(q, code);
}

bool CodeQueuePutOnce(CodeQueue& q, int32_t code)
{
    std::lock_guard<std::mutex> g(q.lock);
    // The scan and the append share one lock, so no other thread can add the same code between
    // them.
    for (int i = 0; i < q.count; i++)
        if (q.ring[(q.first + i) % CodeQueueRoom] == code)
            return false;
    return put(q, code);
}

int32_t CodeQueuePeek(CodeQueue& q)
{
    std::lock_guard<std::mutex> g(q.lock);
    return q.count ? q.ring[q.first] : 0;
}

int32_t CodeQueueTake(CodeQueue& q)
{
    std::lock_guard<std::mutex> g(q.lock);
    if (q.count == 0)
        return 0;
    int32_t code = q.ring[q.first];
    q.first = (q.first + 1) % CodeQueueRoom;
    q.count--;
    return code;
}

void CodeQueueClear(CodeQueue& q)
{
    std::lock_guard<std::mutex> g(q.lock);
    // Only count is reset. The old slots stay but are never read again.
    q.count = 0;
}
