#include "platform/motion/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace platform {

namespace {

constexpr double kPi = std::numbers::pi;

// Back overshoot amounts: the classic 10 % overshoot, and its scaled-up value for the two-sided curve.
constexpr double kBackC1 = 1.70158;
constexpr double kBackC2 = kBackC1 * 1.525;

// Elastic angular frequencies: a period of 0.3 for the one-sided curves, 0.45 for the two-sided one.
constexpr double kElasticC4 = 2.0 * kPi / 3.0;
constexpr double kElasticC5 = 2.0 * kPi / 4.5;

// Bounce parabola: height factor and the width that fits four bounces into 0..1.
constexpr double kBounceN1 = 7.5625;
constexpr double kBounceD1 = 2.75;

// Spring damping and frequency; the divisor makes the curve land on 1 at t = 1.
constexpr double kSpringDamping = 6.0;
constexpr double kSpringOmega = 4.0 * kPi;

// Punch swings three full times while its amplitude fades quadratically.
constexpr double kPunchOmega = 6.0 * kPi;

double Linear(double t) {
    return t;
}

double InPower(double t, int power) {
    return std::pow(t, power);
}

double OutPower(double t, int power) {
    return 1.0 - std::pow(1.0 - t, power);
}

double InOutPower(double t, int power) {
    return t < 0.5 ? std::pow(2.0, power - 1) * std::pow(t, power)
                   : 1.0 - std::pow(2.0 - 2.0 * t, power) / 2.0;
}

double InSine(double t) {
    return 1.0 - std::cos(t * kPi / 2.0);
}

double OutSine(double t) {
    return std::sin(t * kPi / 2.0);
}

double InOutSine(double t) {
    return (1.0 - std::cos(t * kPi)) / 2.0;
}

// The exponential curves never reach their ends by formula, so the ends are set exactly.
double InExpo(double t) {
    return t <= 0.0 ? 0.0 : std::exp2(10.0 * t - 10.0);
}

double OutExpo(double t) {
    return t >= 1.0 ? 1.0 : 1.0 - std::exp2(-10.0 * t);
}

double InOutExpo(double t) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    return t < 0.5 ? std::exp2(20.0 * t - 10.0) / 2.0 : (2.0 - std::exp2(10.0 - 20.0 * t)) / 2.0;
}

double InCirc(double t) {
    return 1.0 - std::sqrt(1.0 - t * t);
}

double OutCirc(double t) {
    return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
}

double InOutCirc(double t) {
    if (t < 0.5) {
        return (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0;
    }
    const double u = 2.0 - 2.0 * t;
    return (1.0 + std::sqrt(1.0 - u * u)) / 2.0;
}

double OutBounce(double t) {
    if (t < 1.0 / kBounceD1) {
        return kBounceN1 * t * t;
    }
    if (t < 2.0 / kBounceD1) {
        const double u = t - 1.5 / kBounceD1;
        return kBounceN1 * u * u + 0.75;
    }
    if (t < 2.5 / kBounceD1) {
        const double u = t - 2.25 / kBounceD1;
        return kBounceN1 * u * u + 0.9375;
    }
    const double u = t - 2.625 / kBounceD1;
    return kBounceN1 * u * u + 0.984375;
}

double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

double InOutBounce(double t) {
    return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
}

// (c1 + 1) t^3 - c1 t^2, regrouped so the ends come out exact: the rounded c1 + 1 would leave 2e-16 at 0.
double InBack(double t) {
    return t * t * t + kBackC1 * t * t * (t - 1.0);
}

// Mirror of InBack: 1 + (c1 + 1) u^3 + c1 u^2 with u = t - 1, regrouped the same way.
double OutBack(double t) {
    const double u = t - 1.0;
    return 1.0 + u * u * u + kBackC1 * u * u * (u + 1.0);
}

double InOutBack(double t) {
    if (t < 0.5) {
        const double u = 2.0 * t;
        return u * u * ((kBackC2 + 1.0) * u - kBackC2) / 2.0;
    }
    const double u = 2.0 * t - 2.0;
    return (u * u * ((kBackC2 + 1.0) * u + kBackC2) + 2.0) / 2.0;
}

// The elastic curves only approach their ends by formula, so the ends are set exactly.
double InElastic(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    return -std::exp2(10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElasticC4);
}

double OutElastic(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    return std::exp2(-10.0 * t) * std::sin((10.0 * t - 0.75) * kElasticC4) + 1.0;
}

double InOutElastic(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    const double wave = std::sin((20.0 * t - 11.125) * kElasticC5);
    return t < 0.5 ? -std::exp2(20.0 * t - 10.0) * wave / 2.0 : std::exp2(10.0 - 20.0 * t) * wave / 2.0 + 1.0;
}

// Overshoots to about 1.22 at t = 0.25 and settles on 1; cos(4 pi) is not exactly 1 in floating point,
// hence the explicit end.
double Spring(double t) {
    if (t >= 1.0) {
        return 1.0;
    }
    return (1.0 - std::exp(-kSpringDamping * t) * std::cos(kSpringOmega * t)) /
           (1.0 - std::exp(-kSpringDamping));
}

// Swings towards the end value and back, fading out; sin(6 pi) is not exactly 0, hence the explicit ends.
double Punch(double t) {
    if (t <= 0.0 || t >= 1.0) {
        return 0.0;
    }
    const double fade = 1.0 - t;
    return std::sin(kPunchOmega * t) * fade * fade;
}

// Names indexed by the enum's value, so the order must follow the enum.
constexpr std::array<std::pair<Ease, std::string_view>, 33> kNames{{
    {Ease::Linear, "linear"},
    {Ease::Spring, "spring"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::Punch, "punch"},
}};

constexpr bool NamesFollowEnumOrder() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (static_cast<std::size_t>(kNames[i].first) != i) {
            return false;
        }
    }
    return static_cast<std::size_t>(Ease::Punch) + 1 == kNames.size();
}
static_assert(NamesFollowEnumOrder(), "kNames must list every Ease in enum order");

// One case per ease: a flat dispatch reads best whole, however long.
double Curve(Ease ease, double t) { // NOLINT(readability-function-size)
    switch (ease) {
    case Ease::Linear:
        return Linear(t);
    case Ease::Spring:
        return Spring(t);
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return OutSine(t);
    case Ease::InOutSine:
        return InOutSine(t);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InOutExpo:
        return InOutExpo(t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return OutCirc(t);
    case Ease::InOutCirc:
        return InOutCirc(t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutBounce(t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return OutBack(t);
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::Punch:
        return Punch(t);
    }
    // A value outside the enum (bad scene data) moves linearly rather than not at all.
    return Linear(t);
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    const double clamped = std::clamp(static_cast<double>(t), 0.0, 1.0);
    return static_cast<float>(Curve(ease, clamped));
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    for (const auto& [ease, easeName] : kNames) {
        if (easeName == name) {
            return ease;
        }
    }
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index].second : std::string_view{};
}

} // namespace platform
