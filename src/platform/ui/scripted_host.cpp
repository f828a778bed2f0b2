/*
 * Stands in for the real host in tests by answering each dialog from queues the test fills and
 * recording what the program asked. MsgBox takes no answer for an OK-only box, but any other box
 * pops the front queued answer and checks it with Fits. A missing or unfit answer throws
 * ScriptedHostError naming the box. ShowBusy keeps a nesting depth so only outermost shows are
 * counted.
 */
#include "platform/ui/scripted_host.h"

namespace zorv {

namespace {

const char* ButtonsName(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok:
            return "OK";
        case MsgButtons::YesNo:
            return "Yes/No";
        case MsgButtons::YesNoDefaultNo:
            return "Yes/No (No default)";
        case MsgButtons::OkCancel:
            return "OK/Cancel";
    }
    return "?";
}

// YesNoDefaultNo accepts both Yes and No, since the default button only decides what Enter gives.
bool Fits(MsgButtons buttons, MsgResult answer) {
    switch (buttons) {
        case MsgButtons::Ok:
            return answer == MsgResult::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoDefaultNo:
            return answer == MsgResult::Yes || answer == MsgResult::No;
        case MsgButtons::OkCancel:
            return answer == MsgResult::Ok || answer == MsgResult::Cancel;
    }
    return false;
}

}  // namespace

ScriptedHost::ScriptedHost() : now_{Date{2024, 4, 1}, 10, 0, 0}, currentFolder_("/") {}

MsgResult ScriptedHost::MsgBox(const std::string& text, MsgButtons buttons, const std::string& title,
                               MsgIcon icon) {
    MsgResult answer = MsgResult::Ok;
    if (buttons != MsgButtons::Ok) {
        if (answers_.empty())
            throw ScriptedHostError(std::string("no answer queued for the ") + ButtonsName(buttons) +
                                    " message box \"" + text + "\"");
        // The answer leaves the queue before it is checked, so an unfit answer is used up even
        // though the call throws.
        answer = answers_.front();
        answers_.pop_front();
        if (!Fits(buttons, answer))
            throw ScriptedHostError(std::string("the queued answer does not fit the ") +
                                    ButtonsName(buttons) + " message box \"" + text + "\"");
    }
    // Only boxes that got a fitting answer reach the record.
    messages_.push_back(Message{text, buttons, title, icon, answer});
    return answer;
}

std::optional<std::string> ScriptedHost::ShowOpen(const OpenFileRequest& request) {
    // Recorded before the queue is checked, so a call that throws still shows in OpenRequests.
    openRequests_.push_back(request);
    if (openAnswers_.empty())
        throw ScriptedHostError("no answer queued for the open-file dialog \"" + request.title + "\"");
    std::optional<std::string> answer = openAnswers_.front();
    openAnswers_.pop_front();
    return answer;
}

bool ScriptedHost::ShowPrinter() {
    ++printerSetups_;
    return printerSetupAnswer_;
}

Printer& ScriptedHost::printer() {
    if (!printer_) throw ScriptedHostError("the test supplied no printer (ScriptedHost::SetPrinter)");
    return *printer_;
}

// busyDepth_ is kept, so a busy cursor open across the clear still reads as Busy().
void ScriptedHost::ClearRecord() {
    messages_.clear();
    beeps_ = 0;
    busyShown_ = 0;
}

void ScriptedHost::ShowBusy(bool busy) {
    // Example: true, true, false, false moves the depth 0→1→2→1→0 and counts one show; a false at
    // depth 0 is ignored.
    if (busy && busyDepth_++ == 0) ++busyShown_;
    if (!busy && busyDepth_ > 0) --busyDepth_;
}

}  // namespace zorv
