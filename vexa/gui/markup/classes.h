// The element classes a page creates from tags: one record per type word. A class is
// one entry of the table in classes.cpp: how to make, open and free its object, where
// the page places it, and what the page's operations by name do with it (an empty
// slot: the operation passes over elements of this type).
#pragma once

#include <string>

struct vxElementHeader;
struct vxGUIScript;

enum vxPageRole : unsigned {
    vxrole_maincode = 1,     // nameOfCode answers for its main code
    vxrole_changecode = 2,   // nameOfChangeCode answers for its change code (index 14)
    vxrole_grey = 4,         // grey and ungrey reach it
    vxrole_repaint = 8,      // repaint reaches it
};

enum vxPagePlace { vxplace_inline = 0, vxplace_block, vxplace_blockgap };

struct vxPageClass {
    const char* type;                        // type word, also the tag that creates it
    bool labelled = false;                   // its first option word is its label
    void* (*make)() = nullptr;
    void (*destroy)(void* object) = nullptr;
    vxElementHeader* (*header)(void* object) = nullptr;
    bool (*open)(void* object, const char* text) = nullptr;
    int dy = 0;                              // the element's y is the pen's y + dy
    bool yoffs = false;                      // ",yoffs=" in the options moves it further
    bool pageFont = false;                   // the page's font is the default for it
    vxPagePlace place = vxplace_inline;
    const char* extra = "";                  // appended to the options
    unsigned roles = 0;
    void (*afterOpen)(void* object, const vxGUIScript* page) = nullptr;
    bool (*getText)(void* object, std::string* text) = nullptr;
    bool (*getValue)(void* object, int* value) = nullptr;
    bool (*setText)(void* object, const char* text) = nullptr;
    bool (*setValue)(void* object, int value) = nullptr;
    bool (*addLine)(void* object, const char* text) = nullptr;
    bool (*clear)(void* object) = nullptr;
    bool (*setFocus)(void* object) = nullptr;
    bool (*press)(void* object, bool down) = nullptr;
};

// The class of a type word (with case); null when there is none.
const vxPageClass* vxpage_class(const char* type);

// A number from text: blanks, a sign, digits, a fraction after '.', an exponent; read
// without the locale, truncated toward zero and clamped to the int range; 0 for no number
// and NaN.
int vxmarkup_number(const char* text);
