/*
 * Records, as strings, what a list of entry boxes shows, and later compares the boxes with that
 * record. Take replaces the list of boxes, Retake refreshes the texts of the same boxes, and
 * Changed reads every box again.
 */
#include "shell/entry_snapshot.h"

#include <algorithm>

#include "platform/ui/controls.h"

namespace zorv {

namespace {

// Controls of any other kind read as the empty string, so they never count as changed.
std::string Shown(const Control& box) {
    switch (box.Kind()) {
        case ControlKind::TextBox:
            return static_cast<const TextBox&>(box).Text();
        case ControlKind::ComboBox:
            return static_cast<const ComboBox&>(box).Text();
        case ControlKind::CheckBox:
            return std::to_string(static_cast<const CheckBox&>(box).Value());
        case ControlKind::OptionButton:
            return static_cast<const OptionButton&>(box).Value() ? "1" : "0";
        default:
            return {};
    }
}

}  // namespace

void EntrySnapshot::Take(const std::vector<Control*>& boxes) {
    shown_.clear();
    for (Control* box : boxes) shown_.emplace_back(box, Shown(*box));
}

void EntrySnapshot::Retake() {
    for (auto& [box, text] : shown_) text = Shown(*box);
}

bool EntrySnapshot::Changed() const {
    return std::any_of(shown_.begin(), shown_.end(), [](const auto& entry) { return Shown(*entry.first) != entry.second; });
}

}  // namespace zorv
