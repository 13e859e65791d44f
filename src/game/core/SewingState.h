// SewingState: the stage of the current customer order, stored as its integer value.
#pragma once

enum class SewingState { Entry = 0, Measurement = 1, Cutting = 2, Sewing = 3, CompleteOutfit = 4 };
