// hemline_asset_packer OUT.cpp FUNCTION [--folder FOLDER MOUNT]... [--file FILE PATH]...
//
// Packs data files into a C++ source, for a build that has no file system to read them from (the
// browser's): every *.json file under each FOLDER (its other files, the READMEs, stay out) at MOUNT plus
// its path in the folder, and each FILE at PATH. JSON files are minified on the way in; one that is not
// valid JSON fails the pack, naming the file. OUT.cpp holds every byte, zlib-compressed (an eighth of the
// size: a page that carries the game inlined is counted in bytes), in one string literal, and the table of
// where each file is in the bytes made whole; the function FUNCTION (a name, qualified or not) inflates
// them once and installs them as platform::PackedFiles, and OUT.h declares it. The build runs the packer
// whenever a packed file changes.
#include <nlohmann/json.hpp>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Packed {
    std::string path;
    std::size_t offset = 0;
    std::size_t size = 0;
};

struct Pack {
    std::string bytes;
    std::vector<Packed> files;
    std::size_t jsonBefore = 0;
    std::size_t jsonAfter = 0;
};

class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw PackError(file.string() + ": can not be read");
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw PackError(file.string() + ": can not be read");
    }
    return bytes;
}

// The same JSON with no space between its tokens; the game parses it to the same values.
std::string Minified(const fs::path& file, const std::string& text) {
    try {
        return nlohmann::json::parse(text).dump();
    } catch (const nlohmann::json::exception& e) {
        throw PackError(file.string() + ": not valid JSON: " + e.what());
    }
}

void Add(Pack& pack, const fs::path& file, const std::string& path) {
    std::string bytes = ReadFile(file);
    if (file.extension() == ".json") {
        pack.jsonBefore += bytes.size();
        bytes = Minified(file, bytes);
        pack.jsonAfter += bytes.size();
    }
    const std::string normal = fs::path(path).lexically_normal().generic_string();
    if (std::any_of(pack.files.begin(), pack.files.end(),
                    [&](const Packed& p) { return p.path == normal; })) {
        throw PackError(file.string() + ": a second file for " + normal);
    }
    pack.files.push_back({.path = normal, .offset = pack.bytes.size(), .size = bytes.size()});
    pack.bytes += bytes;
}

void AddFolder(Pack& pack, const fs::path& folder, const std::string& mount) {
    std::error_code error;
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(folder, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file(error)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        throw PackError(folder.string() + ": can not be searched (" + error.message() + ")");
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        Add(pack, file, mount + "/" + file.lexically_relative(folder).generic_string());
    }
}

// The zlib stream of `bytes`, at zlib's best: its Huffman codes fit the data, so the game's packs to 74 KB
// of 578 (stb's writer, with fixed codes only, to 104). The program inflates it with stb's reader.
std::string Compressed(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_BEST_COMPRESSION) != Z_OK) {
        throw PackError("the data files could not be compressed (" + std::to_string(bytes.size()) +
                        " bytes)");
    }
    out.resize(size);
    return out;
}

// One character of a C++ string literal; octal escapes take all three digits, so a digit after one is
// still a digit of its own.
void Escape(std::string& out, unsigned char c) {
    if (c == '\n') {
        out += "\\n";
    } else if (c == '"' || c == '\\' || c == '?') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
        out += static_cast<char>(c);
    } else {
        const char digits[] = {'\\', static_cast<char>('0' + (c >> 6U)),
                               static_cast<char>('0' + ((c >> 3U) & 7U)), static_cast<char>('0' + (c & 7U))};
        out.append(digits, sizeof(digits));
    }
}

std::string Literal(const std::string& bytes) {
    constexpr std::size_t kLineWidth = 100;
    std::string out;
    out.reserve(bytes.size() * 2);
    std::string line;
    for (const char c : bytes) {
        Escape(line, static_cast<unsigned char>(c));
        if (line.size() >= kLineWidth || c == '\n') {
            out += "    \"" + line + "\"\n";
            line.clear();
        }
    }
    if (!line.empty() || out.empty()) {
        out += "    \"" + line + "\"\n";
    }
    return out;
}

