#pragma once
// A fresh temporary folder for a test, under $ZORV_TEST_TMP (set by CTest).
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zorv::testing {

// A new empty folder named `prefix` and six random characters; throws when none can be made.
inline std::string MakeTempFolder(const std::string& prefix = "period") {
    const char* root = std::getenv("ZORV_TEST_TMP");
    std::filesystem::path base = root ? root : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(base);
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

}  // namespace zorv::testing
