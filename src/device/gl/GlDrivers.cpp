#include "device/gl/GlDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <string_view>

namespace device::gl {

void GlDrivers::KeepLoaded() {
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

} // namespace device::gl
