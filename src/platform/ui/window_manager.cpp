/*
 * Owns every loaded window under its form name in loaded_ and keeps their front-to-back order in
 * order_. Unloaded windows are parked in unloaded_ until Collect destroys them, so a window that
 * unloads itself from a handler is still alive when that handler returns. Show creates a window
 * from its registered factory and runs Form_Load with loading_ set, then the held messages and
 * Form_Shown, then activation. After each step it checks that the window was not unloaded
 * meanwhile.
 */
#include "platform/ui/window_manager.h"

#include <algorithm>

namespace zorv {

WindowManager::WindowManager(Host& host) : host_(host), context_{host, *this} {}

WindowManager::~WindowManager() {
    observer_ = nullptr;
    order_.clear();
    loaded_.clear();
    unloaded_.clear();
}

void WindowManager::Register(const std::string& formName, WindowFactory factory) {
    // Registering a name again replaces its factory; windows already loaded are unaffected.
    factories_[formName] = std::move(factory);
}

Window* WindowManager::Show(const std::string& formName) {
    if (Window* open = Find(formName)) {
        // Already loaded: only to the front, no second load.
        std::erase(order_, open);
        order_.push_back(open);
        if (observer_) observer_->windowShown(*open);
        // Find is checked again after each callback, since the observer or Form_Activate may have
        // unloaded the window.
        if (Find(formName) == open) open->UserActivate();
        return Find(formName) == open ? open : nullptr;
    }
    auto factory = factories_.find(formName);
    if (factory == factories_.end()) return nullptr;
    std::unique_ptr<Window> created = factory->second(context_);
    Window* window = created.get();
    // The window is listed before Form_Load, so Find, Front and Unload already see it during the
    // load.
    loaded_[formName] = std::move(created);
    order_.push_back(window);
    ++loadCounts_[formName];
    running_ = true;
    if (observer_) observer_->windowLoaded(*window);
    window->loading_ = true;
    struct Loading {
        bool& flag;
        ~Loading() { flag = false; }
    } loading{window->loading_};
    window->Dispatch([window] { window->Form_Load(); });
    if (Find(formName) != window) return nullptr;  // it unloaded itself while loading
    if (observer_) observer_->windowShown(*window);
    window->Dispatch([window] {
        window->SayHeldMessages();
        window->Form_Shown();
    });
    if (Find(formName) == window) window->UserActivate();
    return Find(formName) == window ? window : nullptr;
}

bool WindowManager::IsLoaded(const std::string& formName) const {
    return Find(formName) != nullptr;
}

Window* WindowManager::Find(const std::string& formName) const {
    auto it = loaded_.find(formName);
    return it == loaded_.end() ? nullptr : it->second.get();
}

int WindowManager::LoadCount(const std::string& formName) const {
    auto it = loadCounts_.find(formName);
    return it == loadCounts_.end() ? 0 : it->second;
}

void WindowManager::Unload(Window& window) {
    auto it = loaded_.find(window.FormName());
    // A stale reference, or a second Unload of the same window, does nothing.
    if (it == loaded_.end() || it->second.get() != &window) return;
    std::unique_ptr<Window> owned = std::move(it->second);
    loaded_.erase(it);
    std::erase(order_, &window);
    // Form_Unload runs after the window has left both lists, so Find no longer returns it from
    // inside the handler.
    window.Dispatch([&window] { window.Form_Unload(); });
    if (observer_) observer_->windowUnloaded(window);
    unloaded_.push_back(std::move(owned));
    // running_ makes lastWindowClosed fire once per run, and only after some window has been
    // shown.
    if (order_.empty() && running_) {
        running_ = false;
        if (observer_) observer_->lastWindowClosed();
    }
}

void WindowManager::UnloadAll() {
    while (!order_.empty()) Unload(*order_.back());
}

void WindowManager::Collect() {
    unloaded_.clear();
}

}  // namespace zorv
