#pragma once
// One Japanese era: its first day and its name, as the era table holds them.
#include <string>

#include "platform/text/datetime.h"

namespace zorv {

struct Era { Date start; std::string name; };

}  // namespace zorv
