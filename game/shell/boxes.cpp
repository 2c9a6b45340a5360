// The message-box and info-box hooks and their stand-ins.
#include "game/shell/boxes.h"

#include "game/shell/log.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<MessageBoxHook> g_messagebox{nullptr};
std::atomic<InfoBoxHook> g_infobox{nullptr};
std::atomic<InfoBoxCloseHook> g_infoclose{nullptr};
} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    g_messagebox.store(hook);
}

void ShowMessageBox(const char* text)
{
    // A registered hook gets the text alone: nothing is logged or printed then.
    if (MessageBoxHook hook = g_messagebox.load()) {
        hook(text);
        return;
    }
    LogPrintf("%s", text);
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

void SetInfoBoxHooks(InfoBoxHook show, InfoBoxCloseHook close)
{
    g_infobox.store(show);
    g_infoclose.store(close);
}

void ShowInfoBox(const char* text)
{
    if (InfoBoxHook hook = g_infobox.load())
        hook(text);
    else
        LogPrintf("%s", text);
}

void CloseInfoBox()
{
    // Without a close hook nothing happens.
    if (InfoBoxCloseHook hook = g_infoclose.load())
        hook();
}
