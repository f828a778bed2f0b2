#pragma once
// The host of the tests: message boxes answered from a queue, every message box and beep
// recorded, a fixed clock, a settable current folder, scripted open-file and printer-setup
// answers, and a printer the test supplies.
//
// OK-only message boxes answer Ok by themselves and take nothing from the queue. A Yes/No
// or OK/Cancel box takes the next queued answer; with none queued (or one that the box
// cannot give) it throws ScriptedHostError naming the message, so the test fails clearly.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/host.h"

namespace zorv {

class ScriptedHostError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class ScriptedHost : public Host {
  public:
    struct Message {
        std::string text;
        MsgButtons buttons = MsgButtons::Ok;
        std::string title;
        MsgIcon icon = MsgIcon::None;
        MsgResult answer = MsgResult::Ok;
    };

    ScriptedHost();

    // --- Scripting ---
    void QueueAnswer(MsgResult answer) { answers_.push_back(answer); }
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }
    // The next open-file dialog returns this path; std::nullopt = the user cancels.
    void QueueOpenFile(std::optional<std::string> answer) { openAnswers_.push_back(std::move(answer)); }
    void SetPrinterSetupAnswer(bool ok) { printerSetupAnswer_ = ok; }
    void SetNow(const DateTime& now) { now_ = now; }
    void SetCurrentFolder(const std::string& folder) { currentFolder_ = folder; }
    void SetPrinter(Printer& printer) { printer_ = &printer; }

    // --- What happened ---
    const std::vector<Message>& Messages() const { return messages_; }
    // The text of the last message box; empty when none was shown.
    std::string LastMessage() const { return messages_.empty() ? std::string() : messages_.back().text; }
    int BeepCount() const { return beeps_; }
    // How often the busy cursor was shown (outermost calls), and whether it shows now.
    int BusyCount() const { return busyShown_; }
    bool Busy() const { return busyDepth_ > 0; }
    void ShowBusy(bool busy) override;
    const std::vector<OpenFileRequest>& OpenRequests() const { return openRequests_; }
    int PrinterSetupCount() const { return printerSetups_; }
    // Forgets the recorded messages and beeps (not the queues).
    void ClearRecord();

    // --- Host ---
    MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                     const std::string& title = {}, MsgIcon icon = MsgIcon::None) override;
    void Beep() override { ++beeps_; }
    std::optional<std::string> ShowOpen(const OpenFileRequest& request) override;
    bool ShowPrinter() override;
    // Throws ScriptedHostError when the test supplied no printer.
    Printer& printer() override;
    Printer* printerIfSetUp() override { return printer_; }
    DateTime Now() override { return now_; }
    std::string CurrentFolder() override { return currentFolder_; }

  private:
    std::deque<MsgResult> answers_;
    std::deque<std::optional<std::string>> openAnswers_;
    std::vector<Message> messages_;
    std::vector<OpenFileRequest> openRequests_;
    int beeps_ = 0;
    int busyShown_ = 0, busyDepth_ = 0;
    int printerSetups_ = 0;
    bool printerSetupAnswer_ = true;
    DateTime now_;
    std::string currentFolder_;
    Printer* printer_ = nullptr;
};

}  // namespace zorv
