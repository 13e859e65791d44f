// PinLoadedGlDrivers: keeps the GL driver modules loaded until the test program exits.
//
// Mesa unloads its DRI driver (llvmpipe) when the last EGL display goes, but what the driver allocated
// once per process stays behind: with the module gone nothing points at it any more and LeakSanitizer
// reports it, with no module to name. Pinned, the driver's globals still hold it at exit, so the
// sanitizer needs no suppressions and every leak it reports is one of ours.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace testing_support {

inline void PinLoadedGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t /*size*/, void* /*data*/) {
            const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string_view::npos) {
                // Already loaded, so this only marks it never to be unloaded; the handle is not ours to
                // close.
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

} // namespace testing_support
