// Benchmarks of the stages' per-frame path holds: the measuring hand's path constraint and the
// scissors' hold on the cutting line, each with the designer's default precisions (100 coarse, 200 fine)
// on a winding path of 8 waypoints. Reported as time per frame, with the path evaluations per frame. The
// scissors are measured twice: on a path at the scene's root, and two levels down as the shop's stage
// lines are (Levels/Cutting/CuttingLine), where every world read of the path stands on its parents.
#include "game/stages/CorvaneJoint.h"
#include "game/stages/ManualHandMove.h"
#include "game/stages/PathConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <glm/vec3.hpp>

namespace {

using platform::GameObject;

// A shop-sized path that winds over the table, as the measuring and cutting paths do.
platform::PathComponent& AddPath(platform::Scene& scene, platform::Transform* parent = nullptr) {
    GameObject& object = scene.CreateObject("Path", parent);
    object.GetTransform().SetPosition({1.0f, 0.5f, 2.0f});
    auto& path = object.AddComponent<platform::PathComponent>();
    path.waypoints = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.5f}, {2.0f, 0.1f, 0.2f}, {3.0f, 0.0f, 1.0f},
                      {3.5f, 0.2f, 2.0f}, {2.5f, 0.1f, 2.8f}, {1.2f, 0.0f, 2.5f}, {0.5f, 0.0f, 3.2f}};
    return path;
}

// Where the frame's push leaves the held object: alternately either side of the path, so every measured
// frame has a real search to do.
glm::vec3 Pushed(std::int64_t frame) {
    return frame % 2 == 0 ? glm::vec3{3.2f, 0.7f, 3.1f} : glm::vec3{2.9f, 0.4f, 3.6f};
}

// Path evaluations per measured frame.
void CountEvaluations(benchmark::State& state, std::uint64_t before) {
    state.counters["evaluations_per_frame"] = benchmark::Counter(
        static_cast<double>(PathConstraint::Evaluations() - before), benchmark::Counter::kAvgIterations);
}

void BM_StageHandPathConstraint(benchmark::State& state) {
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    platform::PathComponent& path = AddPath(scene);
    GameObject& hand = scene.CreateObject("Hand");
    auto& body = hand.AddComponent<platform::Rigidbody>();
    body.isKinematic = true;
    auto& mover = hand.AddComponent<ManualHandMove>();
    // Awake only: the hold is measured alone, without the start-up's camera and screens.
    mover.SetEnabled(false);
    mover.connectedPath = &path;
    mover.rb = &body;
    mover.motor = true;
    const std::uint64_t before = PathConstraint::Evaluations();
    std::int64_t frame = 0;
    for (auto _ : state) {
        hand.GetTransform().SetPosition(Pushed(frame++));
        body.velocity = {0.3f, 0.1f, 0.2f};
        mover.HoldOnPath();
        benchmark::DoNotOptimize(hand.GetTransform().Position());
    }
    CountEvaluations(state, before);
}
BENCHMARK(BM_StageHandPathConstraint)->Unit(benchmark::kMicrosecond);

void HoldScissors(benchmark::State& state, bool nested) {
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    platform::Transform* stage = nullptr;
    if (nested) {
        GameObject& levels = scene.CreateObject("Levels");
        levels.GetTransform().SetPosition({0.0f, 0.2f, -1.0f});
        GameObject& cutting = scene.CreateObject("Cutting", levels);
        cutting.GetTransform().SetLocalEulerAngles({0.0f, 15.0f, 0.0f});
        stage = &cutting.GetTransform();
    }
    platform::PathComponent& path = AddPath(scene, stage);
    GameObject& scissors = scene.CreateObject("Scissors");
    auto& body = scissors.AddComponent<platform::Rigidbody>();
    body.isKinematic = true;
    auto& joint = scissors.AddComponent<CorvaneJoint>();
    joint.connectedPath = &path;
    joint.followPathOrientation = true;
    const std::uint64_t before = PathConstraint::Evaluations();
    std::int64_t frame = 0;
    for (auto _ : state) {
        scissors.GetTransform().SetPosition(Pushed(frame++));
        body.velocity = {0.3f, 0.1f, 0.2f};
        joint.HoldOnPath();
        benchmark::DoNotOptimize(scissors.GetTransform().Position());
    }
    CountEvaluations(state, before);
}

void BM_StageScissorsPathHold(benchmark::State& state) {
    HoldScissors(state, false);
}
BENCHMARK(BM_StageScissorsPathHold)->Unit(benchmark::kMicrosecond);

void BM_StageScissorsPathHoldNested(benchmark::State& state) {
    HoldScissors(state, true);
}
BENCHMARK(BM_StageScissorsPathHoldNested)->Unit(benchmark::kMicrosecond);

} // namespace
