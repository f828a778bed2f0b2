// One window opened headless in a process of its own, so that the benchmarks can time a whole
// process and read its peak memory beside a peer tool's:
//   zorv_window_probe form9 <period file>            Form9 loaded (both lists)
//   zorv_window_probe form33 <period file> <account>  Form33 opened, the account's ledger shown
//   zorv_window_probe dump <period file>             what the journal windows show and print:
//       Form9's two lists, Form33's ledger of every account and its 全元帳 print as the
//       recording printer took it, so that two builds can be compared line by line
// Prints the number of list lines it ended with (or the dump); exits 1 on a wrong call or an
// error.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "books/form33.h"
#include "journal/form9.h"
#include "platform/print/recording_printer.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"
#include "shell/shared_state.h"

int main(int argc, char** argv) {
    using namespace zorv;
    if (argc < 3) return 1;
    const std::string window = argv[1];
    try {
        Shared().CurrentDatabasePath = argv[2];
        ScriptedHost host;
        host.SetNow(DateTime{{2024, 5, 10}, 10, 0, 0});
        WindowManager windows(host);
        long long lines = 0;
        if (window == "form9") {
            RegisterForm9(windows);
            auto& form = windows.Show<Form9>("Form9");
            lines = form.List1.ListCount() + form.List2.ListCount();
        } else if (window == "form33" && argc >= 4) {
            windows.Register("Form33", MakeForm33);
            auto& form = windows.Show<Form33>("Form33");
            for (int i = 0; i < form.List2.ListCount(); ++i)
                if (form.List2.List(i) == argv[3]) {
                    form.List2.UserSelect(i);
                    break;
                }
            lines = form.List1.ListCount();
        } else if (window == "dump") {
            RegisterForm9(windows);
            auto& journal = windows.Show<Form9>("Form9");
            for (ListBox* list : {&journal.List1, &journal.List2})
                for (int i = 0; i < list->ListCount(); ++i) std::printf("Form9 %s\n", list->List(i).c_str());
            windows.Register("Form33", MakeForm33);
            auto& ledger = windows.Show<Form33>("Form33");
            for (int account = 0; account < ledger.List2.ListCount(); ++account) {
                ledger.List2.UserSelect(account);
                std::printf("Form33 account %s\n", ledger.List2.List(account).c_str());
                for (int i = 0; i < ledger.List1.ListCount(); ++i)
                    std::printf("Form33 %s\n", ledger.List1.List(i).c_str());
            }
            RecordingPrinter printer;
            host.SetPrinter(printer);
            ledger.Option1[1].setValue(true);
            host.QueueAnswer(MsgResult::Yes);
            ledger.Command1[1].Press();
            for (const RecordedRun& run : printer.runs())
                std::printf("print %d %d %.2f %.2f %s %.1f %d %s\n", run.job, run.page, run.x, run.y,
                            run.font.name.c_str(), run.font.size, run.font.bold ? 1 : 0, run.text.c_str());
            for (const RecordedShape& shape : printer.shapes())
                std::printf("shape %d %d %d %.2f %.2f %.2f %.2f\n", shape.job, shape.page, shape.box ? 1 : 0,
                            shape.x1, shape.y1, shape.x2, shape.y2);
            for (const auto& message : host.Messages()) std::printf("message %s\n", message.text.c_str());
            return 0;
        } else {
            return 1;
        }
        std::printf("%lld\n", lines);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
