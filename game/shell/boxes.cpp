// The message-box hook and its stand-in.
#include "game/shell/boxes.h"

#include "game/shell/log.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<MessageBoxHook> g_messagebox{nullptr};
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_messagebox.store(hook);
}

void ShowMessageBox(const char* text)
{
    if (MessageBoxHook hook = g_messagebox.load()) {
        hook(text);
        return;
    }
    LogPrintf("%s", text);
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}
