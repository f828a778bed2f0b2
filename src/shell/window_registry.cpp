/*
 * A program-wide table maps form names to window factories; the registration macro fills it from
 * static initialisers, and InstallRegisteredWindows copies it into a WindowManager.
 * ShowFunctionWindow shows a window and turns load failures into messages, unloading a half-loaded
 * window. ShowFunctionWindowOn first closes a window open on another period file, asking before it
 * discards unstored typing.
 */
#include "shell/window_registry.h"

#include <exception>
#include <filesystem>

#include "platform/db/db_error.h"
#include "shell/period_db.h"

namespace zorv {

namespace {

std::map<std::string, WindowFactory>& Table() {
    // A function-local static is built on first use, so registrations from other files' static
    // initialisers find it whatever their order.
    static std::map<std::string, WindowFactory> table;
    return table;
}

// Whether two paths name one file (the same text, or the same file reached another way).
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    // The error_code overload returns false rather than throwing when a path is missing or cannot
    // be checked.
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

bool RegisterWindowFactory(const std::string& formName, WindowFactory factory) {
    Table()[formName] = std::move(factory);
    return true;
}

const std::map<std::string, WindowFactory>& RegisteredWindows() {
    return Table();
}

void InstallRegisteredWindows(WindowManager& windows) {
    for (const auto& [name, factory] : Table()) windows.Register(name, factory);
}

Window* ShowFunctionWindow(WindowManager& windows, const std::string& formName) {
    Host& host = windows.host();
    std::string failure;
    try {
        if (Window* window = windows.Show(formName)) return window;
        // A window loaded before but not shown closed itself during its load, and gets no message.
        if (windows.LoadCount(formName) == 0)
            host.MsgBox(kWindowNotAvailable, MsgButtons::Ok, {}, MsgIcon::Information);
        return nullptr;  // not built yet, or it closed itself while loading
    } catch (const DbError& e) {
        // A database error's text is shown as it is; other failures get a lead line.
        failure = e.what();
    } catch (const std::exception& e) {
        failure = std::string("画面を開けませんでした。\n") + e.what();
    }
    // A half-built window is unloaded before the message.
    if (Window* half = windows.Find(formName)) windows.Unload(*half);
    host.MsgBox(failure, MsgButtons::Ok, {}, MsgIcon::Critical);
    return nullptr;
}

std::string ReopenOnOtherFileQuestion(const std::string& title, const std::string& windowFile,
                                      const std::string& chosenFile) {
    std::string open = PeriodFileText(windowFile), chosen = PeriodFileText(chosenFile);
    if (open == chosen) {
        // Two files of one period (a copy): their names tell them apart.
        open += "（" + std::filesystem::path(windowFile).filename().string() + "）";
        chosen += "（" + std::filesystem::path(chosenFile).filename().string() + "）";
    }
    return open + "の" + title + "に、まだ保存されていない入力があります。\n保存せずに閉じて、" + chosen +
           "で開き直します　よろしいですか？";
}

Window* ShowFunctionWindowOn(WindowManager& windows, const std::string& formName, const std::string& path,
                             const std::string& title, const std::function<void()>& adopt) {
    // A window with no working file, or on the same file, is left open and only shown below.
    if (Window* open = windows.Find(formName); open && !open->WorkingFile().empty() && !SameFile(open->WorkingFile(), path)) {
        if (open->HoldsUnstoredTyping()) {
            // Asked over the window, its typing in view; No leaves it there.
            const std::string windowFile = open->WorkingFile();
            // Shown first so that the question stands over it; a failed show returns nullptr.
            open = windows.Show(formName);
            if (!open) return nullptr;
            // Any answer but Yes keeps the window and its typing, and `adopt` does not run.
            if (windows.host().MsgBox(ReopenOnOtherFileQuestion(title, windowFile, path), MsgButtons::YesNoDefaultNo,
                                      title) != MsgResult::Yes)
                return open;
        }
        windows.Unload(*open);
    }
    // Adopted before the show, so that the window's load opens `path`.
    if (adopt) adopt();
    return ShowFunctionWindow(windows, formName);
}

}  // namespace zorv
