#pragma once
// One era of the Japanese calendar: its first day and its name (a row of Q_年号コード).
#include <string>

#include "platform/text/datetime.h"

namespace zorv {

struct Era {
    Date start;
    std::string name;
};

}  // namespace zorv
