// Benchmarks of the shipped models, as a drawing run builds them at start-up before its first frame.
//
//   BM_ShippedModelsBuild   the palette and every file of assets/models read and checked, and every
//                           model built into meshes with its blend shapes (no GPU upload).
#include "app/Assets.h"
#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_ShippedModelsBuild(benchmark::State& state) {
    const std::string root = app::Assets::Root();
    std::size_t models = 0;
    std::size_t vertices = 0;
    std::size_t targets = 0;
    try {
        for (auto _ : state) {
            const platform::Palette palette = platform::Palette::Read(root + "/palette.json");
            const device::models::ModelCatalog catalog =
                device::models::ModelCatalog::ReadFolder(root + "/models", palette);
            const auto meshes = device::models::ModelBuilder(catalog, palette).BuildAll();
            models = meshes.size();
            vertices = 0;
            targets = 0;
            for (const auto& [name, mesh] : meshes) {
                vertices += mesh.vertices.size();
                targets += mesh.targets.size();
            }
            benchmark::DoNotOptimize(meshes);
        }
    } catch (const platform::SceneFileError& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["models"] = static_cast<double>(models);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["blend_shapes"] = static_cast<double>(targets);
}
BENCHMARK(BM_ShippedModelsBuild)->Unit(benchmark::kMillisecond);

} // namespace
