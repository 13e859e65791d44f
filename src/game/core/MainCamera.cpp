#include "game/core/MainCamera.h"

platform::Camera* MainCamera::RigCamera() const {
    const platform::Transform& rig = GetTransform();
    if (rig.ChildCount() == 0) {
        return nullptr;
    }
    return rig.GetChild(0).GetGameObject().GetComponent<platform::Camera>();
}

void MainCamera::SetBlurSource(bool on) {
    blurSource->SetEnabled(on);
}

void MainCamera::Describe(platform::TypeBuilder<MainCamera>& type) {
    DescribeSingleton(type);
    type.Field("offset", &MainCamera::offset)
        .Field("confetti", &MainCamera::confetti)
        .Field("blurSettings", &MainCamera::blurSettings)
        .Field("hand", &MainCamera::hand)
        .Field("angleX", &MainCamera::angleX)
        .Field("angleY", &MainCamera::angleY)
        .Field("entryPLayerCamera", &MainCamera::entryPLayerCamera)
        .Field("table", &MainCamera::table)
        .Field("blurSource", &MainCamera::blurSource);
}
