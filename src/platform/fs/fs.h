#pragma once
// The file system as the windows use it. Everything is bytes: texts in code page 932 are
// converted by the text routines, not here. Failures are results, never exceptions.
#include <optional>
#include <string>
#include <vector>

namespace zorv::fs {

// The process's current folder (without a trailing "/").
std::string CurrentFolder();

// The names (not paths) of the regular files in `folder` that match `pattern` ("*" any run,
// "?" one character; a UTF-8 character counts as one), sorted by name. Empty when the
// folder cannot be read.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern = "*");

// True when `path` names an existing regular file.
bool FileExists(const std::string& path);
// True when `path` names an existing folder.
bool FolderExists(const std::string& path);

// Copies a file, replacing `to` when it exists. The copy is written under a temporary name
// beside `to` and renamed into place, so a failure leaves `to` as it was. False on failure.
bool CopyFile(const std::string& from, const std::string& to);

// The first line of a text file, without its line end (LF or CR LF); nullopt when the file
// cannot be read. An empty file gives an empty line.
std::optional<std::string> ReadFirstLine(const std::string& path);

// Writes the lines with CR LF ends (the text files are shared with Windows-side programs),
// replacing the file in one rename. False on failure, the old file then stays as it was.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines);

// Joins a folder and a name with one "/".
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace zorv::fs
