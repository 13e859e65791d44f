// SceneFileError: a fault in a scene or resource file, with the one message that names it.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that does not fit its field: what the field expects and what the file holds.
class FieldValueError : public std::runtime_error {
public:
    FieldValueError(std::string expected, std::string found)
        : std::runtime_error("expected " + expected + ", found " + found), expected_(std::move(expected)),
          found_(std::move(found)) {}
    const std::string& Expected() const { return expected_; }
    const std::string& Found() const { return found_; }

private:
    std::string expected_;
    std::string found_;
};

} // namespace platform
