// The page's operations on its elements by name.
#include "vexa/core/platform/services.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"

#include <cstring>

int vxGUIScript::findElement(const char* name) const
{
    // Returns the first entry listed for the name, or -1 when the name has none. Unlike firstOf,
    // an entry without a class or a widget counts here too.
    const std::vector<int>* of = entriesOf(name);
    return of ? of->front() : -1;
}

void* vxGUIScript::element(const char* name) const
{
    int i = findElement(name);
    return i < 0 ? nullptr : elements[size_t(i)].widget;
}

int vxGUIScript::firstOf(const char* name, bool (*accepts)(const vxPageClass*)) const
{
    // Entries are tried in the order of the name's list. Entries without a class (value-only
    // entries) or without a widget are skipped, and so are classes that accepts turns down because
    // their operation slot is empty.
    if (const std::vector<int>* of = entriesOf(name))
        for (int i : *of) {
            const vxGUIScriptElement& e = elements[size_t(i)];
            if (e.cls && e.widget && accepts(e.cls))
                return i;
        }
    return -1;
}

namespace {

// Scans the whole table, not one name. Only in-use entries whose class has the role bit are asked,
// and index picks the header code compared: 0 for the main code, 14 for the change code. The first
// match in table order gives the name.
bool codeOf(const std::vector<vxGUIScriptElement>& elements, int code, unsigned role, int index, std::string* name)
{
    for (const vxGUIScriptElement& e : elements) {
        if (!e.inUse || !e.cls || !e.widget || !(e.cls->roles & role))
            continue;
        if (e.cls->header(e.widget)->codes[index] == code) {
            if (name)
                *name = e.name;
            return true;
        }
    }
    return false;
}

}  // namespace

bool vxGUIScript::nameOfCode(int code, std::string* name) const
{
    return codeOf(elements, code, vxrole_maincode, 0, name);
}

bool vxGUIScript::nameOfChangeCode(int code, std::string* name) const
{
    return codeOf(elements, code, vxrole_changecode, 14, name);
}

bool vxGUIScript::isElement(int code, const char* name) const
{
    std::string found;
    // A null name gives false without any search.
    return name && nameOfCode(code, &found) && found == name;
}

bool vxGUIScript::isElementChanged(int code, const char* name) const
{
    std::string found;
    return name && nameOfChangeCode(code, &found) && found == name;
}

bool vxGUIScript::getText(const char* name, std::string* text) const
{
    int i = firstOf(name, [](const vxPageClass* c) { return c->getText != nullptr; });
    if (i < 0)
        return false;
    const vxGUIScriptElement& e = elements[size_t(i)];
    std::string t;
    // A class getter may fail, as a list box without a selection does. The text then stays as the
    // caller had it, but the element was found, so the result is still true.
    if (e.cls->getText(e.widget, &t))
        *text = std::move(t);
    return true;
}

std::string vxGUIScript::getText(const char* name) const
{
    std::string t;
    getText(name, &t);
    return t;
}

int vxGUIScript::getValue(const char* name) const
{
    // Goes through firstValue instead of firstOf, so an entry without a class answers with its
    // savedValue. An entry with a class but no widget gives 0.
    auto it = name ? names.find(name) : names.end();
    if (it == names.end() || it->second.firstValue < 0)
        return 0;
    const vxGUIScriptElement& e = elements[size_t(it->second.firstValue)];
    if (!e.cls)
        return e.savedValue;
    int v = 0;
    if (e.widget)
        e.cls->getValue(e.widget, &v);
    return v;
}

bool vxGUIScript::setText(const char* name, const char* text)
{
    int i = firstOf(name, [](const vxPageClass* c) { return c->setText != nullptr; });
    if (i < 0)
        return false;
    elements[size_t(i)].cls->setText(elements[size_t(i)].widget, text ? text : "");
    return true;
}

int vxGUIScript::setValue(const char* name, int value)
{
    int i = firstOf(name, [](const vxPageClass* c) { return c->setValue != nullptr; });
    if (i < 0)
        return 0;
    elements[size_t(i)].cls->setValue(elements[size_t(i)].widget, value);
    // Returns 1 when an element took the value, and 0 when no element of the name has a setValue
    // slot.
    return 1;
}

bool vxGUIScript::addLine(const char* name, const char* text)
{
    int i = firstOf(name, [](const vxPageClass* c) { return c->addLine != nullptr; });
    if (i < 0)
        return false;
    // The line passes through vxmarkup_format before the widget sees it; a null text adds an empty
    // line.
    std::string line = vxmarkup_format(text ? text : "");
    elements[size_t(i)].cls->addLine(elements[size_t(i)].widget, line.c_str());
    return true;
}

bool vxGUIScript::clear(const char* name)
{
    int i = firstOf(name, [](const vxPageClass* c) { return c->clear != nullptr; });
    if (i < 0)
        return false;
    elements[size_t(i)].cls->clear(elements[size_t(i)].widget);
    return true;
}

bool vxGUIScript::setFocus(const char* name)
{
    int i = firstOf(name, [](const vxPageClass* c) { return c->setFocus != nullptr; });
    if (i < 0)
        return false;
    elements[size_t(i)].cls->setFocus(elements[size_t(i)].widget);
    return true;
}

namespace {

// Every element of the name whose class has the role.
template <class F> void every(vxGUIScript* p, const char* name, unsigned role, F f)
{
    const std::vector<int>* of = p->entriesOf(name);
    if (!of)
        return;
    // The list is copied and each index is checked against the table before use, so the walk does
    // not depend on the name's list staying unchanged while the callbacks run.
    std::vector<int> list = *of;
    for (int i : list) {
        if (size_t(i) >= p->elements.size())
            break;
        vxGUIScriptElement& e = p->elements[size_t(i)];
        if (e.inUse && e.cls && e.widget && (e.cls->roles & role))
            f(e);
    }
}

}  // namespace

void vxGUIScript::grey(const char* name)
{
    every(this, name, vxrole_grey, [](vxGUIScriptElement& e) { vxelem_grey(e.cls->header(e.widget)); });
}

void vxGUIScript::ungrey(const char* name)
{
    every(this, name, vxrole_grey, [](vxGUIScriptElement& e) { vxelem_ungrey(e.cls->header(e.widget)); });
}

void vxGUIScript::repaint(const char* name)
{
    every(this, name, vxrole_repaint, [](vxGUIScriptElement& e) { vxelem_paint(e.cls->header(e.widget)); });
}

void vxGUIScript::pressButton(const char* name)
{
    // ~0u lets through any class that has at least one role. Only entries whose typeName is
    // "button" are pressed, although the link class is built on vxButton too.
    every(this, name, ~0u, [](vxGUIScriptElement& e) {
        if (e.typeName == "button")
            e.cls->press(e.widget, true);
    });
}

void vxGUIScript::releaseButton(const char* name)
{
    every(this, name, ~0u, [](vxGUIScriptElement& e) {
        if (e.typeName == "button")
            e.cls->press(e.widget, false);
    });
}

int vxGUIScript::openLink(const char* name)
{
    // Only link-class elements qualify. The stored target is resolved first, and the kind passed
    // with the xdg-open command is "document" or "url", as the resolver decided. The result is 1
    // only when the command was started.
    int i = firstOf(name, [](const vxPageClass* c) { return strcmp(c->type, "link") == 0; });
    if (i < 0)
        return 0;
    std::string resolved;
    bool document = false;
    if (!vxmarkup_linktarget(elements[size_t(i)].target.c_str(), &resolved, &document))
        return 0;
    return vxplat_start_detached(document ? "document" : "url", {"xdg-open", resolved}) ? 1 : 0;
}
