// A whole run of the character-set generator in its current folder.
#include "tools/typeforge/typeforge.h"
#include "tools/typeforge/internal.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/console/console.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/image/image.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/dialogs/progress.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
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
    std::vector<std::string> saved;   // the sheets of this run that the re-cut takes
    std::string face;                 // the font text whose face was printed last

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
    // "c*.pcx" as the folder's listing matched it: any case.
    static bool sheetName(const std::string& name)
    {
        return name.size() > 4 && (name[0] == 'c' || name[0] == 'C') &&
               strcasecmp(name.c_str() + name.size() - 4, ".pcx") == 0;
    }
    void save(const std::string& value)
    {
        std::string name = TypeforgeSaveName(value);
        if (name.empty()) {
            tf_print("save=%s: nur ein Bildname (pcx, bmp, png, ppm, xpm) im aktuellen Ordner, \374bersprungen",
                     value.c_str());
            return;
        }
        if (TypeforgeSettings.font != face) {
            face = TypeforgeSettings.font;
            tf_print("Schrift: %s", TypeforgeFaceFound(face).c_str());
        }
        if (!RenderGlyphSheet()) {
            tf_print("Schrift kann nicht erzeugt werden: %s", TypeforgeSettings.font.c_str());
            failed = true;
            return;
        }
        if (!vxpxmap_savetofile_text(&GlyphSheet->pxmap, vxcfgstr_quote(name.c_str()).c_str())) {
            tf_print("%s kann nicht gespeichert werden", name.c_str());
            failed = true;
            return;
        }
        tf_print("#1 %s", name.c_str());
        if (sheetName(name) && std::find(saved.begin(), saved.end(), name) == saved.end())
            saved.push_back(name);
        step(progress + 15);
    }
    void underscore()
    {
        vxImage mark;
        RenderUnderscore(&mark);
        if (!vxpxmap_savetofile_text(&mark.pxmap, "unterstrich.pcx")) {
            tf_print("unterstrich.pcx kann nicht gespeichert werden");
            failed = true;
        }
    }
    void script(const std::string& bytes)
    {
        for (const std::string& line : TypeforgeSplitLines(bytes)) {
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

bool readFile(const char* name, std::string* bytes)
{
    std::FILE* f = vxfile_open(name, "rb");
    if (!f)
        return false;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes->append(chunk, n);
    std::fclose(f);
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

    std::string bytes;
    if (readFile("script.txt", &bytes)) {
        run.step(10);
        run.script(bytes);
    } else {
        tf_print("script.txt fehlt");
        run.failed = true;
    }

    run.step(90);
    tf_print("Konvertiert eine Zeichensatzgrafik mit 224 Zeichen zu 64 Zeichen.");
    // Only the sheets saved now: a sheet of an earlier run is already in the 64-glyph
    // order and would be cut again.
    for (const std::string& name : run.saved) {
        tf_print("#2 %s", name.c_str());
        if (!TypeforgeRecut(name.c_str())) {
            tf_print("%s kann nicht umgeschnitten werden", name.c_str());
            // Left in the uncut layout, a game would read the sheet as 48 x 168 cells:
            // without it, the game takes the charset folder's sheets.
            std::remove(vxpath_resolve(name.c_str()).c_str());
            run.failed = true;
        }
    }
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
