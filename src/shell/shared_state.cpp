/*
 * Shared returns one function-local static, built on its first call.
 */
#include "shell/shared_state.h"

namespace zorv {

SharedState& Shared() {
    static SharedState state;
    return state;
}

}  // namespace zorv
