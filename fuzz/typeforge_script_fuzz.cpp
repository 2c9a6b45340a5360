// Fuzz target: the character-set generator's script reader over arbitrary bytes: every
// line's keys, values and actions, the save-name check and the font text of the sheet.
#include "tools/typeforge/typeforge.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TypeforgeScript s;
    for (const std::string& line : TypeforgeSplitLines(std::string(reinterpret_cast<const char*>(data), size))) {
        std::vector<TypeforgeAction> actions;
        std::vector<std::string> notes;
        TypeforgeReadLine(s, line, &actions, &notes);
        for (const TypeforgeAction& a : actions) {
            if (a.kind == tf_save) {
                std::string name = TypeforgeSaveName(a.value);
                if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
                    std::abort();
            } else if (a.kind == tf_bgchange) {
                TypeforgeChangeBackground(s, a.value);
            }
        }
        if (s.xs < TypeforgeMinCell || s.xs > TypeforgeMaxCell || s.ys < TypeforgeMinCell ||
            s.ys > TypeforgeMaxCell || s.block < 0 || s.block > TypeforgeMaxCell / 2 || s.background < 0 ||
            s.background > 0xFFFFFF || s.glyph < 0 || s.glyph > 0xFFFFFF)
            std::abort();
    }
    TypeforgeDoubleFont(s.font);
    return 0;
}
