#pragma once
// What a group of entry boxes showed when they last showed what the period file holds: filled
// from it (a recalled voucher, a picked row), emptied for a new entry, or just stored. A box that
// shows something else since holds the user's typing, which closing the window would lose.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/control.h"

namespace zorv {

class EntrySnapshot {
  public:
    // Notes what `boxes` show now (text and combo boxes their text, check boxes and option
    // buttons their value); only these boxes count until the next Take.
    void Take(const std::vector<Control*>& boxes);
    // Notes again what the boxes of the last Take show now.
    void Retake();
    // Whether a box of the last Take shows other than it showed then; false before any Take.
    bool Changed() const;

  private:
    std::vector<std::pair<Control*, std::string>> shown_;
};

}  // namespace zorv
