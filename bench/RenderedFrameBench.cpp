// Benchmarks of frames drawn by the renderer at 540 x 960 on a context with no display (llvmpipe here):
// the shipped shop at each stage while the bot plays it, and the start of a process to its first frame.
//
//   BM_RenderedFrame         one frame at a stage (arguments as BM_StageFrame's): the scene's logic
//                            (Engine::Frame) and Renderer::Draw. Time and CPU are of those two on the
//                            game's thread, the cost the frame budget is about; the GPU's completion
//                            (glFinish) is outside them. Counters, per frame: logic_us and draw_us (the
//                            thread's processor time of each), draw_finish_us (wall time of the draw
//                            up to its completion), raster_cpu_us (the driver's own threads' processor
//                            time over it, which on llvmpipe is the GPU's work), draw_calls (and the
//                            most of any frame), triangles.
//   BM_RenderedFrameParts    the same frames drawn by the renderer's two parts one after the other, as
//                            Renderer::Draw calls them: scene_us (the 3D view) and ui_us (the UI); and
//                            scene_list_us and ui_list_us, each part's CPU half (the scene walked into
//                            the part's list) run once more on its own before the part: a part's GL
//                            submission is its time less its list's.
//   BM_StartupToFirstDrawnFrame  in this process: a context and a framebuffer made, the game's data
//                            loaded, the renderer made, one frame run and drawn to completion; the parts
//                            in context_ms, data_ms, renderer_ms and frame_ms.
//
// A renderer is made anew whenever the shop is; its first frame, which uploads what it keeps, is drawn
// then and not measured.
#include "OffscreenTarget.h"
#include "ProcessStats.h"
#include "QuietOutput.h"
#include "ShippedShop.h"
#include "StagePlayer.h"
#include "app/Assets.h"
#include "device/render/FrameStats.h"
#include "device/render/RenderList.h"
#include "device/render/RenderListBuilder.h"
#include "device/render/Renderer.h"
#include "device/render/SceneRenderer.h"
#include "device/render/UiDrawList.h"
#include "device/render/UiDrawListBuilder.h"
#include "device/render/UiRenderer.h"
#include "device/text/FontAtlas.h"
#include "device/text/UiFontAtlas.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace {

using device::render::FrameStats;
using device::render::RenderTarget;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The whole renderer, as the game draws a frame.
class WholeRenderer {
public:
    static constexpr std::array<const char*, 1> kParts{"draw_us"};

    bool Create(std::string& error) {
        renderer_.reset();
        // Drawn as the game's window draws (no multisampling on a software rasteriser).
        renderer_ = device::render::Renderer::Create(
            device::render::RendererOptions::ForWindow(app::Assets::UiFont(), app::Assets::UiAtlas()), error);
        return renderer_ != nullptr;
    }
    // Adds the thread's processor time of each part to `seconds`.
    FrameStats Draw(platform::Scene& scene, const RenderTarget& target, std::array<double, 1>& seconds) {
        const double start = bench::ProcessStats::ThreadCpuSeconds();
        renderer_->Draw(scene, target);
        seconds[0] += bench::ProcessStats::ThreadCpuSeconds() - start;
        return renderer_->Stats();
    }

private:
    std::unique_ptr<device::render::Renderer> renderer_;
};

// The renderer's 3D part and then its UI part, each measured on its own, and before each the CPU half of
// that part (the walk of the scene into its list, no GL) once more, on its own: a part's GL submission
// is its time less its list's.
class SplitRenderer {
public:
    static constexpr std::array<const char*, 4> kParts{"scene_list_us", "scene_us", "ui_list_us", "ui_us"};

    bool Create(std::string& error) {
        scene_.reset();
        ui_.reset();
        scene_ = device::render::SceneRenderer::Create(
            error, device::render::RendererOptions::ForWindow(app::Assets::UiFont(), app::Assets::UiAtlas())
                       .multisamples);
        ui_ = scene_ != nullptr
                  ? device::render::UiRenderer::Create(app::Assets::UiFont(), app::Assets::UiAtlas(), error)
                  : nullptr;
        if (!atlas_) {
            // The UI list's own font, baked once: labels are laid out from its glyphs as the renderer's are.
            std::string fontError;
            atlas_ = device::UiFontAtlas::Load(app::Assets::UiFont(), app::Assets::UiAtlas(), fontError);
            uiLists_.emplace(atlas_ ? &*atlas_ : nullptr, 0);
        }
        return ui_ != nullptr;
    }
    FrameStats Draw(platform::Scene& scene, const RenderTarget& target, std::array<double, 4>& seconds) {
        FrameStats stats;
        std::array<double, 5> at{};
        at[0] = bench::ProcessStats::ThreadCpuSeconds();
        device::render::RenderListBuilder::Build(scene, target.size, sceneList_);
        at[1] = bench::ProcessStats::ThreadCpuSeconds();
        scene_->Draw(scene, target, stats);
        at[2] = bench::ProcessStats::ThreadCpuSeconds();
        uiLists_->Build(scene, uiList_);
        at[3] = bench::ProcessStats::ThreadCpuSeconds();
        ui_->Draw(scene, target, stats);
        at[4] = bench::ProcessStats::ThreadCpuSeconds();
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            seconds[i] += at[i + 1] - at[i];
        }
        return stats;
    }

private:
    std::unique_ptr<device::render::SceneRenderer> scene_;
    std::unique_ptr<device::render::UiRenderer> ui_;
    std::optional<device::FontAtlas> atlas_;
    std::optional<device::render::UiDrawListBuilder> uiLists_;
    device::render::RenderList sceneList_;
    device::render::UiDrawList uiList_;
};

