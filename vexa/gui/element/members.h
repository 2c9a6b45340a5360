// Which block members each element class has. Every class has exactly the members of
// its row, each with the block's signature, and none of the others; one line in the
// class's header checks it at compile time:
//
//   static_assert(vxelem_has_members<vxButton, vxrow_button>);
//   static_assert(vxelem_has_members<vxView, vxrow_view, vxm_focusin | vxm_focusout>);
//
// The optional third argument names members that the class has as operations of its own
// (a view's focusIn and focusOut are its own, not the block's): they are neither required
// nor refused.
#pragma once

#include "vexa/core/app/codes.h"

#include <concepts>
#include <cstdint>

// One bit per block member; pairs that come together share a bit.
constexpr uint32_t vxm_resetelement = 1u << 0;
// attach and detach share one bit. has_attach needs both with the block's signatures, but naming
// either one alone sets the bit in named_bits, so a class outside the row that declares only
// detach is still refused.
constexpr uint32_t vxm_attach = 1u << 1;           // attach, detach
constexpr uint32_t vxm_relayout = 1u << 2;
constexpr uint32_t vxm_invalidate = 1u << 3;
constexpr uint32_t vxm_invalidaterect = 1u << 4;
constexpr uint32_t vxm_fire = 1u << 5;
constexpr uint32_t vxm_redraw = 1u << 6;           // requestRedraw, deferredRedraw
// enable takes a bool and disable takes nothing. Both must return exactly void for the bit to
// count as present.
constexpr uint32_t vxm_disable = 1u << 7;          // disable, enable
constexpr uint32_t vxm_requestfocus = 1u << 8;
constexpr uint32_t vxm_grey = 1u << 9;             // grey, ungrey
constexpr uint32_t vxm_scrollintoview = 1u << 10;
constexpr uint32_t vxm_rightedge = 1u << 11;
constexpr uint32_t vxm_bottomedge = 1u << 12;
constexpr uint32_t vxm_capture = 1u << 13;         // captureMouse, releaseMouse
constexpr uint32_t vxm_eventcallback = 1u << 14;
constexpr uint32_t vxm_focusout = 1u << 15;
constexpr uint32_t vxm_focusin = 1u << 16;
constexpr uint32_t vxm_setfontid = 1u << 17;
// All 18 member bits set, 0 through 17, which is (1u << 18) - 1 = 0x3FFFF.
constexpr uint32_t vxm_all = (1u << 18) - 1;

// ---- the rows --------------------------------------------------------------------------

constexpr uint32_t vxm_common = vxm_resetelement | vxm_attach | vxm_eventcallback;

// The button row has 13 bits: the three common ones plus ten more. A button class must have all 13
// and may declare no other block member.
constexpr uint32_t vxrow_button = vxm_common | vxm_relayout | vxm_invalidate | vxm_fire | vxm_disable |
                                  vxm_requestfocus | vxm_grey | vxm_scrollintoview | vxm_rightedge | vxm_focusout |
                                  vxm_focusin;
// A check box keeps exactly the button's row, so the same members are required and the same are
// refused.
constexpr uint32_t vxrow_checkbox = vxrow_button;
constexpr uint32_t vxrow_combobox = vxm_common | vxm_relayout | vxm_invalidate | vxm_fire | vxm_disable |
                                    vxm_requestfocus | vxm_grey | vxm_rightedge | vxm_focusout;
constexpr uint32_t vxrow_edit = vxm_common | vxm_invalidate | vxm_invalidaterect | vxm_fire | vxm_redraw |
                                vxm_disable | vxm_requestfocus | vxm_grey | vxm_scrollintoview | vxm_bottomedge |
                                vxm_capture;
constexpr uint32_t vxrow_lineinput = vxm_common | vxm_relayout | vxm_invalidate | vxm_invalidaterect | vxm_fire |
                                     vxm_disable | vxm_requestfocus | vxm_grey | vxm_scrollintoview | vxm_rightedge;
