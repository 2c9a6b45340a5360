// Text files a teacher writes for a level set.
#include "game/shell/round/teachertext.h"

#include "game/shell/log.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/usertext.h"

#include <vector>

bool ReadTeacherFile(const char* name, std::string* text)
{
    text->clear();
    if (!name || !vxfile_readall(name, *text)) {
        text->clear();
        return false;
    }
    std::vector<vxtext_lostchar> lost;
    // lost receives one entry per character that became '?', with its line and code point, for the
    // log lines below.
    vxtext_fromfile_inplace(*text, &lost);
    LogRepeat said;
    for (const vxtext_lostchar& c : lost)
        if (LogRepeatDue(said))
            LogPrintf("  Zeile %d: das Zeichen U+%04X gibt es im Spiel nicht, es steht als \"?\"", c.line,
                      c.codepoint);
    LogRepeatTotal(said, "  Zeichen, die es im Spiel nicht gibt");
    return true;
}
