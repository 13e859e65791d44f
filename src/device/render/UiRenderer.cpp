#include "device/render/UiRenderer.h"

namespace device::render {

std::unique_ptr<UiRenderer> UiRenderer::Create(const std::string& /*fontPath*/, std::string& /*error*/) {
    return std::make_unique<UiRenderer>();
}

void UiRenderer::Draw(platform::Scene& /*scene*/, const RenderTarget& /*target*/, FrameStats& /*stats*/) {}

} // namespace device::render
