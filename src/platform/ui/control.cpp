/*
 * Implements the base control's bookkeeping. Construction registers the control with its window
 * and destruction unregisters it. Property setters store a value and notify the observer only when
 * it differs. Visibility and enablement are judged by walking out through the chain of containers.
 * User clicks pass those checks and a focus move through the window before the handler runs
 * through the window's Dispatch.
 */
#include "platform/ui/control.h"

#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace zorv {

Control::Control(Window& window, ControlKind kind, std::string name, int index)
    : window_(window), kind_(kind), name_(std::move(name)), index_(index) {
    // Registering in the constructor and unregistering in the destructor keeps this pointer in the
    // window's control list for exactly the control's lifetime.
    window_.registerControl(this);
}

Control::~Control() {
    window_.unregisterControl(this);
}

std::string Control::QualifiedName() const {
    if (index_ < 0) return name_;
    return name_ + "(" + std::to_string(index_) + ")";
}

void Control::SetContainer(Control& container, int tabPage) {
    container_ = &container;
    // The page is kept only when the container is a tab control. For a frame it stays -1, so
    // EffectivelyVisible never compares it with a tab. Visible is reported because the new
    // container can hide or show the control.
    containerPage_ = container.Kind() == ControlKind::TabControl ? tabPage : -1;
    changed(ControlProperty::Visible);
}

void Control::Move(int left, int top, int width, int height) {
    setProperty(geometry_, Geometry{left, top, width, height}, ControlProperty::Geometry);
}

void Control::setEnabled(bool enabled) {
    setProperty(enabled_, enabled, ControlProperty::Enabled);
}

void Control::setVisible(bool visible) {
    setProperty(visible_, visible, ControlProperty::Visible);
}

void Control::setFont(const Font& font) {
    setProperty(font_, font, ControlProperty::Font);
}

void Control::setForeColor(Color c) {
    setProperty(foreColor_, c, ControlProperty::Colors);
}

void Control::setBackColor(Color c) {
    setProperty(backColor_, c, ControlProperty::Colors);
}

void Control::setTabIndex(int tabIndex) {
    // Unlike the other setters, this one sends no observer notice.
    tabIndex_ = tabIndex;
}

void Control::SetFocus() {
    // CanFocus checks kind, enablement and visibility with all containers; a refused request
    // leaves the focus where it was.
    if (!CanFocus()) return;
    window_.requestFocus(this);
}

bool Control::HasFocus() const {
    return window_.ActiveControl() == this;
}

bool Control::Focusable() const {
    switch (kind_) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
        case ControlKind::ListBox:
        case ControlKind::CommandButton:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::TabControl:
            return true;
        default:
            return false;
    }
}

bool Control::EffectivelyVisible() const {
    // Walks from this control out through each container. A text box on page 1 of a tab control
    // showing page 0 is hidden even when every visible_ flag is true.
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_) return false;
        if (c->container_ && c->container_->kind_ == ControlKind::TabControl &&
            static_cast<const TabControl*>(c->container_)->Tab() != c->containerPage_)
            return false;
    }
    return true;
}

bool Control::EffectivelyEnabled() const {
    // One disabled container anywhere up the chain disables everything inside it.
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

bool Control::CanFocus() const {
    return Focusable() && EffectivelyEnabled() && EffectivelyVisible();
}

void Control::UserClick() {
    if (!EffectivelyEnabled() || !EffectivelyVisible()) return;
    if (Focusable()) {
        // UserFocus may run the old control's LostFocus handler, which can move the focus
        // somewhere else, so the focus is checked again afterwards.
        window_.UserFocus(*this);
        if (!HasFocus()) return;  // the focus move was refused: the click is not delivered
    }
    fire(click);
}

void Control::UserDblClick() {
    // Unlike UserClick, a double click moves no focus.
    if (!EffectivelyEnabled() || !EffectivelyVisible()) return;
    fire(dblClick);
}

void Control::changed(ControlProperty property) {
    if (observer_) observer_->controlChanged(*this, property);
}

void Control::fire(const std::function<void()>& handler) {
    if (!handler) return;
    std::function<void()> h = handler;  // the handler may rewire the control
    // Dispatch gets the local copy, so the function object stays alive while it runs even if the
    // handler reassigns this slot.
    window_.Dispatch(h);
}

}  // namespace zorv
