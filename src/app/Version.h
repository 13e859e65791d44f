// Version: the program's version, as the project in CMakeLists.txt names it. A recorded session carries it,
// since input recorded by one version need not play the same on another.
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kVersion = "0.1.0";

} // namespace app