constexpr uint32_t vxrow_listbox = vxm_common | vxm_invalidate | vxm_fire | vxm_redraw | vxm_disable |
                                   vxm_requestfocus | vxm_grey | vxm_scrollintoview | vxm_bottomedge | vxm_focusout |
                                   vxm_focusin;
// The progress bar row has no fire, so a progress bar class that declares fire in any form fails
// vxelem_extra.
constexpr uint32_t vxrow_progressbar = vxm_common | vxm_relayout | vxm_invalidate | vxm_disable | vxm_rightedge;
constexpr uint32_t vxrow_rtfedit = vxm_common | vxm_fire | vxm_requestfocus | vxm_grey | vxm_bottomedge;
// Beyond the common three, a scroll bar needs only invalidateRect and the
// captureMouse/releaseMouse pair.
constexpr uint32_t vxrow_scrollbar = vxm_common | vxm_invalidaterect | vxm_capture;
constexpr uint32_t vxrow_slide = vxm_common | vxm_relayout | vxm_invalidate | vxm_fire | vxm_disable |
                                 vxm_requestfocus | vxm_grey | vxm_scrollintoview | vxm_rightedge | vxm_capture |
                                 vxm_focusout | vxm_focusin;
constexpr uint32_t vxrow_switchbutton = vxm_common | vxm_relayout | vxm_invalidate | vxm_fire | vxm_disable |
                                        vxm_grey | vxm_rightedge;
constexpr uint32_t vxrow_tabbar = vxm_common | vxm_invalidate | vxm_fire | vxm_disable | vxm_scrollintoview |
                                  vxm_bottomedge | vxm_focusout | vxm_focusin;
constexpr uint32_t vxrow_terminal = vxm_common | vxm_relayout | vxm_invalidate | vxm_invalidaterect | vxm_fire |
                                    vxm_redraw | vxm_requestfocus | vxm_scrollintoview | vxm_bottomedge |
                                    vxm_focusout | vxm_focusin | vxm_setfontid;
constexpr uint32_t vxrow_updowncontrol = vxm_common | vxm_relayout | vxm_invalidate | vxm_invalidaterect | vxm_fire |
                                         vxm_disable | vxm_requestfocus | vxm_grey | vxm_scrollintoview |
                                         vxm_rightedge;
// The view row leaves out focusIn and focusOut. The header's example passes them as Own, which
// only matters to vxelem_extra, where it stops the view's own versions from being refused.
constexpr uint32_t vxrow_view = vxm_common | vxm_invalidate | vxm_invalidaterect | vxm_fire | vxm_redraw |
                                vxm_requestfocus | vxm_bottomedge | vxm_capture | vxm_setfontid;
// The window row is not built on vxm_common. It lacks vxm_attach, so a window class that declares
// attach or detach is refused.
constexpr uint32_t vxrow_window = vxm_resetelement | vxm_fire | vxm_eventcallback;

// ---- presence of each member -------------------------------------------------------------
// "has": callable with the block's signature and result. "names": the class has a member
// of that name in any form (so a member outside the row is refused even with another
// signature).

