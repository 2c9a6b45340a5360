// A gate for a test that holds a load on another thread: the load's hook calls hold(),
// which marks the load held and waits there until the test calls release(); the test
// waits for the hold with waitHeld(). The hooks are plain functions, so a test keeps
// its gate in a static and calls reset() first.
#pragma once

#include <condition_variable>
#include <mutex>

class HeldGate {
public:
    void reset()
    {
        std::lock_guard<std::mutex> g(lock_);
        stage_ = Open;
    }
    void hold()
    {
        std::unique_lock<std::mutex> g(lock_);
        stage_ = Held;
        changed_.notify_all();
        changed_.wait(g, [this] { return stage_ == Released; });
    }
    void waitHeld()
    {
        std::unique_lock<std::mutex> g(lock_);
        changed_.wait(g, [this] { return stage_ == Held; });
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> g(lock_);
            stage_ = Released;
        }
        changed_.notify_all();
    }

private:
    enum Stage { Open, Held, Released };
    std::mutex lock_;
    std::condition_variable changed_;
    Stage stage_ = Open;
};
