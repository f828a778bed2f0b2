#pragma once
// The Host of the real program: Qt message boxes and dialogs, the real clock and folder.
#include <QString>
#include <functional>

#include "platform/ui/host.h"

class QPrinter;
class QWidget;

namespace zorv::qt {

// The program's name, the title of message boxes that have none of their own.
inline constexpr const char* kProgramName = "Zorv会計";

// "desc|pattern|desc|pattern" → Qt's "desc (pattern);;desc (pattern)".
QString ToQtFilter(const std::string& filter);

class QtHost : public Host {
  public:
    QtHost();
    ~QtHost() override;

    // The printer reports draw on, and the Qt device its setup dialog configures (may be
    // null: the dialog then works on a device of the host's own).
    void setPrinter(Printer& printer, QPrinter* device = nullptr);

    MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                     const std::string& title = {}, MsgIcon icon = MsgIcon::None) override;
    void Beep() override;
    std::optional<std::string> ShowOpen(const OpenFileRequest& request) override;
    bool ShowPrinter() override;
    Printer& printer() override;
    Printer* printerIfSetUp() override { return printer_; }
    DateTime Now() override;
    std::string CurrentFolder() override;
    void ShowBusy(bool busy) override;

  private:
    QWidget* dialogParent() const;
    Printer* printer_ = nullptr;
    QPrinter* device_ = nullptr;
    QPrinter* ownDevice_ = nullptr;
};

}  // namespace zorv::qt
