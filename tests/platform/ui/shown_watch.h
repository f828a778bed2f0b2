#pragma once
// For the tests of what a window says as it opens: how many messages the host had recorded
// each time a window came to stand shown (loaded, or brought to the front).
#include <cstddef>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"

namespace zorv::testing {

class ShownWatch : public WindowManagerObserver {
  public:
    explicit ShownWatch(const ScriptedHost& host) : host_(host) {}
    void windowLoaded(Window&) override {}
    void windowShown(Window&) override { saidBeforeShown.push_back(host_.Messages().size()); }
    void windowUnloaded(Window&) override {}
    void lastWindowClosed() override {}
    std::vector<std::size_t> saidBeforeShown;

  private:
    const ScriptedHost& host_;
};

}  // namespace zorv::testing
