#pragma once
// The windows of the program by form name. Each window registers its factory once, in its own
// source file, at namespace scope:
//
//   ZORV_REGISTER_WINDOW("Form9", Form9);
//
// The program installs every registered window into its window manager at start; the menus
// open them with ShowFunctionWindow, which answers a window that is not built yet with a
// message.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/window_manager.h"

namespace zorv {

// The answer to a menu button whose window is not part of the program yet.
inline constexpr const char* kWindowNotAvailable = "この機能はまだ使用できません";

// Adds a window's factory to the program's table (a later registration of the same name
// replaces the earlier one). Returns true, so that it can initialise a static.
bool RegisterWindowFactory(const std::string& formName, WindowFactory factory);
// The program's table.
const std::map<std::string, WindowFactory>& RegisteredWindows();
// Registers every window of the table with the window manager.
void InstallRegisteredWindows(WindowManager& windows);

// Shows a function window without blocking (an open one only comes to the front). A name the
// manager does not know is answered with kWindowNotAvailable; a window whose load fails is
// closed again and its failure shown. Returns the window, or nullptr.
Window* ShowFunctionWindow(WindowManager& windows, const std::string& formName);

// Shows the function window `formName` on the period file at `path` (the file of the menu's
// chosen line, or of the window that asks). A window open on that file only comes to the front;
// one open on another file is closed and opened again on this one, after a question titled
// `title` (the window's function, No the default) when it holds typing not yet stored: answered
// No, it stays open as it is, with its typing, and comes to the front. `adopt` makes `path` the
// file the window's load opens; it runs only when the window is shown on `path`, so after a No
// the shared state names what it named before. Returns the window shown, or nullptr.
Window* ShowFunctionWindowOn(WindowManager& windows, const std::string& formName, const std::string& path,
                             const std::string& title, const std::function<void()>& adopt = {});
// That question: the window's period and the chosen one, by what their files hold.
std::string ReopenOnOtherFileQuestion(const std::string& title, const std::string& windowFile,
                                      const std::string& chosenFile);

}  // namespace zorv

#define ZORV_REGISTER_WINDOW_JOIN2(a, b) a##b
#define ZORV_REGISTER_WINDOW_JOIN(a, b) ZORV_REGISTER_WINDOW_JOIN2(a, b)
#define ZORV_REGISTER_WINDOW(formName, WindowClass)                                           \
    [[maybe_unused]] static const bool ZORV_REGISTER_WINDOW_JOIN(zorvRegistered_, __LINE__) = \
        ::zorv::RegisterWindowFactory(formName, [](::zorv::WindowContext& context) {          \
            return std::unique_ptr<::zorv::Window>(std::make_unique<WindowClass>(context));   \
        })
