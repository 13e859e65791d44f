// FileBundle: one fuzz input read as several files, so a target can fuzz a file together with the files
// it names (a scene and its includes, the palette, the sound list).
//
//   <first file's bytes> NUL <path> LF <bytes> NUL <path> LF <bytes> ...
//
// The first file has the path the target gives it. A path is relative, of letters, digits and "._-/"
// only, with no empty, "." or ".." part; a part with any other path (or none) is left out, as is a
// second part with a path already given, so every input names files inside the folder it is written to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzzing {

class FileBundle {
public:
    FileBundle(const std::uint8_t* data, std::size_t size, const std::string& firstPath) {
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        std::size_t end = rest.find('\0');
        files_.emplace(firstPath, std::string(rest.substr(0, end)));
        while (end != std::string_view::npos) {
            rest.remove_prefix(end + 1);
            end = rest.find('\0');
            const std::string_view part = rest.substr(0, end);
            const std::size_t newline = part.find('\n');
            if (newline != std::string_view::npos && IsSafePath(part.substr(0, newline))) {
                files_.emplace(std::string(part.substr(0, newline)), std::string(part.substr(newline + 1)));
            }
        }
    }

    // By path, the first file among them.
    const std::map<std::string, std::string>& Files() const { return files_; }
    bool Has(const std::string& path) const { return files_.count(path) != 0; }

private:
    static constexpr std::size_t kMaximumPath = 120;

    static bool IsSafePath(std::string_view path) {
        if (path.empty() || path.size() > kMaximumPath) {
            return false;
        }
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) {
                slash = path.size();
            }
            const std::string_view name = path.substr(start, slash - start);
            if (name.empty() || name == "." || name == "..") {
                return false;
            }
            for (const char c : name) {
                const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                   (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
                if (!plain) {
                    return false;
                }
            }
            start = slash + 1;
        }
        return true;
    }

    std::map<std::string, std::string> files_;
};

} // namespace fuzzing
