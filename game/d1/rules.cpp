// What quorbel-d1 registers with the shell, and the stand-ins of the falling letter's
// loaders.
#include "game/d1/common/gags.h"
#include "game/d1/game.h"

#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"
#include "vexa/core/options/cfgstr.h"

#include <string>

namespace {

void gameEnded()
{
    StopAnimalShow();
}

} // namespace

void LoadUnderscore()
{
    int slot = CurrentEdition().charsetSlot - 1;
    std::string path = UseOwnCharset[slot].load()
                           ? std::string(DataDir) + "/typeforge" + EditionSuffix() + "/unterstrich.pcx"
                           : std::string(ProgramDir) + "/" + CharsetDir[slot] + "/unterstrich.pcx";
    if (!vxfile_exists(path.c_str())) {
        UnderscoreGlyph.free();
        LogPrintf("Lade Unterstrich: %s fehlt", path.c_str());
        return;
    }
    UnderscoreGlyph.load("load=%s,bgcolor=000000,%s,nostdout", vxcfgstr_quote(path.c_str()).c_str(),
                         ImageFormat.load());
    LogPrintf("Lade Unterstrich: %s   xs=%d ys=%d", path.c_str(), UnderscoreGlyph.pxmap.width,
              UnderscoreGlyph.pxmap.height);
}

void LoadDrehSpiegelTab() {}

const EditionRules D1Rules = {
    StartGame, GameFrameTick,   LoadUnderscore,  LoadDrehSpiegelTab, ResetTypedSequences,
    OpenInfoOverlay, &InfoPicture, &InfoBackground, gameEnded,
};
