// StagePictures: one picture of every stage of an order, taken while the bot plays it: a few seconds of
// game time after the stage shows, when its camera has arrived and its play is under way.
#pragma once

#include "device/RgbaImage.h"

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

class OffscreenPainter;

struct StagePicture {
    // The stage's file name ("entry", "measurement", "cutting", "sewing", "occasion") and label.
    std::string name;
    std::string label;
    device::RgbaImage image;
};

class StagePictures {
public:
    static constexpr double kSettleSeconds = 3.0;

    explicit StagePictures(OffscreenPainter& painter) : painter_(painter) {}

    // After each frame: the picture of the stage shown, once it has been shown for kSettleSeconds and
    // when it has none yet.
    void AfterFrame(platform::Engine& engine);
    // In the order the stages came.
    const std::vector<StagePicture>& Pictures() const { return pictures_; }

private:
    bool Has(const std::string& name) const;

    OffscreenPainter& painter_;
    std::vector<StagePicture> pictures_;
    int shownStage_ = -1;
    double shownSince_ = 0.0;
};

} // namespace app
