/*
 * Answers file lookups from one process-wide table that maps normalised paths to views of packed
 * bytes. Install builds the table and InstallOwned also keeps the bytes alive; the lookups pass
 * their path through Normal first, so different spellings of a path meet at one key. Nothing here
 * locks, so installing and removing must not overlap with lookups on other threads.
 */
#include "platform/data/PackedFiles.h"

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

namespace platform {
namespace {

using Table = std::map<std::string, std::string_view, std::less<>>;

// Made on first use, so static initialisation in another source may install a table without
// depending on the order of globals.
Table& Files() {
    static Table table;
    return table;
}

// The bytes of a table installed with InstallOwned; on the heap, so the table's views stay put.
std::unique_ptr<const std::string>& OwnedBytes() {
    static std::unique_ptr<const std::string> bytes;
    return bytes;
}

bool& IsInstalled() {
    static bool installed = false;
    return installed;
}

// The first part of each packed path ("/assets" of "/assets/scenes/shop.json").
std::set<std::string>& TopFolders() {
    static std::set<std::string> folders;
    return folders;
}

std::string TopFolder(const std::string& normal) {
    // A leading slash is skipped, so "/assets/a.json" gives "/assets" rather than an empty name.
    // With no further slash the whole path is the result.
    const std::size_t start = normal.starts_with('/') ? 1 : 0;
    return normal.substr(0, normal.find('/', start));
}

// The keys of every file under `folder` start with it; empty for no folder (an empty path names none).
std::string FolderPrefix(const std::string& folder) {
    const std::string normal = PackedFiles::Normal(folder);
    return normal.empty() || normal.back() == '/' ? normal : normal + "/";
}

} // namespace

void PackedFiles::Install(std::string_view bytes, std::span<const File> files) {
    // Filled on the side and moved in after the loop, so a file that throws leaves the installed
    // table untouched.
    Table table;
    std::set<std::string> tops;
    for (const File& file : files) {
        // Compares with the room left instead of adding, since offset + size could wrap. With 100
        // bytes, offset 90 takes size 10 but not 11.
        if (file.offset > bytes.size() || file.size > bytes.size() - file.offset) {
            throw std::invalid_argument("packed file " + std::string(file.path) +
                                        ": its bytes lie outside the table");
        }
        if (!table.emplace(Normal(std::string(file.path)), bytes.substr(file.offset, file.size)).second) {
            throw std::invalid_argument("packed file " + std::string(file.path) + ": packed twice");
        }
        tops.insert(TopFolder(Normal(std::string(file.path))));
    }
    Files() = std::move(table);
    TopFolders() = std::move(tops);
    IsInstalled() = true;
    // Freed last, once no table entry views the old bytes.
    OwnedBytes().reset();
}

void PackedFiles::InstallOwned(std::string bytes, std::span<const File> files) {
    auto owned = std::make_unique<const std::string>(std::move(bytes));
    // Views are taken after the string reached the heap, as moving a short string would move its
    // characters. Ownership is recorded after Install, which clears OwnedBytes.
    Install(*owned, files);
    OwnedBytes() = std::move(owned);
}

void PackedFiles::Remove() {
    OwnedBytes().reset();
    Files().clear();
    TopFolders().clear();
    IsInstalled() = false;
}

bool PackedFiles::Installed() {
    return IsInstalled();
}

std::string PackedFiles::Normal(const std::string& path) {
    std::string normal = std::filesystem::path(path).lexically_normal().generic_string();
    // "a/b/" names the folder "a/b"; the root stays "/".
    if (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

std::optional<std::string_view> PackedFiles::Find(const std::string& path) {
    if (!IsInstalled()) {
        return std::nullopt;
    }
    const auto found = Files().find(Normal(path));
    return found == Files().end() ? std::nullopt : std::optional<std::string_view>(found->second);
}

bool PackedFiles::HasFolder(const std::string& path) {
    const std::string prefix = FolderPrefix(path);
    if (!IsInstalled() || prefix.empty()) {
        return false;
    }
    // Keys are sorted, so if any starts with the prefix, the first one not below it does. The
    // prefix ends in a slash, which keeps "/assets2/x" out of "/assets".
    const auto first = Files().lower_bound(prefix);
    return first != Files().end() && first->first.starts_with(prefix);
}

bool PackedFiles::Owns(const std::string& path) {
    return IsInstalled() && TopFolders().contains(TopFolder(Normal(path)));
}

std::vector<std::string> PackedFiles::FilesIn(const std::string& folder, bool recursive) {
    std::vector<std::string> names;
    const std::string prefix = FolderPrefix(folder);
    if (!IsInstalled() || prefix.empty()) {
        return names;
    }
    for (auto it = Files().lower_bound(prefix); it != Files().end() && it->first.starts_with(prefix); ++it) {
        // For "/assets", the key "/assets/scenes/shop.json" leaves "scenes/shop.json"; its slash
        // marks a subfolder.
        const std::string rest = it->first.substr(prefix.size());
        if (recursive || rest.find('/') == std::string::npos) {
            names.push_back((std::filesystem::path(folder) / rest).string());
        }
    }
    return names;
}

} // namespace platform
