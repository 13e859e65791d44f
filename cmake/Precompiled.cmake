# Precompiled headers: nearly every source includes the same standard, glm and JSON headers, and every
# test GoogleTest; parsing them once per target instead of once per source saves a fifth of the clang
# preset's clean build. The GCC presets go without: GCC 12 reading a precompiled header reports false
# -Warray-bounds errors inside libstdc++'s string code that it does not report without one. Builds
# without HEMLINE_PCH and clang-tidy read each source with only its own includes, so a missing include
# still shows.
option(HEMLINE_PCH "Precompile the common standard, glm, JSON and GoogleTest headers" OFF)

set(HEMLINE_PCH_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
    <stdexcept> <string> <string_view> <utility> <vector>
    <glm/geometric.hpp> <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
    <nlohmann/json.hpp>)
set(HEMLINE_PCH_TEST_HEADERS <gmock/gmock.h> <gtest/gtest.h>)

# hemline_precompile(target [TESTS]): the common headers for a target of many sources; TESTS adds
# GoogleTest's.
function(hemline_precompile target)
    if(NOT HEMLINE_PCH)
        return()
    endif()
    set(headers ${HEMLINE_PCH_HEADERS})
    if("TESTS" IN_LIST ARGN)
        list(APPEND headers ${HEMLINE_PCH_TEST_HEADERS})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
