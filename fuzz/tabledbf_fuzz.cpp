// A dBASE file from the input loaded into a laid-out table of every cell kind (text, check
// box, line input, combo box, button) on a small parent, at two offsets, then saved and
// loaded again. Two rows are enough to load past the table's end; every widget cell is
// opened at each layout, which is most of an input's cost. Checks that every cell text stays within its room and that the text cells
// load back what was saved.
#include "fuzz_files.h"
#include "fuzz_gui.h"
#include "vexa/gui/table/table.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(vxTable& t)
{
    for (int r = 0; r < t.rows; r++)
        for (int c = 0; c < t.columns; c++)
            if (strnlen(t.cell(c, r)->text, sizeof t.cell(c, r)->text) >= sizeof t.cell(c, r)->text)
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgui::start();
    const char* file = fuzzfiles::write("in.dbf", data, size);
    const char* saved = fuzzfiles::path("saved.dbf");
    if (!file || !saved)
        return 0;
    fuzzgui::selectparent(400, 200);
    {
        vxTable t;
        if (!t.allocate(5, 2))
            std::abort();
        static const char* const kinds[] = {nullptr, "bool", "edit", "combobox", "button"};
        for (int c = 1; c < 5; c++)
            for (int r = 0; r < 2; r++)
                t.setCellKind(c, r, kinds[c]);
        t.setCellEntries(3, 0, "eins|zwei|drei");
        t.layout(2, 2);
        t.loadDbf(file, 0, 0);
        check(t);
        t.loadDbf(file, 1, 1);
        check(t);
        if (t.saveDbf(saved, 0, 0)) {
            // Text cells come back as saved: cut to the field's 100 bytes, blanks at the end
            // dropped.
            std::string before[10];
            for (int i = 0; i < 10; i++) {
                before[i] = std::string(t.cell(i % 5, i / 5)->text).substr(0, 100);
                while (!before[i].empty() && before[i].back() == ' ')
                    before[i].pop_back();
            }
            if (!t.loadDbf(saved, 0, 0))
                std::abort();
            check(t);
            for (int i = 0; i < 10; i++)
                if (i % 5 == 0 && before[i] != t.cell(i % 5, i / 5)->text)
                    std::abort();
        }
    }
    vxcurwin_remove(&fuzzgui::parent);
    return 0;
}
