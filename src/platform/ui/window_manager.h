#pragma once
// Shows windows by their form name without blocking: a window that is not loaded is
// created and its Form_Load runs; one already loaded is only brought to the front. The run
// ends when the last window closes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace zorv {

using WindowFactory = std::function<std::unique_ptr<Window>(WindowContext&)>;

// The front end follows the manager: a real top-level window per loaded window.
class WindowManagerObserver {
  public:
    virtual ~WindowManagerObserver() = default;
    virtual void windowLoaded(Window& window) = 0;  // after the constructor, before Form_Load
    virtual void windowShown(Window& window) = 0;   // after Form_Load, or when brought to front
    virtual void windowUnloaded(Window& window) = 0;
    virtual void lastWindowClosed() = 0;
};

class WindowManager {
  public:
    explicit WindowManager(Host& host);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Host& host() const { return host_; }
    WindowContext& context() { return context_; }

    // Makes a window known by its form name ("Form9").
    void Register(const std::string& formName, WindowFactory factory);
    template <class W>
    void Register(const std::string& formName) {
        Register(formName, [](WindowContext& c) { return std::make_unique<W>(c); });
    }

    // Loads and shows the window, or brings it to the front when it is loaded. Returns it,
    // or nullptr for an unknown name.
    Window* Show(const std::string& formName);
    template <class W>
    W& Show(const std::string& formName) {
        return static_cast<W&>(*Show(formName));
    }

    bool IsLoaded(const std::string& formName) const;
    Window* Find(const std::string& formName) const;
    template <class W>
    W* Find(const std::string& formName) const {
        return static_cast<W*>(Find(formName));
    }
    // How many times a window of this name has been loaded so far.
    int LoadCount(const std::string& formName) const;
    // The loaded windows, the front one last.
    const std::vector<Window*>& Loaded() const { return order_; }
    Window* Front() const { return order_.empty() ? nullptr : order_.back(); }

    // Unloads the window: Form_Unload, then it leaves the list. The object itself is
    // destroyed at the next Collect (so a window may unload itself from its own handler).
    void Unload(Window& window);
    void UnloadAll();
    void Collect();

    // True from the first Show until the last window closes.
    bool Running() const { return running_; }

    void setObserver(WindowManagerObserver* observer) { observer_ = observer; }

  private:
    Host& host_;
    WindowContext context_;
    std::map<std::string, WindowFactory> factories_;
    std::map<std::string, std::unique_ptr<Window>> loaded_;
    std::vector<Window*> order_;
    std::vector<std::unique_ptr<Window>> unloaded_;
    std::map<std::string, int> loadCounts_;
    bool running_ = false;
    WindowManagerObserver* observer_ = nullptr;
};

}  // namespace zorv
