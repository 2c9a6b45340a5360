// The element classes of a page: one entry per type word.
#include "vexa/gui/markup/classes.h"

#include "vexa/gui/editor/edit.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/terminal/terminal.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/widgets/progressbar.h"
#include "vexa/gui/widgets/slide.h"
#include "vexa/gui/widgets/switchbutton.h"
#include "vexa/gui/widgets/tabbar.h"
#include "vexa/gui/widgets/updown.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// These templates give each class its type-erased functions over void*. T must have a head member
// and an openText(const char*) method that returns bool.
template <class T> void* make() { return new T; }
// Deletes through the concrete type T, so each class entry pairs make and destroy of the same T.
template <class T> void destroy(void* o) { delete static_cast<T*>(o); }
// Gives the object's head member, which the page uses for codes, greying, painting, edges and the
// isOpen flag.
template <class T> vxElementHeader* header(void* o) { return &static_cast<T*>(o)->head; }
// Forwards the option text. vxpage_element ignores this result and checks head.isOpen instead.
template <class T> bool open(void* o, const char* text) { return static_cast<T*>(o)->openText(text); }
template <class T> T* as(void* o) { return static_cast<T*>(o); }

// clampint(150, 0, 100) is 100 and clampint(-5, 0, 100) is 0.
int clampint(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The parts every class entry shares.
#define VXPAGE_CLASS(T) .make = make<T>, .destroy = destroy<T>, .header = header<T>, .open = open<T>

// vxpage_class searches this table in order and with case, so the type words must stay distinct.
// The fields are designated in declaration order, as C++ requires, and an omitted slot stays null,
// which makes the operations by name pass over that class. The lambdas capture nothing, so they
// convert to the plain function pointers of vxPageClass. roles gates nameOfCode, nameOfChangeCode,
// grey, ungrey and repaint; a class with roles 0, such as the progress bar, is reached by none of
// them, nor by pressButton.
const vxPageClass classes[] = {
    {.type = "button", .labelled = true, VXPAGE_CLASS(vxButton), .dy = -2, .yoffs = true, .pageFont = true,
     .place = vxplace_inline, .roles = vxrole_maincode | vxrole_grey | vxrole_repaint,
     
     .getValue = [](void* o, int* v) { *v = as<vxButton>(o)->isPressed(); return true; },
     
     .setValue = [](void* o, int v) { as<vxButton>(o)->setPressed(v != 0); return true; },
     
     .setFocus = [](void* o) { as<vxButton>(o)->setFocus(); return true; },
     .press = [](void* o, bool down) { down ? as<vxButton>(o)->press() : as<vxButton>(o)->release(); return true; }},
    // Made by the link tag with the text layout; the page's operations treat it apart.
    {.type = "link", VXPAGE_CLASS(vxButton), .dy = 0, .yoffs = false, .pageFont = false,
     .place = vxplace_inline, .roles = vxrole_maincode | vxrole_grey | vxrole_repaint},
    {.type = "switchbutton", .labelled = true, VXPAGE_CLASS(vxSwitchButton), .dy = -2, .yoffs = true, .pageFont = true,
     .place = vxplace_inline, .roles = vxrole_maincode | vxrole_grey | vxrole_repaint,
     
     .getValue = [](void* o, int* v) { *v = as<vxSwitchButton>(o)->isOn(); return true; },
     
     .setValue = [](void* o, int v) { as<vxSwitchButton>(o)->setOn(v != 0); return true; }},
    {.type = "checkbox", .labelled = true, VXPAGE_CLASS(vxCheckBox), .dy = -2, .yoffs = true, .pageFont = true,
     .place = vxplace_inline, .roles = vxrole_maincode | vxrole_grey | vxrole_repaint,
     // Blends with the page: the page's background as its transparent colour.
     .afterOpen =
         [](void* o, const vxGUIScript* page) {
             // The colour is set before the first paint, so the box is drawn with the page's
             // background as its transparent colour.
             as<vxCheckBox>(o)->head.transparentColor = page->bgColor;
             as<vxCheckBox>(o)->paint();
         },
     
     .getValue = [](void* o, int* v) { *v = as<vxCheckBox>(o)->isChecked(); return true; },
     
     .setValue = [](void* o, int v) { as<vxCheckBox>(o)->setChecked(v != 0); return true; }},
    {.type = "slide", VXPAGE_CLASS(vxSlide), .dy = -2, .yoffs = true, .pageFont = true,
     .place = vxplace_inline, .roles = vxrole_maincode | vxrole_grey,
     
     .getValue = [](void* o, int* v) { *v = as<vxSlide>(o)->getValue(); return true; },
     .setText = [](void* o, const char* t) { as<vxSlide>(o)->setText(t); return true; },
     .setValue = [](void* o, int v) { as<vxSlide>(o)->setValue(clampint(v, 0, 100)); return true; }},
    {.type = "lineinput", VXPAGE_CLASS(vxLineInput), .dy = -4, .yoffs = false, .pageFont = true,
     .place = vxplace_inline,
     .roles = vxrole_maincode | vxrole_changecode | vxrole_grey | vxrole_repaint, .afterOpen = nullptr,
     .getText = [](void* o, std::string* t) { *t = as<vxLineInput>(o)->getText(); return true; },
     .getValue = [](void* o, int* v) { *v = vxmarkup_number(as<vxLineInput>(o)->getText().c_str()); return true; },
     .setText = [](void* o, const char* t) { as<vxLineInput>(o)->setText(t); return true; },
     .setValue = [](void* o, int v) { as<vxLineInput>(o)->setInt(v); return true; },
     
     .clear = [](void* o) { as<vxLineInput>(o)->clear(); return true; },
     .setFocus =
         [](void* o) {
             // Focus comes first and then the whole text is selected, so typing replaces the
             // value.
             as<vxLineInput>(o)->setFocus();
             as<vxLineInput>(o)->selectAll();
             return true;
         }},
    {.type = "updowncontrol", VXPAGE_CLASS(vxUpDownControl), .dy = -4, .yoffs = false, .pageFont = true,
     .place = vxplace_inline, .roles = vxrole_maincode | vxrole_grey | vxrole_repaint,
     .afterOpen = nullptr,
     .getText = [](void* o, std::string* t) { *t = as<vxUpDownControl>(o)->getText(); return true; },
     .getValue =
         [](void* o, int* v) { *v = vxmarkup_number(as<vxUpDownControl>(o)->getText().c_str()); return true; },
     .setText = [](void* o, const char* t) { as<vxUpDownControl>(o)->setText(t); return true; },
     .setValue = [](void* o, int v) { as<vxUpDownControl>(o)->setValue(v); return true; },
     
     .setFocus =
         [](void* o) {
             // As with the line input, the control is focused with its text selected.
             as<vxUpDownControl>(o)->setFocus();
             as<vxUpDownControl>(o)->selectAll();
             return true;
         }},
    {.type = "combobox", VXPAGE_CLASS(vxComboBox), .dy = -2, .yoffs = true, .pageFont = true,
     .place = vxplace_inline, .roles = vxrole_maincode | vxrole_grey | vxrole_repaint,
     .getText = [](void* o, std::string* t) { *t = as<vxComboBox>(o)->getText(); return true; },
     .getValue = [](void* o, int* v) { *v = as<vxComboBox>(o)->getIndex(); return true; },
     .setText = [](void* o, const char* t) { as<vxComboBox>(o)->selectText(t); return true; },
     .setValue = [](void* o, int v) { as<vxComboBox>(o)->setIndex(v); return true; },
     .addLine = [](void* o, const char* t) { as<vxComboBox>(o)->addEntryText(t); return true; },
     // Emptied, the box shows no stale entry.
     .clear =
         [](void* o) {
             // The box is repainted right after its entries go, so what it shows matches the empty
             // list.
             as<vxComboBox>(o)->clearEntries();
             as<vxComboBox>(o)->paint();
             return true;
         },
     .setFocus = [](void* o) { as<vxComboBox>(o)->setFocus(); return true; }},
    {.type = "listbox", VXPAGE_CLASS(vxListBox), .dy = -2, .yoffs = false, .pageFont = true,
     .place = vxplace_block, .roles = vxrole_maincode | vxrole_changecode | vxrole_grey | vxrole_repaint,
     // Without a selection the text asked for stays as it was.
     .getText =
         [](void* o, std::string* t) {
             // selected must lie in 0..count-1. Outside that range the getter returns false, which
             // getText by name turns into an untouched caller string and a true result.
             vxListBox* l = as<vxListBox>(o);
             if (l->selected < 0 || l->selected >= l->count)
                 return false;
             *t = l->getSelectedText();
             // getSelectedText is reached only after the index check above.
             return true;
         },
     .getValue = [](void* o, int* v) { *v = as<vxListBox>(o)->getSelection(); return true; },
     .setValue = [](void* o, int v) { as<vxListBox>(o)->select(v); return true; },
     .addLine = [](void* o, const char* t) { as<vxListBox>(o)->addLineText(t); return true; },
     .clear = [](void* o) { as<vxListBox>(o)->clear(); return true; },
     .setFocus = [](void* o) { as<vxListBox>(o)->setFocus(); return true; }},
    {.type = "editor", VXPAGE_CLASS(vxEdit), .dy = -4, .yoffs = false, .pageFont = true,
     .place = vxplace_block, .roles = vxrole_changecode | vxrole_grey,
     .getText = [](void* o, std::string* t) { *t = as<vxEdit>(o)->getText(); return true; },
     .setText = [](void* o, const char* t) { as<vxEdit>(o)->setText(t); return true; },
     .clear = [](void* o) { as<vxEdit>(o)->clear(); return true; },
     .setFocus = [](void* o) { as<vxEdit>(o)->setFocus(); return true; }},
    // Its text grows: each setText appends at the end.
    {.type = "rtfeditor", VXPAGE_CLASS(vxRTFEdit), .dy = -4, .yoffs = false, .pageFont = true,
     .place = vxplace_block, .roles = vxrole_changecode | vxrole_grey,
     .getText = [](void* o, std::string* t) { *t = as<vxRTFEdit>(o)->getText(); return true; },
     .setText = [](void* o, const char* t) { as<vxRTFEdit>(o)->insertText(t); return true; },
     .clear = [](void* o) { as<vxRTFEdit>(o)->clear(); return true; },
     .setFocus = [](void* o) { as<vxRTFEdit>(o)->setFocus(); return true; }},
    // Keeps its own font; like a view it leaves the page's graphic target alone.
    {.type = "terminal", VXPAGE_CLASS(vxTerminal), .dy = -2, .yoffs = false, .pageFont = false,
     .place = vxplace_blockgap, .extra = ",nostandardview", .roles = vxrole_maincode,
     .setText = [](void* o, const char* t) { as<vxTerminal>(o)->setText(t); return true; }},
    {.type = "progressbar", VXPAGE_CLASS(vxProgressBar), .dy = -4, .yoffs = false, .pageFont = false,
     .place = vxplace_inline, .roles = 0, 
     .getValue = [](void* o, int* v) { *v = as<vxProgressBar>(o)->getValue(); return true; },
     
     .setValue = [](void* o, int v) { as<vxProgressBar>(o)->setValue(clampint(v, 0, 100)); return true; }},
    {.type = "tabbar", VXPAGE_CLASS(vxTabBar), .dy = -2, .yoffs = false, .pageFont = true,
     .place = vxplace_block, .roles = vxrole_maincode, 
     .getValue = [](void* o, int* v) { *v = as<vxTabBar>(o)->active(); return true; },
     
     .setValue = [](void* o, int v) { as<vxTabBar>(o)->select(v); return true; }},
    // A view on a page does not take over as the graphic target.
    {.type = "view", VXPAGE_CLASS(vxView), .dy = -2, .yoffs = false, .pageFont = true,
     .place = vxplace_block, .extra = ",nostandardview", .roles = vxrole_maincode},
};

}  // namespace

