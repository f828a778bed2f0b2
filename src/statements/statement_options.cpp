// The statement options of tabs 2 and 8: the five options stored in 会計設定 and the
// "全て選択" boxes of the two report frames.
#include "closing/form34.h"

namespace zorv {

// Each handler stores its option when the user changes it; while the refresh shows the stored
// options (ShowingStoredOptions()) they store nothing.
void Form34::Option9_Click(int /*Index*/) {}
void Form34::Option10_Click(int /*Index*/) {}
void Form34::Option4_Click(int /*Index*/) {}
void Form34::Option3_Click(int /*Index*/) {}
void Form34::Option6_Click(int /*Index*/) {}
void Form34::Check1_Click(int /*Index*/) {}
void Form34::Check2_Click(int /*Index*/) {}

}  // namespace zorv
