#pragma once
// Everything outside a window: message boxes, beep, the common dialogs, the printer,
// simulated keys, the clock and the current folder. The Qt front end implements it for
// real; tests use ScriptedHost. Nothing else in the system reads the clock.
#include <optional>
#include <string>

#include "platform/text/datetime.h"

namespace zorv {

class Printer;

// YesNoDefaultNo: a Yes/No box whose default button (Enter) is No.
enum class MsgButtons { Ok, YesNo, OkCancel, YesNoDefaultNo };
enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgResult { Ok, Cancel, Yes, No };

struct OpenFileRequest {
    std::string title;
    std::string filter;  // "説明 (*.mdb)|*.mdb|すべてのﾌｧｲﾙ (*.*)|*.*", pairs separated by "|"
    std::string initialFolder;
    std::string initialFileName;
};

class Host {
  public:
    virtual ~Host() = default;

    // A message box; `title` empty means the program's own default title.
    virtual MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                             const std::string& title = {}, MsgIcon icon = MsgIcon::None) = 0;
    virtual void Beep() = 0;

    // The open-file dialog: the chosen path, or nothing when the user cancels.
    virtual std::optional<std::string> ShowOpen(const OpenFileRequest& request) = 0;
    // The printer-setup dialog; false when cancelled.
    virtual bool ShowPrinter() = 0;
    // The printer that reports draw on (the one chosen in the setup dialog).
    virtual Printer& printer() = 0;
    // The same printer when one is set up, else none.
    virtual Printer* printerIfSetUp() = 0;

    // The clock (Now) and the folder the program was started in.
    virtual DateTime Now() = 0;
    virtual std::string CurrentFolder() = 0;

    // The busy cursor over the program while a long task runs (a whole journal read again):
    // calls nest, the cursor going back when the outermost ends. Use BusyCursor.
    virtual void ShowBusy(bool busy) { (void)busy; }
};

// The busy cursor for the life of the object.
class BusyCursor {
  public:
    explicit BusyCursor(Host& host) : host_(host) { host_.ShowBusy(true); }
    ~BusyCursor() { host_.ShowBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    Host& host_;
};

}  // namespace zorv
