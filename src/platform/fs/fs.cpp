/*
 * Wraps std::filesystem with error codes, so failures come back as false, empty or nullopt instead
 * of exceptions. Listing keeps regular files whose names pass a recursive pattern matcher that
 * steps over UTF-8 characters for "*" and "?". Writes and copies go to a temporary file beside the
 * target, named with the process id, and a rename then puts it in place.
 */
#include "platform/fs/fs.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zorv::fs {

namespace stdfs = std::filesystem;

namespace {

// Length in bytes of the UTF-8 character that starts at s[i].
size_t CharLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: below 0x80 one, 0xC0–0xDF two, 0xE0–0xEF three, 0xF0 and up
    // four; a stray continuation byte counts as one so scanning still advances. The min clamps a
    // sequence cut short at the end.
    size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(len, s.size() - i);
}

// Matches pattern from p against name from n; literal bytes compare one at a time.
bool Matches(const std::string& pattern, size_t p, const std::string& name, size_t n) {
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            // A "*" tries the rest of the pattern at each character boundary from n to the end.
            // "*.txt" on "a.txt" fails at k=0 and matches at k=1.
            for (size_t k = n;; k += CharLength(name, k)) {
                if (Matches(pattern, p + 1, name, k)) return true;
                // The end of the name is tried once before giving up.
                if (k >= name.size()) return false;
            }
        }
        // Any pattern character other than "*" needs a name character left to match.
        if (n >= name.size()) return false;
        if (pattern[p] == '?') {
            p += CharLength(pattern, p);
            n += CharLength(name, n);
            continue;
        }
        if (pattern[p] != name[n]) return false;
        ++p;
        ++n;
    }
    // A match must use up the whole name.
    return n == name.size();
}

// Writes `bytes` to a temporary file beside `path` and renames it into place.
bool WriteReplacing(const std::string& path, const std::string& bytes) {
    // The process id keeps two processes writing the same path from sharing one temporary file.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // The stream is flushed before this check, so a failed write removes the temporary file
        // and leaves path untouched.
        if (!out) {
            out.close();
            std::error_code ec;
            stdfs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    // The rename replaces an existing file at path.
    stdfs::rename(temp, path, ec);
    if (ec) {
        stdfs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string CurrentFolder() {
    std::error_code ec;
    std::string folder = stdfs::current_path(ec).string();
    // The size check keeps the root "/" intact.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::error_code typeError;
        // Folders, and entries whose type cannot be read, are skipped.
        if (!entry.is_regular_file(typeError)) continue;
        std::string name = entry.path().filename().string();
        if (Matches(pattern, 0, name, 0)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::is_regular_file(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::is_directory(path, ec);
}

bool CopyFile(const std::string& from, const std::string& to) {
    if (!FileExists(from)) return false;
    std::error_code ec;
    // When from and to are the same file, nothing is copied and it counts as success.
    if (stdfs::exists(to, ec) && stdfs::equivalent(from, to, ec)) return true;
    std::string temp = to + ".tmp" + std::to_string(::getpid());
    stdfs::copy_file(from, temp, stdfs::copy_options::overwrite_existing, ec);
    if (ec) {
        stdfs::remove(temp, ec);
        return false;
    }
    stdfs::rename(temp, to, ec);
    if (ec) {
        std::error_code ignored;
        stdfs::remove(temp, ignored);
        return false;
    }
    return true;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (in.bad()) return std::nullopt;
    // Drops the CR of a CR LF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return WriteReplacing(path, bytes);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    // Avoids doubling a slash the folder already ends with.
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace zorv::fs
