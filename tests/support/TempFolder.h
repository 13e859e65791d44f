// TempFolder: a private folder under the system's temporary folder for one test, removed with
// everything in it when the test is done.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

class TempFolder {
public:
    // Makes the folder, named `prefix` and six random characters; throws when none can be made.
    explicit TempFolder(const std::string& prefix = "hemline-test") {
        const std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp fills in the X's even when it fails, so it works on a copy and errors name the pattern.
        std::string made = pattern;
        if (mkdtemp(made.data()) == nullptr) {
            const int reason = errno;
            throw std::runtime_error("cannot make a temporary folder " + pattern + ": " +
                                     std::strerror(reason));
        }
        path_ = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

    // The path of `name` inside the folder; nothing is created.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Writes `text` to `name` (folders included) and returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(path_) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return *this / name;
    }

private:
    std::string path_;
};

} // namespace testing_support
