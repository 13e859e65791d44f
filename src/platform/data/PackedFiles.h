// PackedFiles: data files built into the program, for a build with no file system to read them from (the
// browser's). A table of paths and their bytes, installed once as the program starts and read-only from
// then on; DataFiles answers from it before it asks the disk. Nothing is installed on the desktop.
//
// Paths are compared after lexical normalisation ("a/./b/../c" is "a/c"), which needs no file system. A
// folder is there when a file is under it. The table owns the top folders of its files ("/assets" for
// "/assets/scenes/shop.json"): what is not packed under them is not there, and no disk is asked, since a
// program that carries its data may have no disk to ask.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PackedFiles {
public:
    // One file of the table: its path and where its bytes are in the table's bytes.
    struct File {
        std::string_view path;
        std::size_t offset = 0;
        std::size_t size = 0;
    };

    PackedFiles() = delete;

    // Replaces the table. `bytes` and the paths are kept, not copied: they must outlive every read (the
    // packer's generated source holds them as static data). Throws std::invalid_argument for a file
    // whose bytes lie outside `bytes` or a path given twice.
    static void Install(std::string_view bytes, std::span<const File> files);
    // The same, the table keeping `bytes` itself until it is replaced or removed: for bytes made as the
    // program starts (inflated from the packed ones), which nothing else holds.
    static void InstallOwned(std::string bytes, std::span<const File> files);
    // Back to the disk alone; for tests that install a table of their own.
    static void Remove();
    static bool Installed();

    // `path` as the table keys it.
    static std::string Normal(const std::string& path);
    // The file's bytes, or nullopt when the table has no such file.
    static std::optional<std::string_view> Find(const std::string& path);
    static bool HasFolder(const std::string& path);
    // Whether `path` is in one of the table's top folders, so the table alone answers for it.
    static bool Owns(const std::string& path);
    // Every file under `folder` (in its subfolders too when `recursive`), named as a listing of the
    // folder on disk names them (`folder`/rest), unsorted.
    static std::vector<std::string> FilesIn(const std::string& folder, bool recursive);
};

} // namespace platform
