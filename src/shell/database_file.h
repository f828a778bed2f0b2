#pragma once
// The chosen period file: the remembered path in QXDBPATH.txt, the open-file dialog that
// chooses another, and the split of a path into drive, folder and file name.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/host.h"
#include "shell/shared_state.h"

namespace zorv::o {

// The file in ProgramFolder that remembers the last chosen period file (one line, code page
// 932, CR LF).
inline constexpr const char* kStoredPathFile = "QXDBPATH.txt";

// A path cut into its drive part, folder part (without a final separator) and file name.
//  - POSIX: "/data/会計/本店第3期.mdb" gives "", "/data/会計", "本店第3期.mdb".
//  - Drive letter: "C:\会計\本店第3期.mdb" gives "C:", "\会計", "本店第3期.mdb".
//  - Network: "\\server\share\data\本店第3期.mdb" gives "\\server\share", "\data", ….
// `usable` is false when the parts name no folder to list the period files in: an empty or
// relative path, a drive letter without "\" after it ("C:foo.mdb"), a network path without a
// share and a file name, or a path that ends in a separator.
struct DatabasePathParts {
    std::string drive;
    std::string folderTail;
    std::string fileName;
    bool usable = false;

    // drive + folderTail: the folder of the period files.
    std::string Folder() const { return drive + folderTail; }
};
DatabasePathParts SplitPath(const std::string& path);

// `SplitDatabasePath`: sets ChosenDatabasePath to `path` and DataDrive, DataFolderTail and
// ChosenFileName to its parts. An empty path changes nothing.
void SplitDatabasePath(const std::string& path, SharedState& state = Shared());

// The full path of a file `name` in the data folder `folder`, with the folder's own separator
// ("\" for a drive-letter or network folder, "/" otherwise; the POSIX root is the empty folder).
std::string DataFolderPath(const std::string& folder, const std::string& name);
// The folder to list for `folder` ("/" for the POSIX root, which the split leaves empty).
std::string ListingFolder(const std::string& folder);

// The first line of QXDBPATH.txt in `programFolder`; nothing when there is no such file or it
// cannot be read.
std::optional<std::string> ReadStoredDatabasePath(const std::string& programFolder);
// Writes `path` as the one line of QXDBPATH.txt. False when the file cannot be written or the
// path cannot be written in code page 932 (the old file then stays as it was).
bool WriteStoredDatabasePath(const std::string& programFolder, const std::string& path);

// The open-file dialog's texts.
inline constexpr const char* kDatabaseDialogTitle = "会計データベース設定";
inline constexpr const char* kDatabaseDialogFilter = "会計データベース (*.mdb)|*.mdb|すべてのﾌｧｲﾙ (*.*)|*.*";
// Shown when QXDBPATH.txt cannot be written (the choice still holds for this run).
inline constexpr const char* kStoredPathNotWritten =
    "選択したデータベースのパスを QXDBPATH.txt に保存できませんでした。"
    "今回はこのデータベースを使用しますが、次回の起動時にもう一度選択してください。";

// What the user is told when the master file at `path` is chosen as the company's file: the
// master is no company, and how a company's first period is made from it.
std::string MasterFileNotice(const std::string& path);
// What the user is told when the file at `path` has a name the menu cannot list as a period file
// (IsPeriodFileName): how a company's file is named. The master file is told MasterFileNotice.
// Nothing for a period file's name.
std::optional<std::string> UnlistedFileNotice(const std::string& path);
// The last line of the dialog's refusals: the file chosen before stays chosen.
inline constexpr const char* kChoiceUnchanged = "データベースの選択は変更していません。";

// `ChooseDatabaseFile`: shows the open-file dialog. 0 when a file was chosen, and also when
// the dialog was cancelled or gave no file (nothing changes then); -1 when the chosen path
// gives no usable folder, names a file whose name is too long to be written, or names a file
// the menu cannot list as a period file, the master file among them (the user is told;
// nothing changes). On a choice ChosenDatabasePath and its parts are
// set and QXDBPATH.txt is written; a failed write is reported with kStoredPathNotWritten and
// the choice still stands.
std::int16_t ChooseDatabaseFile(Host& host, SharedState& state = Shared());

// The chosen file becomes the current one: CurrentDatabasePath := ChosenDatabasePath,
// DataFolder := DataDrive & DataFolderTail, CurrentFileName := ChosenFileName.
void AdoptChosenDatabase(SharedState& state = Shared());

}  // namespace zorv::o
