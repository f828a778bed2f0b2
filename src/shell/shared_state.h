#pragma once
// The program-wide state that the windows share besides the period file: the chosen paths, the
// default workspace and the database of the window that loaded last, the era rows, the
// remaining book value left by the depreciation routines, and the edit-mode flag.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "shell/era.h"

namespace zorv {

struct SharedState {
    std::string ProgramFolder;        // the current folder at start
    std::string ChosenDatabasePath;   // the chosen period file
    std::string DataDrive;            // its drive part (empty on POSIX paths)
    std::string DataFolderTail;       // its folder part, without a final separator
    std::string ChosenFileName;       // its file name
    std::string DataFolder;           // DataDrive + DataFolderTail
    std::string CurrentFileName;      // the current period file's name
    std::string CurrentDatabasePath;  // the current period file's full path
    std::shared_ptr<Workspace> SharedWorkspace;
    std::shared_ptr<Database> SharedDatabase;  // the database of the window that loaded last
    // The eras as loaded values (oldest first), so they outlive the connection they came from.
    std::vector<Era> EraRecordset;
    double RemainingBookValue = 0;
    bool EditEnabled = false;
};

// The one instance for the whole program.
SharedState& Shared();

}  // namespace zorv
