// GameTypes: registers every type the game's scene and resource files may name.
#pragma once

// Idempotent; call once at start-up, before any scene file is read. Registers the engine's types too.
void RegisterGameTypes();
