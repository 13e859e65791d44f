#include "app/OffscreenRun.h"

#include "app/Assets.h"
#include "app/ExitStatus.h"
#include "app/HeadlessRun.h"
#include "app/OffscreenPainter.h"
#include "app/PicturePath.h"
#include "app/Session.h"
#include "app/pictures/ContactSheet.h"
#include "app/pictures/StagePictures.h"
#include "device/PngFile.h"
#include "device/text/FontAtlas.h"
#include "device/text/UiFontAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/SceneFileError.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Frame times are sums of float steps: a picture this close to due is due.
constexpr double kDueTolerance = 1e-6;

bool CheckPlaces(const Options& options, std::string& error) {
    if (!options.screenshotPath.empty()) {
        return PicturePath::CheckFile(options.screenshotPath, error);
    }
    if (options.screenshotEvery) {
        return PicturePath::PrepareFolder(options.screenshotFolder, error);
    }
    // The folder first: the sheet may go into it.
    return (options.stagePicturesFolder.empty() ||
            PicturePath::PrepareFolder(options.stagePicturesFolder, error)) &&
           (options.contactSheetPath.empty() || PicturePath::CheckFile(options.contactSheetPath, error));
}

bool WritePicture(const std::string& path, const device::RgbaImage& image) {
    std::string error;
    if (!device::PngFile::Write(path, image, error)) {
        std::cerr << "hemline: " << error << "\n";
        return false;
    }
    return true;
}

// The frame at --at, after playing until then.
int TakeScreenshot(const Options& options, Session& session, OffscreenPainter& painter) {
    Options untilThen = options;
    untilThen.seconds = options.screenshotAt;
    const int status = HeadlessRun::Play(untilThen, session.Engine());
    if (status != kExitOk) {
        return status;
    }
    if (!WritePicture(options.screenshotPath, painter.Paint(session.Engine().ActiveScene()))) {
        return kExitBadArguments;
    }
    platform::Log::Info("Screenshot written to " + options.screenshotPath + ".");
    return kExitOk;
}

// The series file of picture `index`: 0001.png, 0002.png, ...
std::string SeriesFile(const std::string& folder, int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", index);
    return (std::filesystem::path(folder) / name).string();
}

// A picture every --screenshot-every seconds of game time, for as long as the run plays.
int TakeSeries(const Options& options, Session& session, OffscreenPainter& painter) {
    const double every = *options.screenshotEvery;
    double due = every;
    int index = 0;
    bool failed = false;
    const int status = HeadlessRun::Play(options, session.Engine(), [&](platform::Engine& engine) {
        const double now = engine.GetTime().GameTime();
        if (now + kDueTolerance < due) {
            return true;
        }
        while (due <= now + kDueTolerance) {
            due += every;
        }
        failed =
            !WritePicture(SeriesFile(options.screenshotFolder, ++index), painter.Paint(engine.ActiveScene()));
        return !failed;
    });
    if (failed) {
        return kExitBadArguments;
    }
    platform::Log::Info(std::to_string(index) + " screenshots written to " + options.screenshotFolder + ".");
    return status;
}

// The sheet of the stages' pictures, labelled in the UI font when it can be read.
bool WriteContactSheet(const std::string& path, const std::vector<StagePicture>& pictures) {
    std::string error;
    const std::optional<device::FontAtlas> atlas =
        device::UiFontAtlas::Load(Assets::UiFont(), Assets::UiAtlas(), error);
    if (!atlas) {
        platform::Log::Warning("The contact sheet's labels are left out: " + error + ".");
    }
    if (!WritePicture(path, ContactSheet::Compose(pictures, atlas ? &*atlas : nullptr))) {
        return false;
    }
    platform::Log::Info("Contact sheet of " + std::to_string(pictures.size()) + " stages written to " + path +
                        ".");
    return true;
}

// One order played by the bot, with a picture of every stage: into a folder, onto a sheet, or both.
int TakeStagePictures(const Options& options, Session& session, OffscreenPainter& painter) {
    StagePictures pictures(painter);
    const int status = HeadlessRun::Play(options, session.Engine(), [&](platform::Engine& engine) {
        pictures.AfterFrame(engine);
        return true;
    });
    if (!options.stagePicturesFolder.empty()) {
        for (const StagePicture& picture : pictures.Pictures()) {
            const std::string path =
                (std::filesystem::path(options.stagePicturesFolder) / (picture.name + ".png")).string();
            if (!WritePicture(path, picture.image)) {
                return kExitBadArguments;
            }
        }
    }
    if (!options.contactSheetPath.empty() &&
        !WriteContactSheet(options.contactSheetPath, pictures.Pictures())) {
        return kExitBadArguments;
    }
    return status;
}

// What the options ask for: one picture, a series, or the stages'.
int TakePictures(const Options& options, Session& session, OffscreenPainter& painter) {
    if (!options.screenshotPath.empty()) {
        return TakeScreenshot(options, session, painter);
    }
    if (options.screenshotEvery) {
        return TakeSeries(options, session, painter);
    }
    return TakeStagePictures(options, session, painter);
}

} // namespace

int OffscreenRun::Run(const Options& options) {
    std::string error;
    if (!CheckPlaces(options, error)) {
        std::cerr << "hemline: " << error << "\n";
        return kExitBadArguments;
    }
    std::unique_ptr<OffscreenPainter> painter;
    try {
        painter = OffscreenPainter::Create(options.Size(), error);
    } catch (const platform::SceneFileError& e) {
        std::cerr << "hemline: " << e.what() << "\n";
        return kExitBadData;
    }
    if (!painter) {
        std::cerr << "hemline: can not draw pictures: " << error << "\n";
        return kExitNoGraphics;
    }
    int status = kExitOk;
    // The UI is laid out for the pictures' size, as it would be for a window of that size.
    const std::unique_ptr<Session> session = Session::Open(options, false, status, options.Size());
    if (!session) {
        return status;
    }
    status = TakePictures(options, *session, *painter);
    session->Finish();
    return status;
}

} // namespace app
