// OccasionName: an occasion's name as the game's texts spell it ("Wedding", "Party", ...).
#pragma once

#include "game/core/OccasionType.h"

#include <string>

// The enum's own name; a value the game does not know reads as its number.
std::string OccasionName(OccasionType occasion);
