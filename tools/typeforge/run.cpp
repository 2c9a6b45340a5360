// A whole run of the character-set generator in its current folder.
#include "tools/typeforge/typeforge.h"
#include "tools/typeforge/internal.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/console/console.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/files/usertext.h"
#include "vexa/core/image/image.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/dialogs/progress.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

void tf_print(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = vxstr_vformat(fmt, ap);
    va_end(ap);
    s += '\n';
    vxconsole_puts(vxplat_cp1252_to_utf8(s.c_str()).c_str());
}

namespace {

struct Run {
    int progress = 0;
    bool failed = false;
    std::vector<std::string> cut;   // the sheets of this run, saved in the 64-glyph order
    std::string face;               // the font text whose face was printed last
    bool facePrinted = false;
    std::string refused;            // the font text found unusable last (said once)
    bool refusedAny = false;

    void step(int percent)
    {
        progress = percent;
        vxprogress_set(progress);
    }
    void printNotes(const std::vector<std::string>& notes)
    {
        for (const std::string& n : notes)
            tf_print("%s", n.c_str());
    }
    void fail(const std::string& text)
    {
        tf_print("Fehler: %s", text.c_str());
        failed = true;
    }
    // "c*.pcx" as the folder's listing matched it: any case.
    static bool sheetName(const std::string& name)
    {
        return name.size() > 4 && (name[0] == 'c' || name[0] == 'C') &&
               strcasecmp(name.c_str() + name.size() - 4, ".pcx") == 0;
    }
    // The sheet's font, made and holding the game's letters; false (said once per font
    // text) when it is not.
    bool fontUsable()
    {
        const std::string& text = TypeforgeSettings.font;
        if (!facePrinted || text != face) {
            face = text;
            facePrinted = true;
            tf_print("Schrift: %s", TypeforgeFaceFound(face).c_str());
        }
        if (refusedAny && refused == text)
            return false;
        std::string why = TypeforgeFontProblem(text);
        if (why.empty() && RenderGlyphSheet())
            return true;
        refused = text;
        refusedAny = true;
        fail(why.empty() ? "Schrift kann nicht erzeugt werden: " + text : why);
        return false;
    }
    // Every sheet asked for and not written is a failure with its name.
    void save(const std::string& value)
    {
        std::string name = TypeforgeSaveName(value);
        if (name.empty()) {
            fail(tf_format("save=%s: nur ein Bildname (pcx, bmp, png, ppm, xpm) im aktuellen Ordner, nicht gespeichert",
                           value.c_str()));
            return;
        }
        if (!fontUsable()) {
            fail(name + " nicht gespeichert, die Schrift ist nicht brauchbar");
            return;
        }
        // A sheet for the game is saved in its 64-glyph order only, and under its name only
        // once it is whole.
        vxImage sheet;
        vxpxmap* out = &GlyphSheet->pxmap;
        bool cutNow = sheetName(name);
        if (cutNow) {
            if (!TypeforgeCut(GlyphSheet->pxmap, &sheet)) {
                fail(name + " kann nicht umgeschnitten werden");
                return;
            }
            out = &sheet.pxmap;
        }
        if (!TypeforgeSaveWhole(out, name)) {
            fail(name + " kann nicht gespeichert werden");
            return;
        }
        tf_print("#1 %s", name.c_str());
        if (cutNow && std::find(cut.begin(), cut.end(), name) == cut.end())
            cut.push_back(name);
        step(progress + 15);
    }
    void underscore()
    {
        vxImage mark;
        RenderUnderscore(&mark);
        if (!TypeforgeSaveWhole(&mark.pxmap, "unterstrich.pcx"))
            fail("unterstrich.pcx kann nicht gespeichert werden");
    }
    void script(const std::string& text)
    {
        for (const std::string& line : TypeforgeSplitLines(text)) {
            if (!vxrunning()) {
                fail("abgebrochen");
                return;
            }
            std::vector<TypeforgeAction> actions;
            std::vector<std::string> notes;
            TypeforgeReadLine(TypeforgeSettings, line, &actions, &notes);
            printNotes(notes);
            for (const TypeforgeAction& a : actions)
                switch (a.kind) {
                case tf_save:
                    save(a.value);
                    break;
                case tf_bgchange:
                    TypeforgeChangeBackground(TypeforgeSettings, a.value);
                    break;
                case tf_underscore:
                    underscore();
                    break;
                }
        }
    }
};

// The script's text: Windows-1252 or UTF-8 (a byte-order mark is dropped). False, said,
// when there is no readable script.
bool readScript(Run& run, std::string* text)
{
    const char* name = "script.txt";
    struct stat st;
    if (stat(vxpath_resolve(name).c_str(), &st) != 0) {
        run.fail("script.txt fehlt");
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        run.fail("script.txt ist ein Ordner, keine Datei");
        return false;
    }
    std::string bytes;
    if (!S_ISREG(st.st_mode) || !vxfile_readall(name, bytes)) {
        run.fail("script.txt kann nicht gelesen werden");
        return false;
    }
    // A character without a Windows-1252 byte is said with its line (no sequence of a
    // character holds a line feed).
    int lost = 0;
    for (size_t at = 0, number = 1; at <= bytes.size(); number++) {
        size_t lf = std::min(bytes.find('\n', at), bytes.size());
        vxtext_fromeditor(std::string_view(bytes).substr(at, lf - at), &lost);
        if (lost > 0)
            run.fail(tf_format("script.txt, Zeile %zu: ein Zeichen, das Windows-1252 nicht kennt", number));
        at = lf + 1;
    }
    *text = vxtext_fromeditor(bytes);
    return true;
}

std::string currentFolder()
{
    if (*vxdir_current())
        return vxdir_current();
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? vxplat_utf8_to_cp1252(cwd) : std::string();
}

} // namespace

int TypeforgeRun()
{
    Run run;
    InitGlyphSheetGlobals();
    vxprogress_initglobals();
    vxprogress_open("Erzeuge Zeichensatz");
    tf_print("Zeichensatzgenerator f\374r Quorbel");  // "Zeichensatzgenerator für Quorbel"
    tf_print("%s", currentFolder().c_str());
    // What a run that was cut off left behind.
    TypeforgeRemoveLeftovers();

    std::string text;
    if (readScript(run, &text)) {
        run.step(10);
        run.script(text);
    }

    run.step(90);
    tf_print("Konvertiert eine Zeichensatzgrafik mit 224 Zeichen zu 64 Zeichen.");
    // The sheets of this run were saved cut; a sheet of an earlier run is cut already.
    for (const std::string& name : run.cut)
        tf_print("#2 %s", name.c_str());
    tf_print("ok");

    run.step(95);
    tf_print("Verst\374mmelt erzeugen");  // "Verstümmelt erzeugen"
    std::vector<std::string> notes;
    if (!TypeforgeMutilate(&notes))
        run.failed = true;
    run.printNotes(notes);

    run.step(100);
    vxprogress_close();
    vxprogress_freeglobals();
    FreeGlyphSheetGlobals();
    return run.failed ? 1 : 0;
}

void TypeforgeMain()
{
    vxfinish(TypeforgeRun());
}