// What the measured frames cost in all, in seconds.
template <std::size_t Parts>
struct FrameCosts {
    double logic = 0.0;
    std::array<double, Parts> parts{};
    double drawToCompletion = 0.0;
    double raster = 0.0;
    double drawCalls = 0.0;
    int mostDrawCalls = 0;
    double triangles = 0.0;
};

template <typename Drawer>
void Report(benchmark::State& state, const FrameCosts<Drawer::kParts.size()>& costs, long setUps) {
    const auto perFrame = [](double value) {
        return benchmark::Counter(value, benchmark::Counter::kAvgIterations);
    };
    state.counters["logic_us"] = perFrame(costs.logic * 1e6);
    for (std::size_t i = 0; i < Drawer::kParts.size(); ++i) {
        state.counters[Drawer::kParts[i]] = perFrame(costs.parts[i] * 1e6);
    }
    state.counters["draw_finish_us"] = perFrame(costs.drawToCompletion * 1e6);
    state.counters["raster_cpu_us"] = perFrame(costs.raster * 1e6);
    state.counters["draw_calls"] = perFrame(costs.drawCalls);
    state.counters["draw_calls_max"] = costs.mostDrawCalls;
    state.counters["triangles"] = perFrame(costs.triangles);
    state.counters["set_ups"] = static_cast<double>(setUps);
}

// Frames of the benchmark's stage: the engine's frame and the draw measured, the bot's turn and the
// GPU's completion not.
template <typename Drawer>
void MeasureFrames(benchmark::State& state) {
    bench::QuietOutput quiet;
    std::string error;
    const auto offscreen = bench::OffscreenTarget::Create(bench::OffscreenTarget::kPortrait, error);
    if (!offscreen) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return;
    }
    const RenderTarget& target = offscreen->Target();
    bench::StagePlayer player(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Drawer drawer;
    FrameCosts<Drawer::kParts.size()> costs;
    std::array<double, Drawer::kParts.size()> unmeasured{};
    for (auto _ : state) {
        state.PauseTiming();
        if (player.Prepare()) {
            if (!drawer.Create(error)) {
                state.SkipWithError(("no renderer: " + error).c_str());
                break;
            }
            drawer.Draw(player.Engine().ActiveScene(), target, unmeasured);
            bench::OffscreenTarget::Finish();
        }
        state.ResumeTiming();
        const double start = bench::ProcessStats::ThreadCpuSeconds();
        player.Engine().Frame();
        costs.logic += bench::ProcessStats::ThreadCpuSeconds() - start;
        const double wallBefore = WallSeconds();
        const double processBefore = bench::ProcessStats::CpuSeconds();
        const double threadBefore = bench::ProcessStats::ThreadCpuSeconds();
        const FrameStats stats = drawer.Draw(player.Engine().ActiveScene(), target, costs.parts);
        state.PauseTiming();
        bench::OffscreenTarget::Finish();
        costs.drawToCompletion += WallSeconds() - wallBefore;
        costs.raster += (bench::ProcessStats::CpuSeconds() - processBefore) -
                        (bench::ProcessStats::ThreadCpuSeconds() - threadBefore);
        costs.drawCalls += stats.drawCalls;
        costs.mostDrawCalls = std::max(costs.mostDrawCalls, stats.drawCalls);
        costs.triangles += static_cast<double>(stats.triangles);
        state.ResumeTiming();
    }
    Report<Drawer>(state, costs, player.SetUps());
}

// A fixed number of frames from the stage's start, so every run measures the same frames; every stage
// lasts longer than that.
constexpr int kFrames = 600;

void BM_RenderedFrame(benchmark::State& state) {
    MeasureFrames<WholeRenderer>(state);
}
BENCHMARK(BM_RenderedFrame)
    ->Apply(bench::StagePlayer::EveryStage)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_RenderedFrameParts(benchmark::State& state) {
    MeasureFrames<SplitRenderer>(state);
}
BENCHMARK(BM_RenderedFrameParts)
    ->Apply(bench::StagePlayer::EveryStage)
    ->Iterations(kFrames / 2)
    ->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    bench::QuietOutput quiet;
    std::array<double, 4> seconds{};
    for (auto _ : state) {
        std::string error;
        const double start = WallSeconds();
        auto offscreen = bench::OffscreenTarget::Create(bench::OffscreenTarget::kPortrait, error);
        const double contextMade = WallSeconds();
        auto shop = std::make_unique<bench::ShippedShop>(bench::ShippedShop::StoreAt(0, 0));
        const double dataLoaded = WallSeconds();
        auto renderer =
            offscreen != nullptr
                ? device::render::Renderer::Create(
                      {.fontPath = app::Assets::UiFont(), .atlasPath = app::Assets::UiAtlas()}, error)
                : nullptr;
        const double rendererMade = WallSeconds();
        if (renderer == nullptr) {
            state.SkipWithError(("no renderer: " + error).c_str());
            break;
        }
        shop->Engine().Frame();
        renderer->Draw(shop->Engine().ActiveScene(), offscreen->Target());
        bench::OffscreenTarget::Finish();
        const double drawn = WallSeconds();
        state.PauseTiming();
        seconds[0] += contextMade - start;
        seconds[1] += dataLoaded - contextMade;
        seconds[2] += rendererMade - dataLoaded;
        seconds[3] += drawn - rendererMade;
        renderer.reset();
        shop.reset();
        offscreen.reset();
        state.ResumeTiming();
    }
    const auto perRun = [](double value) {
        return benchmark::Counter(value, benchmark::Counter::kAvgIterations);
    };
    state.counters["context_ms"] = perRun(seconds[0] * 1e3);
    state.counters["data_ms"] = perRun(seconds[1] * 1e3);
    state.counters["renderer_ms"] = perRun(seconds[2] * 1e3);
    state.counters["frame_ms"] = perRun(seconds[3] * 1e3);
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->UseRealTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
