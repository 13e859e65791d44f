// Benchmarks of the game's generated pictures as a drawing run makes them, on one thread as a browser
// does (the desktop paints the sprites on several).
//
//   BM_ShippedImagesLoad         assets/images read into recipes (the palette too); nothing painted.
//   BM_ShippedSpriteSheetPack    every UI sprite painted and packed into the sheet, on one thread.
//   BM_ShippedTexturePaint/i     the i-th texture (by name) painted, as the renderer asks for it when a
//                                mesh or line first draws with it.
//   BM_ShippedTexturesPaint      every texture painted, one after another.
//   BM_ShippedPicturesStart      what a run does before its first frame: the images loaded, the sheet
//                                packed on one thread and every model built.
#include "app/Assets.h"
#include "device/images/ImageLibrary.h"
#include "device/images/ImagePainter.h"
#include "device/images/SpriteSheet.h"
#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>

namespace {

using device::images::ImageLibrary;

std::optional<ImageLibrary> Load(benchmark::State& state) {
    const std::string root = app::Assets::Root();
    try {
        return ImageLibrary::Load(root + "/images", root + "/palette.json");
    } catch (const platform::SceneFileError& e) {
        state.SkipWithError(e.what());
        return std::nullopt;
    }
}

void BM_ShippedImagesLoad(benchmark::State& state) {
    for (auto _ : state) {
        const auto library = Load(state);
        if (!library) {
            return;
        }
        benchmark::DoNotOptimize(library->Find("panel"));
    }
}
BENCHMARK(BM_ShippedImagesLoad)->Unit(benchmark::kMillisecond);

void BM_ShippedSpriteSheetPack(benchmark::State& state) {
    const auto library = Load(state);
    if (!library) {
        return;
    }
    const auto sprites = library->Sprites();
    std::size_t pixels = 0;
    for (const auto* sprite : sprites) {
        pixels += static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height);
    }
    for (auto _ : state) {
        const auto sheet = device::images::SpriteSheet::Pack(sprites, 1);
        benchmark::DoNotOptimize(sheet.Image().pixels.data());
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["sprite_pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_ShippedSpriteSheetPack)->Unit(benchmark::kMillisecond);

void BM_ShippedTexturePaint(benchmark::State& state) {
    const auto library = Load(state);
    if (!library) {
        return;
    }
    const auto textures = library->Textures();
    const auto index = static_cast<std::size_t>(state.range(0));
    if (index >= textures.size()) {
        state.SkipWithError("no texture at that index");
        return;
    }
    const auto& recipe = *textures[index];
    for (auto _ : state) {
        const auto image = device::images::ImagePainter::Paint(recipe);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetLabel(recipe.name + " " + std::to_string(recipe.width) + "x" + std::to_string(recipe.height));
}
BENCHMARK(BM_ShippedTexturePaint)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

void BM_ShippedTexturesPaint(benchmark::State& state) {
    const auto library = Load(state);
    if (!library) {
        return;
    }
    const auto textures = library->Textures();
    for (auto _ : state) {
        for (const auto* recipe : textures) {
            const auto image = device::images::ImagePainter::Paint(*recipe);
            benchmark::DoNotOptimize(image.pixels.data());
        }
    }
    state.counters["textures"] = static_cast<double>(textures.size());
}
BENCHMARK(BM_ShippedTexturesPaint)->Unit(benchmark::kMillisecond);

void BM_ShippedPicturesStart(benchmark::State& state) {
    const std::string root = app::Assets::Root();
    try {
        for (auto _ : state) {
            const auto library = ImageLibrary::Load(root + "/images", root + "/palette.json");
            const auto sheet = device::images::SpriteSheet::Pack(library.Sprites(), 1);
            benchmark::DoNotOptimize(sheet.Image().pixels.data());
            const platform::Palette palette = platform::Palette::Read(root + "/palette.json");
            const auto catalog = device::models::ModelCatalog::ReadFolder(root + "/models", palette);
            const auto meshes = device::models::ModelBuilder(catalog, palette).BuildAll();
            benchmark::DoNotOptimize(meshes);
        }
    } catch (const platform::SceneFileError& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_ShippedPicturesStart)->Unit(benchmark::kMillisecond);

} // namespace