namespace vxelem_detail {

// Turns a concept's truth into its bit or 0, so that has_bits and named_bits can be OR-ed together
// from concept results at compile time.
constexpr uint32_t when(bool present, uint32_t bit)
{
    return present ? bit : 0u;
}

// Every member has this pair. names_ is true when &T::member is well-formed, which fails for an
// overloaded or template member because its address is ambiguous. The || has_ fallback still
// catches such a member when it is callable the block's way.
template <class T> concept has_resetelement = requires(T& t) { { t.resetElement() } -> std::same_as<void>; };
template <class T> concept names_resetelement = requires { &T::resetElement; } || has_resetelement<T>;

// The has_ concepts test a call, not an exact declaration. Parameters that bools convert to, or
// default arguments, still pass, but the result must be exactly void because of same_as.
template <class T> concept has_attach = requires(T& t, bool b) {
    { t.attach(b, b, b, b, b) } -> std::same_as<void>;
    { t.detach() } -> std::same_as<void>;
};
template <class T> concept names_attach = requires { &T::attach; } || requires { &T::detach; } || has_attach<T>;

template <class T> concept has_relayout = requires(T& t) { { t.relayout() } -> std::same_as<void>; };
template <class T> concept names_relayout = requires { &T::relayout; } || has_relayout<T>;

template <class T> concept has_invalidate = requires(T& t) { { t.invalidate() } -> std::same_as<void>; };
template <class T> concept names_invalidate = requires { &T::invalidate; } || has_invalidate<T>;

template <class T> concept has_invalidaterect = requires(T& t, int i) {
    { t.invalidateRect(i, i, i, i) } -> std::same_as<void>;
};
template <class T> concept names_invalidaterect = requires { &T::invalidateRect; } || has_invalidaterect<T>;

// fire must return exactly bool. A fire returning int satisfies names_fire but not has_fire, so it
// shows in vxelem_missing when the row has fire and in vxelem_extra when it does not.
template <class T> concept has_fire = requires(T& t, int code, intptr_t a) {
    { t.fire(code, a, a, a) } -> std::same_as<bool>;
};
template <class T> concept names_fire = requires { &T::fire; } || has_fire<T>;

template <class T> concept has_redraw = requires(T& t) {
    { t.requestRedraw() } -> std::same_as<void>;
    { t.deferredRedraw() } -> std::same_as<void>;
};
template <class T> concept names_redraw =
    requires { &T::requestRedraw; } || requires { &T::deferredRedraw; } || has_redraw<T>;

template <class T> concept has_disable = requires(T& t, bool b) {
    { t.disable() } -> std::same_as<void>;
    { t.enable(b) } -> std::same_as<void>;
};
template <class T> concept names_disable = requires { &T::disable; } || requires { &T::enable; } || has_disable<T>;

// requestFocus, grey, ungrey and focusIn are the members that must return bool. rightEdge and
// bottomEdge return int. The others return void.
template <class T> concept has_requestfocus = requires(T& t) { { t.requestFocus() } -> std::same_as<bool>; };
template <class T> concept names_requestfocus = requires { &T::requestFocus; } || has_requestfocus<T>;

template <class T> concept has_grey = requires(T& t) {
    { t.grey() } -> std::same_as<bool>;
    { t.ungrey() } -> std::same_as<bool>;
};
template <class T> concept names_grey = requires { &T::grey; } || requires { &T::ungrey; } || has_grey<T>;

template <class T> concept has_scrollintoview = requires(T& t) { { t.scrollIntoView() } -> std::same_as<void>; };
template <class T> concept names_scrollintoview = requires { &T::scrollIntoView; } || has_scrollintoview<T>;

template <class T> concept has_rightedge = requires(T& t) { { t.rightEdge() } -> std::same_as<int>; };
template <class T> concept names_rightedge = requires { &T::rightEdge; } || has_rightedge<T>;

template <class T> concept has_bottomedge = requires(T& t) { { t.bottomEdge() } -> std::same_as<int>; };
template <class T> concept names_bottomedge = requires { &T::bottomEdge; } || has_bottomedge<T>;

template <class T> concept has_capture = requires(T& t) {
    { t.captureMouse() } -> std::same_as<void>;
    { t.releaseMouse() } -> std::same_as<void>;
};
template <class T> concept names_capture =
    requires { &T::captureMouse; } || requires { &T::releaseMouse; } || has_capture<T>;

// The callback is tested as a static member: T::eventCallback must convert to vxElementCallback. A
// non-static member function fails here, but names_eventcallback still sees it through
// &T::eventCallback.
template <class T> concept has_eventcallback = requires {
    { T::eventCallback } -> std::convertible_to<vxElementCallback>;
};
template <class T> concept names_eventcallback = requires { &T::eventCallback; } || has_eventcallback<T>;

template <class T> concept has_focusout = requires(T& t) { { t.focusOut() } -> std::same_as<void>; };
template <class T> concept names_focusout = requires { &T::focusOut; } || has_focusout<T>;

template <class T> concept has_focusin = requires(T& t) { { t.focusIn() } -> std::same_as<bool>; };
template <class T> concept names_focusin = requires { &T::focusIn; } || has_focusin<T>;

template <class T> concept has_setfontid = requires(T& t, int i) { { t.setFontId(i) } -> std::same_as<void>; };
template <class T> concept names_setfontid = requires { &T::setFontId; } || has_setfontid<T>;

// Holds one bit for each block member that T has with the block's signature and result.
template <class T>
constexpr uint32_t has_bits = when(has_resetelement<T>, vxm_resetelement) | when(has_attach<T>, vxm_attach) |
                              when(has_relayout<T>, vxm_relayout) | when(has_invalidate<T>, vxm_invalidate) |
                              when(has_invalidaterect<T>, vxm_invalidaterect) | when(has_fire<T>, vxm_fire) |
                              when(has_redraw<T>, vxm_redraw) | when(has_disable<T>, vxm_disable) |
                              when(has_requestfocus<T>, vxm_requestfocus) | when(has_grey<T>, vxm_grey) |
                              when(has_scrollintoview<T>, vxm_scrollintoview) |
                              when(has_rightedge<T>, vxm_rightedge) | when(has_bottomedge<T>, vxm_bottomedge) |
                              when(has_capture<T>, vxm_capture) | when(has_eventcallback<T>, vxm_eventcallback) |
                              when(has_focusout<T>, vxm_focusout) | when(has_focusin<T>, vxm_focusin) |
                              when(has_setfontid<T>, vxm_setfontid);

// Holds every bit of has_bits and more, because each names_ concept ORs in its has_ concept. A bit
// is set when T declares the name in any form.
template <class T>
constexpr uint32_t named_bits =
    when(names_resetelement<T>, vxm_resetelement) | when(names_attach<T>, vxm_attach) |
    when(names_relayout<T>, vxm_relayout) | when(names_invalidate<T>, vxm_invalidate) |
    when(names_invalidaterect<T>, vxm_invalidaterect) | when(names_fire<T>, vxm_fire) |
    when(names_redraw<T>, vxm_redraw) | when(names_disable<T>, vxm_disable) |
    when(names_requestfocus<T>, vxm_requestfocus) | when(names_grey<T>, vxm_grey) |
    when(names_scrollintoview<T>, vxm_scrollintoview) | when(names_rightedge<T>, vxm_rightedge) |
    when(names_bottomedge<T>, vxm_bottomedge) | when(names_capture<T>, vxm_capture) |
    when(names_eventcallback<T>, vxm_eventcallback) | when(names_focusout<T>, vxm_focusout) |
    when(names_focusin<T>, vxm_focusin) | when(names_setfontid<T>, vxm_setfontid);

} // namespace vxelem_detail

// The block members of the row that T lacks (or has with another signature), and the
// members outside the row that it has: both 0 for a class that keeps to its row. A
// failing static_assert can print them: static_assert(vxelem_missing<T, row> == 0).
template <class T, uint32_t Row, uint32_t Own = 0>
constexpr uint32_t vxelem_missing = Row & ~Own & ~vxelem_detail::has_bits<T>;
// Holds the named members outside Row and Own. Example: a switch-button class that declares
// requestFocus gets vxm_requestfocus (bit 8, value 256) in named_bits. vxrow_switchbutton lacks
// that bit, so the result is 256.
template <class T, uint32_t Row, uint32_t Own = 0>
constexpr uint32_t vxelem_extra = vxelem_detail::named_bits<T> & ~Row & ~Own;

// True only when both masks are 0. Example: for vxButton, vxelem_missing is vxrow_button minus
// has_bits, and vxelem_extra is named_bits minus vxrow_button. Any member absent, mistyped or
// added beyond the row leaves a nonzero bit.
template <class T, uint32_t Row, uint32_t Own = 0>
concept vxelem_has_members = vxelem_missing<T, Row, Own> == 0 && vxelem_extra<T, Row, Own> == 0;
