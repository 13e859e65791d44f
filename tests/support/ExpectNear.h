// ExpectNear: vectors and colours checked against the ones expected, every component within a tolerance
// (Near for a check written in place, ExpectNear for one that fails at the line that called it), and
// rotations against Euler degrees (Turned).
#pragma once

#include "platform/core/Rotation.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>

namespace testing_support {

inline constexpr float kNearTolerance = 1e-4f;

// Whether every component is within `tolerance`; when not, both vectors in full. The expected vector
// takes its length from the actual one, so it can be written as a braced list.
template <glm::length_t N, glm::qualifier Q>
::testing::AssertionResult Near(const glm::vec<N, float, Q>& actual,
                                const std::type_identity_t<glm::vec<N, float, Q>>& expected,
                                float tolerance = kNearTolerance) {
    bool near = true;
    for (glm::length_t i = 0; i < N; ++i) {
        // Written so that a NaN is never near.
        near = near && std::abs(actual[i] - expected[i]) <= tolerance;
    }
    if (near) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream text;
    text.precision(std::numeric_limits<float>::max_digits10);
    text << "(";
    for (glm::length_t i = 0; i < N; ++i) {
        text << (i == 0 ? "" : ", ") << actual[i];
    }
    text << ") is not within " << tolerance << " of (";
    for (glm::length_t i = 0; i < N; ++i) {
        text << (i == 0 ? "" : ", ") << expected[i];
    }
    text << ")";
    return ::testing::AssertionFailure() << text.str();
}

// Near, failing the test at the caller's line with `what` before the vectors. The caller's file and line
// come from the builtins both compilers have: clang 14 has no std::source_location.
template <glm::length_t N, glm::qualifier Q>
void ExpectNear(const glm::vec<N, float, Q>& actual,
                const std::type_identity_t<glm::vec<N, float, Q>>& expected, float tolerance = kNearTolerance,
                const std::string& what = "", const char* file = __builtin_FILE(),
                int line = __builtin_LINE()) {
    const ::testing::AssertionResult near = Near(actual, expected, tolerance);
    if (!near) {
        ADD_FAILURE_AT(file, line) << (what.empty() ? "" : what + ": ") << near.message();
    }
}

// A rotation against Euler degrees: whether it is within `degrees` of it, and when not, by how much.
inline ::testing::AssertionResult Turned(glm::quat actual, glm::vec3 expectedDegrees, float degrees = 0.01f) {
    const float angle = platform::Rotation::Angle(actual, platform::Rotation::Euler(expectedDegrees));
    if (angle <= degrees) {
        return ::testing::AssertionSuccess();
    }
    const glm::vec3 euler = platform::Rotation::ToEuler(actual);
    return ::testing::AssertionFailure() << "rotation (" << euler.x << ", " << euler.y << ", " << euler.z
                                         << ") is " << angle << " degrees off (" << expectedDegrees.x << ", "
                                         << expectedDegrees.y << ", " << expectedDegrees.z << ")";
}

} // namespace testing_support
