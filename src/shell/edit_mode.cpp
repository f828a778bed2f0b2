/*
 * Keeps the program-wide edit flag across a scope, shows it on a window's button and boxes, and
 * guards entry buttons. EditModeKeeper saves the flag when built and writes it back when
 * destroyed, so nested pauses each restore the value they found.
 */
#include "shell/edit_mode.h"

#include "platform/ui/window.h"
#include "shell/shared_state.h"

namespace zorv {

EditModeKeeper::EditModeKeeper() : saved_(Shared().EditEnabled) {}
EditModeKeeper::~EditModeKeeper() {
    Shared().EditEnabled = saved_;
}

// The base constructor has already saved the flag, so the destructor restores the value from
// before the pause, not false.
EditModePause::EditModePause() {
    Shared().EditEnabled = false;
}

const char* EditButtonCaption(bool editing) {
    return editing ? "編集解除" : "編集";
}

void ShowEditMode(CommandButton& button, const EditModeBoxes& boxes, bool editing) {
    button.setCaption(EditButtonCaption(editing));
    for (Control* box : boxes.boxes) {
        // Disable greys every box whatever its kind; Lock reaches only the four kinds below and
        // leaves any other control as it is.
        if (boxes.lock == EditLock::Disable) {
            box->setEnabled(editing);
        } else if (box->Kind() == ControlKind::TextBox) {
            static_cast<TextBox*>(box)->setLocked(!editing);
        } else if (box->Kind() == ControlKind::ComboBox) {
            static_cast<ComboBox*>(box)->setLocked(!editing);
        } else if (box->Kind() == ControlKind::CheckBox) {
            static_cast<CheckBox*>(box)->setLocked(!editing);
        } else if (box->Kind() == ControlKind::OptionButton) {
            static_cast<OptionButton*>(box)->setLocked(!editing);
        }
    }
}

bool EditModeOrSay(Window& window) {
    if (Shared().EditEnabled) return true;
    window.host().Beep();
    window.host().MsgBox(kNotInEditMode);
    return false;
}

}  // namespace zorv
