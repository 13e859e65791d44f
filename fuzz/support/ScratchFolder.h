// ScratchFolder: the one private folder a fuzz target writes its input's files into, made once per
// process under the system's temporary folder, emptied before every input and removed at exit. Its path
// stays the same for the whole run, so an input behaves the same whenever it is run again in that process.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzing {

class ScratchFolder {
public:
    // The process's folder, emptied.
    static ScratchFolder& Empty() {
        static ScratchFolder folder;
        folder.Clear();
        return folder;
    }

    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of `name` inside the folder; nothing is created.
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

    // Writes `bytes` to `name`, making its folders; false when a file is in the way of one of them.
    bool Write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path file = std::filesystem::path(path_) / name;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return !error && out.good();
    }

private:
    ScratchFolder() {
        std::string made = (std::filesystem::temp_directory_path() / "hemline-fuzz-XXXXXX").string();
        if (mkdtemp(made.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder: " + std::string(std::strerror(errno)));
        }
        path_ = made;
    }

    void Clear() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove_all(entry.path());
        }
    }

    std::string path_;
};

} // namespace fuzzing
