#pragma once
// The look the windows share.
#include <string>

#include "platform/ui/controls.h"

namespace zorv {

// A column heading over a list or a grid: white on blue, centred, with a border.
void StyleColumnHeading(Label& label, const std::string& caption);

}  // namespace zorv
