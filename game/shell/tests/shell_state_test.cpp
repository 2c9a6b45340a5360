// The shared state's start values, taking the typed character across threads, the queue
// of codes and the per-thread scratch buffer.
#include "game/shell/codequeue.h"
#include "game/shell/state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(SharedState, StartValues)
{
    // Nothing is drawn or presented until the menu's first load.
    EXPECT_TRUE(PauseDrawing.load());
    EXPECT_EQ(ScreenPicture.load(), nullptr);
    EXPECT_TRUE(AdaptiveFrameDivider.load());
    EXPECT_EQ(retracer_framedivider.load(), 1);
    EXPECT_EQ(WinMode.load(), 2);
    EXPECT_TRUE(SoundOn.load());
    EXPECT_EQ(MeanTimeColor.load(), 0xFFFF00);
    EXPECT_EQ(bargraph_mcol2.load(), 0x008080);
    EXPECT_EQ(tierrandfarbe.load(), 0x000001);
    EXPECT_STREQ(spielerstufenvz, "levels001");
}

// The main loop stores each key; the phase handler takes them. A key is either taken or
// replaced by a later one before it was taken, never lost between a read and a clear.
TEST(SharedState, TypedCharIsTakenInOneStep)
{
    constexpr int keys = 200000;
    std::vector<int> taken;
    std::atomic<bool> done{false};
    std::thread handler([&] {
        for (;;) {
            bool last = done.load();
            if (int32_t c = TakeTypedChar())
                taken.push_back(c);
            else if (last)
                break;
        }
    });
    std::vector<int> replaced;
    for (int k = 1; k <= keys; k++)
        if (int32_t before = TypedChar.exchange(k))
            replaced.push_back(before);
    done = true;
    handler.join();

    std::set<int> all(taken.begin(), taken.end());
    EXPECT_EQ(all.size(), taken.size());   // none twice
    for (int r : replaced)
        EXPECT_TRUE(all.insert(r).second) << r;
    EXPECT_EQ(all.size(), (size_t)keys);   // none lost
    EXPECT_EQ(TypedChar.load(), 0);
}

// Codes come out in the order they went in, also where the ring wraps; a code beyond the
// room is dropped, and a code put once is not put while it waits.
TEST(SharedState, ACodeQueueKeepsTheOrderAndDropsWhatIsBeyondItsRoom)
{
    CodeQueue q;
    int32_t next = 1, expected = 1;
    for (int i = 0; i < 40; i++)
        EXPECT_TRUE(CodeQueuePut(q, next++));
    for (int i = 0; i < 30; i++)
        EXPECT_EQ(CodeQueueTake(q), expected++);
    for (int i = 0; i < CodeQueueRoom - 10; i++)
        EXPECT_TRUE(CodeQueuePut(q, next++));
    EXPECT_FALSE(CodeQueuePut(q, next));   // full: dropped
    EXPECT_FALSE(CodeQueuePutOnce(q, next));
    EXPECT_EQ(CodeQueuePeek(q), expected);
    while (int32_t code = CodeQueueTake(q))
        EXPECT_EQ(code, expected++);
    EXPECT_EQ(expected, next);
    EXPECT_EQ(CodeQueuePeek(q), 0);

    EXPECT_TRUE(CodeQueuePutOnce(q, 7));
    EXPECT_TRUE(CodeQueuePut(q, 8));
    EXPECT_FALSE(CodeQueuePutOnce(q, 7));
    EXPECT_TRUE(CodeQueuePut(q, 7));
    CodeQueueClear(q);
    EXPECT_EQ(CodeQueueTake(q), 0);
}

TEST(SharedState, EachThreadHasItsOwnScratchBuffer)
{
    char* mine = ScratchBuffer;
    std::memset(mine, 'm', ScratchBufferSize);
    char* other = nullptr;
    std::thread([&] {
        other = ScratchBuffer;
        std::memset(other, 'o', ScratchBufferSize);
    }).join();
    EXPECT_NE(mine, other);
    EXPECT_EQ(mine[0], 'm');
    EXPECT_EQ(mine[ScratchBufferSize - 1], 'm');
    EXPECT_EQ(ScratchBuffer, mine);
}

} // namespace
