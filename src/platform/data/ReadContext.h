// ReadContext: what a field codec may ask of the file being read (objects by path, the palette, where
// it is).
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class Palette;

class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Every object at `path` ("/Levels/Entry", or "template:/Coin/Body"); a good path names one.
    virtual std::vector<GameObject*> Objects(std::string_view path) = 0;
    // The named colours a colour field may give by name; none where the file has no palette.
    virtual const Palette* Colours() const { return nullptr; }

    // The field being read, for messages: "CamPos[2]", "sounds[0].volume".
    std::string FieldPath() const;
    void Push(std::string segment) { path_.push_back(std::move(segment)); }
    void Pop() { path_.pop_back(); }

private:
    std::vector<std::string> path_;
};

// Keeps a segment on the field path while a nested value is read. When a fault unwinds through it, the
// segment stays, so the handler can still name the whole path.
class FieldScope {
public:
    FieldScope(ReadContext& context, std::string segment)
        : context_(context), exceptions_(std::uncaught_exceptions()) {
        context_.Push(std::move(segment));
    }
    ~FieldScope() {
        if (std::uncaught_exceptions() == exceptions_) {
            context_.Pop();
        }
    }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    ReadContext& context_;
    int exceptions_;
};

} // namespace platform