std::string QuotedPath(const std::string& path) {
    std::string out = "\"";
    for (const char c : path) {
        Escape(out, static_cast<unsigned char>(c));
    }
    return out + "\"";
}

struct FunctionName {
    std::string space;
    std::string name;

    static FunctionName Parse(const std::string& text) {
        const auto split = text.rfind("::");
        return split == std::string::npos
                   ? FunctionName{.space = "", .name = text}
                   : FunctionName{.space = text.substr(0, split), .name = text.substr(split + 2)};
    }
    std::string Declaration() const {
        const std::string declaration = "void " + name + "();\n";
        return space.empty() ? declaration : "namespace " + space + " {\n" + declaration + "}\n";
    }
};

std::string Source(const Pack& pack, const std::string& compressed, const FunctionName& function,
                   const std::string& header) {
    std::ostringstream out;
    out << "// Generated by hemline_asset_packer: " << pack.files.size() << " data files, "
        << pack.bytes.size() << " bytes, " << compressed.size()
        << " compressed. The build writes it again whenever a packed file changes.\n"
        << "#include \"" << header << "\"\n\n#include \"device/CompressedBytes.h\"\n"
        << "#include \"platform/data/PackedFiles.h\"\n\n";
    if (!pack.files.empty()) {
        out << "namespace {\n\nconstexpr char kCompressed[] =\n" << Literal(compressed) << ";\n";
        out << "constexpr std::size_t kSize = " << pack.bytes.size() << ";\n\n";
        out << "constexpr platform::PackedFiles::File kFiles[] = {\n";
        for (const Packed& file : pack.files) {
            out << "    {.path = " << QuotedPath(file.path) << ", .offset = " << file.offset
                << ", .size = " << file.size << "},\n";
        }
        out << "};\n\n} // namespace\n\n";
    }
    const std::string install =
        pack.files.empty() ? "platform::PackedFiles::Install({}, {});"
                           : "platform::PackedFiles::InstallOwned(\n"
                             "        device::CompressedBytes::Inflate(std::string_view(kCompressed, "
                             "sizeof(kCompressed) - 1), kSize),\n"
                             "        kFiles);";
    const std::string body = "void " + function.name + "() {\n    " + install + "\n}\n";
    out << (function.space.empty() ? body : "namespace " + function.space + " {\n\n" + body + "\n}\n");
    return out.str();
}

void Write(const fs::path& file, const std::string& text) {
    const fs::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            throw PackError(file.string() + ": can not be written");
        }
    }
    std::error_code error;
    fs::rename(partial, file, error);
    if (error) {
        throw PackError(file.string() + ": can not be written (" + error.message() + ")");
    }
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: hemline_asset_packer OUT.cpp FUNCTION [--folder FOLDER MOUNT]... [--file FILE PATH]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2 || args.size() % 3 != 2) {
        return Usage();
    }
    try {
        Pack pack;
        for (std::size_t i = 2; i < args.size(); i += 3) {
            if (args[i] == "--folder") {
                AddFolder(pack, args[i + 1], args[i + 2]);
            } else if (args[i] == "--file") {
                Add(pack, args[i + 1], args[i + 2]);
            } else {
                return Usage();
            }
        }
        const fs::path source = args[0];
        const fs::path header = fs::path(source).replace_extension(".h");
        const FunctionName function = FunctionName::Parse(args[1]);
        Write(header,
              "// Generated by hemline_asset_packer: installs the data files packed into this build.\n"
              "#pragma once\n\n" +
                  function.Declaration());
        const std::string compressed = Compressed(pack.bytes);
        Write(source, Source(pack, compressed, function, header.filename().string()));
        std::printf("hemline_asset_packer: %zu files, %zu bytes, %zu compressed (JSON %zu bytes, %zu before "
                    "minifying)\n",
                    pack.files.size(), pack.bytes.size(), compressed.size(), pack.jsonAfter, pack.jsonBefore);
    } catch (const PackError& e) {
        std::fprintf(stderr, "hemline_asset_packer: %s\n", e.what());
        return 1;
    }
    return 0;
}
