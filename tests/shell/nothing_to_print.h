#pragma once
// What every print with nothing to print leaves: its reason said before any question, and
// nothing sent to the printer.
#include <gtest/gtest.h>

#include <string>

#include "platform/print/recording_printer.h"
#include "platform/ui/scripted_host.h"

namespace zorv::testing {

// Since the host's record was last cleared: one beep and one message, `message` in an OK box
// without a title (no question was asked); and no job printed or abandoned, nothing drawn.
inline void ExpectNothingToPrintSaid(const ScriptedHost& host, const RecordingPrinter& printer,
                                     const std::string& message) {
    ASSERT_EQ(host.Messages().size(), 1u) << host.LastMessage();
    EXPECT_EQ(host.LastMessage(), message);
    EXPECT_EQ(host.Messages()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(host.Messages()[0].title, "");
    EXPECT_EQ(host.BeepCount(), 1);
    EXPECT_TRUE(printer.runs().empty());
    EXPECT_EQ(printer.finishedJobs() + printer.abandonedJobs(), 0);
}

}  // namespace zorv::testing
