/*
 * Gives a label the shared column-heading look: caption, white on blue, centred, bordered.
 */
#include "shell/window_look.h"

namespace zorv {

void StyleColumnHeading(Label& label, const std::string& caption) {
    label.setCaption(caption);
    label.setForeColor(colors::White);
    label.setBackColor(colors::Blue);
    label.setAlignment(Alignment::Center);
    label.setBorderStyle(true);
}

}  // namespace zorv
