// EngineTypes: registers the engine's own component types, so scene files can name them.
#pragma once

namespace platform {

// Idempotent; call once at start-up, before any scene file is read.
void RegisterEngineTypes();

} // namespace platform
