// GlDrivers: keeps the GL driver modules loaded until the program exits.
//
// Mesa unloads its DRI driver (llvmpipe) when the last EGL display goes, but what the driver allocated
// once per process stays behind with nothing pointing at it, and LeakSanitizer reports it with no module
// to name. Kept loaded, the driver's globals still hold it at exit, so a sanitizer build of the program
// reports only leaks of ours. Called once the driver is loaded: an EGL display initialised, or a
// window's context asked for (made or not).
#pragma once

namespace device::gl {

class GlDrivers {
public:
    static void KeepLoaded();
};

} // namespace device::gl
