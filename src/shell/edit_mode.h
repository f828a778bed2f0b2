#pragma once
// Edit mode as the windows with an 編集 button show it. The mode is one flag for the whole program
// (SharedState::EditEnabled): another window's button, or the load of a window that ends it,
// changes it for every open window. Each such window shows the mode that stands whenever it comes
// to the front, its button and its entry boxes alike, and an entry button pressed outside edit
// mode says why it does nothing.
#include <vector>

#include "platform/ui/controls.h"

namespace zorv {

class Window;

// What an entry button pressed outside edit mode says (after a beep).
inline constexpr const char* kNotInEditMode = "編集モードではありません\n「編集」ボタンを押してから操作してください";

// How a window keeps its entry boxes from typing outside edit mode: disabled (the journal window's
// lines) or locked, still taking the focus (the closing grid, the setup boxes); a locked check
// box or option button takes no click.
enum class EditLock { Disable, Lock };

// The boxes that take typing only in edit mode.
struct EditModeBoxes {
    std::vector<Control*> boxes;
    EditLock lock = EditLock::Lock;
    void Add(Control& box) { boxes.push_back(&box); }
    void Add(const std::vector<Control*>& more) { boxes.insert(boxes.end(), more.begin(), more.end()); }
    template <class Array>
    void AddRange(Array& array, int first, int last) {
        for (int i = first; i <= last; ++i) boxes.push_back(&array[i]);
    }
};

// Gives the shared edit mode back, at the end of a scope, the value it had at its start: for a
// routine whose fills switch it off as they go.
class EditModeKeeper {
  public:
    EditModeKeeper();
    ~EditModeKeeper();
    EditModeKeeper(const EditModeKeeper&) = delete;
    EditModeKeeper& operator=(const EditModeKeeper&) = delete;

  private:
    bool saved_;
};

// Switches the shared edit mode off while a routine fills controls by program, so that the
// handlers its changes set off do nothing, and gives it back its value at the end.
class EditModePause : public EditModeKeeper {
  public:
    EditModePause();
};

// The button's caption for `editing`: "編集解除" in edit mode, "編集" outside it.
const char* EditButtonCaption(bool editing);
// Shows `editing` on the button and the boxes.
void ShowEditMode(CommandButton& button, const EditModeBoxes& boxes, bool editing);
// Whether edit mode is on; outside it `window` beeps and says so.
bool EditModeOrSay(Window& window);

}  // namespace zorv
