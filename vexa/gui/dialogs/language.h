// The library's own words in its dialogs and menus: English, as the library's demos show
// them, or German for a program whose texts are German (the game programs and their
// tools choose it at start). A caller's own texts (a dialog's "title=") are never
// changed.
//
//   vxgui_setlanguage(vxlang_german);   // once, before the first dialog
#pragma once

enum vxgui_language { vxlang_english, vxlang_german };

struct vxgui_words {
    // The library's own file dialog.
    const char* openTitle;       // "Open file..."
    const char* saveTitle;       // "Save as..."
    const char* filter;          // "Filter"
    const char* selection;       // "Selection"
    const char* folders;         // "Directories"
    const char* files;           // "Files"
    const char* showHidden;      // "Show hidden"
    int showHiddenWidth;         // its check box's width in per cent of the dialog's
    const char* ok;              // "OK"
    const char* cancel;          // "Cancel", also the input box's
    int cancelWidth;             // the file dialog's cancel button's width in per cent
    const char* overwrite;       // "File exists !\nOverwrite ?"
    bool germanQuestions;        // the question asks "Ja"/"Nein" instead of "Yes"/"No"
    // The multi-line editor's menu, with and without a selection.
    const char* editMenu;        // "entries=Cut|Copy|Paste|-|Select All"
    const char* editMenuPaste;   // "entries=Paste|-|Select All"
};

// English until a program chooses German.
void vxgui_setlanguage(vxgui_language language);
const vxgui_words& vxgui_texts();
