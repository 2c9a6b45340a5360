// A queue of codes that one thread puts and another takes, oldest first: the seven keys'
// presses (state.h), the menu's player steps (menu/menu.h) and the game's input that the
// main loop holds while a restart loads (startup/mainloop.h). Either thread may use it.
// 0 is no code; at most CodeQueueRoom wait, more are dropped.
#pragma once

#include <cstdint>
#include <mutex>

constexpr int CodeQueueRoom = 64;

struct CodeQueue {
    std::mutex lock;
    int32_t ring[CodeQueueRoom] = {};
    int first = 0, count = 0;
};

// Appends the code; false when the queue is full and it was dropped.
bool CodeQueuePut(CodeQueue& q, int32_t code);
// Appends the code unless it waits already; false when it was not appended.
bool CodeQueuePutOnce(CodeQueue& q, int32_t code);
// The oldest code (0 when none waits), left waiting or taken.
int32_t CodeQueuePeek(CodeQueue& q);
int32_t CodeQueueTake(CodeQueue& q);
void CodeQueueClear(CodeQueue& q);
