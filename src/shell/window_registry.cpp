#include "shell/window_registry.h"

#include <exception>

#include "platform/db/db_error.h"

namespace zorv {

namespace {

std::map<std::string, WindowFactory>& Table() {
    static std::map<std::string, WindowFactory> table;
    return table;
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
        if (windows.LoadCount(formName) == 0)
            host.MsgBox(kWindowNotAvailable, MsgButtons::Ok, {}, MsgIcon::Information);
        return nullptr;  // not built yet, or it closed itself while loading
    } catch (const DbError& e) {
        failure = e.what();
    } catch (const std::exception& e) {
        failure = std::string("画面を開けませんでした。\n") + e.what();
    }
    if (Window* half = windows.Find(formName)) windows.Unload(*half);
    host.MsgBox(failure, MsgButtons::Ok, {}, MsgIcon::Critical);
    return nullptr;
}

}  // namespace zorv
