/*
 * Reads a data file's text and parses it as JSON, turning the failures it handles into a
 * SceneFileError that starts with the path. Read fetches the text through DataFiles under the size
 * limit and hands it to Parse. Parse scans the raw text with BoundsProblem before the JSON library
 * sees it, so excessive nesting is refused before memory is spent on it.
 */
#include "platform/data/JsonFile.h"

#include "platform/data/DataFiles.h"
#include "platform/data/SceneFileError.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

// nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 14: ...".
std::string Reason(const nlohmann::json::exception& e) {
    std::string reason = e.what();
    if (const auto at = reason.find(" at line "); at != std::string::npos) {
        return reason.substr(at + 4);
    }
    if (const auto bracket = reason.find("] "); bracket != std::string::npos) {
        return reason.substr(bracket + 2);
    }
    return reason;
}

// What the parser would take badly, found in the text before it is parsed: nesting deeper than
// kDeepest (the parsed levels would take memory, and whatever walks them the stack) and a number too
// large for a double (the parser's own message names no place). Empty when there is neither; a text that
// is not JSON is left for the parser to name.
std::string BoundsProblem(const std::string& text) {
    int depth = 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    const auto at = [&](std::size_t i, const std::string& problem) {
        // Columns count bytes from 1: with a line starting at offset 10, offset 13 is column 4.
        return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1) + ": " +
               problem;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Strings are skipped whole, so brackets and digits inside them do not count. A
            // backslash also skips the character after it, so an escaped quote does not end the
            // string.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                i += text[i] == '\\' ? 1 : 0;
            }
        } else if (c == '[' || c == '{') {
            // The 100th level passes and the 101st is reported.
            if (++depth > JsonFile::kDeepest) {
                return at(i, "nested deeper than " + std::to_string(JsonFile::kDeepest) +
                                 " levels of arrays and objects, the most a data file may nest");
            }
        } else if (c == ']' || c == '}') {
            // May fall below zero on a stray closing bracket; the parser then fails at that
            // bracket, so the count no longer matters.
            --depth;
        } else if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0) {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[end])) != 0 ||
                    std::string_view("+-.eE").find(text[end]) != std::string_view::npos)) {
                ++end;
            }
            const std::string number = text.substr(i, end - i);
            // strtod gives infinity for a number like 1e400, while a tiny one like 1e-400 is not
            // infinite and passes.
            if (std::isinf(std::strtod(number.c_str(), nullptr))) {
                const std::string shown = number.size() > 40 ? number.substr(0, 37) + "..." : number;
                return at(i, "the number " + shown + " is too large (numbers go up to about 1.8e308)");
            }
            // Steps back by one because the loop adds one: the character after the number may be a
            // bracket or a line break that has to be counted.
            i = end - 1;
        }
    }
    return "";
}

SceneFileError TooLarge(const std::string& path) {
    return SceneFileError(path + ": too large to read (a data file holds at most " +
                          std::to_string(JsonFile::kMostBytes >> 20) + " MiB)");
}

} // namespace

nlohmann::json JsonFile::Read(const std::string& path) {
    std::size_t bytes = 0;
    return Read(path, bytes);
}

nlohmann::json JsonFile::Read(const std::string& path, std::size_t& bytes) {
    std::string text;
    switch (DataFiles::Read(path, text, kMostBytes)) {
    case DataFiles::Fault::Unreadable:
        throw SceneFileError(path + ": can not be read (missing, or no permission)");
    case DataFiles::Fault::TooLarge:
        throw TooLarge(path);
    case DataFiles::Fault::None:
        break;
    }
    // Set before parsing, so the caller has the size even when Parse throws.
    bytes = text.size();
    return Parse(path, text);
}

nlohmann::json JsonFile::Parse(const std::string& path, const std::string& text) {
    // Checked again because Parse can be called directly with a text that did not come through
    // Read.
    if (text.size() > kMostBytes) {
        throw TooLarge(path);
    }
    if (const std::string problem = BoundsProblem(text); !problem.empty()) {
        throw SceneFileError(path + ": " + problem);
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw SceneFileError(path + ": not valid JSON: " + Reason(e));
    } catch (const std::bad_alloc&) {
        throw SceneFileError(path + ": too large to hold in memory");
    }
}

} // namespace platform
