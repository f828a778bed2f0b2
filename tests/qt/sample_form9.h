#pragma once
// The journal window in the real widgets on a copy of the sample company, the clock in its
// second period's May; the host of the test's choice (the scripted host, or one that shows some
// boxes for real).
#include <gtest/gtest.h>

#include <string>

#include "journal/form9.h"
#include "sample_window.h"

namespace zorv::qt {

inline Window* OpenForm9(WindowManager& windows, const std::string&) {
    RegisterForm9(windows);
    return &windows.Show<Form9>("Form9");
}

template <class TestHost = ScriptedHost>
struct SampleForm9 : SampleWindow<TestHost> {
    explicit SampleForm9(const std::string& folderName, DateTime now = DateTime{{2026, 5, 10}, 10, 0, 0})
        : SampleWindow<TestHost>(folderName, now, nullptr, OpenForm9) {}

    Form9* const form = static_cast<Form9*>(this->window);
    const bool exposed = this->widget != nullptr;
};

}  // namespace zorv::qt
