/*
 * Splits a database path into drive, folder tail and file name for network-share, drive-letter and
 * slash-rooted forms, and words the notices for files the menu cannot list. ChooseDatabaseFile
 * records an accepted choice in the shared state's Chosen fields and the stored path file;
 * AdoptChosenDatabase later copies those into the Current fields and DataFolder.
 */
#include "shell/database_file.h"

#include "platform/db/database.h"
#include "platform/fs/fs.h"
#include "platform/text/cp932.h"
#include "shell/period_db.h"

namespace zorv::o {

namespace {

bool IsNetworkForm(const std::string& path) {
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

bool IsDriveLetterForm(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return false;
    char c = path[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Splits the part after `driveLength` characters at its last `separator`.
void SplitAfterDrive(const std::string& path, size_t driveLength, char separator, DatabasePathParts& parts) {
    // "C:\data\a.mdb" with driveLength 2 gives tail "\data", leading separator kept, and name
    // "a.mdb"; "C:a.mdb" has no separator after the drive, so the rest is the name and the tail
    // stays empty.
    size_t last = path.rfind(separator);
    if (last == std::string::npos || last < driveLength) {
        parts.fileName = path.substr(driveLength);
        return;
    }
    parts.folderTail = path.substr(driveLength, last - driveLength);
    parts.fileName = path.substr(last + 1);
}

}  // namespace

DatabasePathParts SplitPath(const std::string& path) {
    DatabasePathParts parts;
    if (path.empty()) return parts;
    if (IsNetworkForm(path)) {
        // The drive part is "\\server\share": everything before the fourth "\".
        size_t found = 0, fourth = std::string::npos, third = std::string::npos;
        // For "\\srv\share\d\f.mdb" the third backslash is at 5 and the fourth at 11, so the drive
        // is "\\srv\share".
        for (size_t i = 0; i < path.size(); ++i) {
            if (path[i] != '\\') continue;
            if (++found == 3) third = i;
            if (found == 4) {
                fourth = i;
                break;
            }
        }
        // With no fourth backslash the path holds no file: it all becomes the drive and the other
        // parts keep their defaults.
        if (fourth == std::string::npos) {
            parts.drive = path;
            return parts;
        }
        parts.drive = path.substr(0, fourth);
        SplitAfterDrive(path, fourth, '\\', parts);
        // Usable needs a server name (third backslash past index 2), a share name between the
        // third and fourth, and a file name.
        parts.usable = third > 2 && fourth > third + 1 && !parts.fileName.empty();
    } else if (IsDriveLetterForm(path)) {
        parts.drive = path.substr(0, 2);
        SplitAfterDrive(path, 2, '\\', parts);
        // Only a rooted path such as "C:\a.mdb" is usable; "C:a.mdb" is not.
        parts.usable = path.size() > 2 && path[2] == '\\' && !parts.fileName.empty();
    } else {
        SplitAfterDrive(path, 0, '/', parts);
        // The drive stays empty; "/a.mdb" gives an empty tail and name "a.mdb".
        parts.usable = path[0] == '/' && !parts.fileName.empty();
    }
    return parts;
}

void SplitDatabasePath(const std::string& path, SharedState& state) {
    if (path.empty()) return;
    DatabasePathParts parts = SplitPath(path);
    state.ChosenDatabasePath = path;
    state.DataDrive = parts.drive;
    state.DataFolderTail = parts.folderTail;
    state.ChosenFileName = parts.fileName;
}

std::string DataFolderPath(const std::string& folder, const std::string& name) {
    char separator = IsNetworkForm(folder) || IsDriveLetterForm(folder) ? '\\' : '/';
    return folder + separator + name;
}

std::string ListingFolder(const std::string& folder) {
    // An empty folder is the root of a slash path, as SplitPath gives for "/a.mdb".
    return folder.empty() ? std::string("/") : folder;
}

std::optional<std::string> ReadStoredDatabasePath(const std::string& programFolder) {
    std::optional<std::string> line = fs::ReadFirstLine(fs::JoinPath(programFolder, kStoredPathFile));
    if (!line) return std::nullopt;
    return Cp932FirstLine(*line);
}

bool WriteStoredDatabasePath(const std::string& programFolder, const std::string& path) {
    std::string bytes = Utf8ToCp932(path);
    // Converting back and comparing catches characters the code page cannot hold; nothing is
    // written then.
    if (Cp932ToUtf8(bytes) != path) return false;  // the code page cannot hold this path
    return fs::WriteLines(fs::JoinPath(programFolder, kStoredPathFile), {bytes});
}

std::string MasterFileNotice(const std::string& path) {
    const DatabasePathParts parts = SplitPath(path);
    return "「" + parts.fileName +
           "」は会社の会計データを作るためのマスターファイルで、会社の会計データではありません。\n"
           "会社の会計データは、マスターファイルから次の手順で作成します。\n"
           "1. マスターファイルを、同じデータフォルダー（" + ListingFolder(parts.Folder()) +
           "）に「会社名第1期.mdb」の名前でコピーします（会社名には実際の会社名を入れます）。\n"
           "2. メニューのデータベースの絵（会計データベース設定）で、コピーしたファイルを選択します。\n"
           "3. 導入初期設定を開き、「会計システム初期化」を行います。";
}

std::optional<std::string> UnlistedFileNotice(const std::string& path) {
    const DatabasePathParts parts = SplitPath(path);
    // The period-name test comes first, so a name passing both tests counts as a period file and
    // gets no notice.
    if (IsPeriodFileName(parts.fileName)) return std::nullopt;
    if (IsMasterFileName(parts.fileName)) return MasterFileNotice(path);
    return "「" + parts.fileName +
           "」は会計データのファイル名の形になっていないため、メニューの一覧に表示できません。\n"
           "会社の会計データのファイル名は、会社名、「第」、期の番号、「期.mdb」をつないだ形です"
           "（例：「会社名第1期.mdb」、会社名には実際の会社名を入れます）。\n"
           "同じデータフォルダー（" + ListingFolder(parts.Folder()) +
           "）で、ファイルの名前をこの形に変えてから、メニューのデータベースの絵（会計データベース設定）で"
           "もう一度選択してください。";
}

std::int16_t ChooseDatabaseFile(Host& host, SharedState& state) {
    OpenFileRequest request;
    request.title = kDatabaseDialogTitle;
    request.filter = kDatabaseDialogFilter;
    request.initialFileName = state.ChosenFileName;
    // Only a slash-rooted data folder is offered as the dialog's starting folder.
    if (!state.DataFolder.empty() && state.DataFolder[0] == '/') request.initialFolder = state.DataFolder;
    std::optional<std::string> chosen = host.ShowOpen(request);
    // Cancelling returns 0 with nothing changed, as a success does; -1 means a choice was refused.
    if (!chosen || chosen->empty()) return 0;
    if (!SplitPath(*chosen).usable) {
        host.MsgBox("このファイルの場所は使用できません。\n" + *chosen, MsgButtons::Ok, {},
                    MsgIcon::Exclamation);
        return -1;
    }
    if (const auto unlisted = UnlistedFileNotice(*chosen)) {
        host.MsgBox(*unlisted + "\n" + kChoiceUnchanged, MsgButtons::Ok, {}, MsgIcon::Exclamation);
        return -1;
    }
    if (DatabaseFileNameTooLong(*chosen)) {
        host.MsgBox(DatabaseFileNameTooLongMessage(*chosen), MsgButtons::Ok, {}, MsgIcon::Exclamation);
        return -1;
    }
    // The state and the stored file change only after all three checks pass.
    SplitDatabasePath(*chosen, state);
    // A failed write only warns: the choice stays in the state and 0 is still returned.
    if (!WriteStoredDatabasePath(state.ProgramFolder, state.ChosenDatabasePath))
        host.MsgBox(kStoredPathNotWritten, MsgButtons::Ok, {}, MsgIcon::Exclamation);
    return 0;
}

void AdoptChosenDatabase(SharedState& state) {
    state.CurrentDatabasePath = state.ChosenDatabasePath;
    // Drive and tail join as split: "C:" and "\data" give "C:\data".
    state.DataFolder = state.DataDrive + state.DataFolderTail;
    state.CurrentFileName = state.ChosenFileName;
}

}  // namespace zorv::o
