// OwnedFile: a C stream that closes itself, so a writer's file can never leak or close twice.
#pragma once

#include <cstdio>
#include <memory>

namespace device {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

} // namespace device