const vxPageClass* vxpage_class(const char* type)
{
    // This is a linear search with exact case, and the first match wins; type must not be null,
    // since strcmp reads it.
    for (const vxPageClass& c : classes)
        if (strcmp(c.type, type) == 0)
            return &c;
    return nullptr;
}

int vxmarkup_number(const char* text)
{
    // A null text gives 0.
    if (!text)
        return 0;
    // Only blanks and tabs are skipped; any other white space in front, such as a line feed,
    // leaves no number and gives 0.
    while (*text == ' ' || *text == '\t')
        text++;
    // from_chars takes no leading '+', so one is skipped here, but not before '-': "+5" reads 5,
    // while "+-5" gives 0 because from_chars then fails.
    if (*text == '+' && text[1] != '-')
        text++;
    double v = 0;
    // The general format, read without the locale, takes decimal digits, '.' and an exponent.
    // "0x10" stops after its "0" and reads 0, and text after the number is ignored, so "12ab" is
    // 12.
    std::from_chars_result r = std::from_chars(text, text + strlen(text), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small reads as 0, too large as the end of the range on its side.
        const char* e = text;
        // On out_of_range v is left untouched, so the side is found from the text: a '-' right
        // after the exponent letter means underflow. "1e-400" gives 0, "1e400" gives INT_MAX and
        // "-1e400" gives INT_MIN.
        while (e < r.ptr && *e != 'e' && *e != 'E')
            e++;
        if (e + 1 < r.ptr && e[1] == '-')
            return 0;
        return *text == '-' ? INT_MIN : INT_MAX;
    }
    // Any other failure gives 0, and so does "nan"; "inf" passes this check and is clamped below.
    if (r.ec != std::errc() || std::isnan(v))
        return 0;
    // The value is truncated toward zero before clamping: "-2.7" gives -2, while "3e9" and "inf"
    // give INT_MAX.
    v = std::trunc(v);
    // INT_MAX and INT_MIN are exact in a double, so after these bounds int(v) is in range.
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}
