// The library's own words in English and German.
#include "vexa/gui/dialogs/language.h"

namespace {

constexpr vxgui_words k_english = {
    "Open file...", "Save as...", "Filter", "Selection", "Directories", "Files", "Show hidden", 20, "OK", "Cancel", 10,
    "File exists !\nOverwrite ?", false, "entries=Cut|Copy|Paste|-|Select All", "entries=Paste|-|Select All",
};

constexpr vxgui_words k_german = {
    "Datei \366ffnen...",                                   // "Datei öffnen..."
    "Speichern unter...",
    "Filter",
    "Auswahl",
    "Ordner",
    "Dateien",
    "Versteckte zeigen",
    26,
    "OK",
    "Abbrechen",
    18,
    "Die Datei gibt es schon.\n\334berschreiben?",          // "Die Datei gibt es schon.\nÜberschreiben?"
    true,
    "entries=Ausschneiden|Kopieren|Einf\374gen|-|Alles markieren",   // "...|Einfügen|-|Alles markieren"
    "entries=Einf\374gen|-|Alles markieren",
};

const vxgui_words* g_words = &k_english;   // the main thread's, as every dialog

} // namespace

void vxgui_setlanguage(vxgui_language language)
{
    g_words = language == vxlang_german ? &k_german : &k_english;
}

const vxgui_words& vxgui_texts()
{
    return *g_words;
}
