// Every occasion reads the verdict at the moment of truth, not as its scene starts: an outfit that turns
// out tight by then tears, and one that fits by then fits, whatever the store held at the start.
#include "game/core/GameKeys.h"
#include "game/occasions/ConferenceScene.h"
#include "game/occasions/OccasionFixture.h"
#include "game/occasions/PartyScene.h"
#include "game/occasions/WeddingScene.h"
#include "platform/core/Component.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing_support::OccasionFixture;

struct Occasion {
    // The scene object's name, which is also the case's.
    std::string name;
    // The occasion the store holds for the scene.
    int type;
    std::vector<std::string> sounds;
    std::string scene;
    // What the fit outcome plays first, and the tear outcome never in the 6 s after the moment of truth.
    std::string fitCue;
    // What the tear outcome plays first and only once, and the fit outcome never.
    std::string tearCue = "ClothTear";
};

void PrintTo(const Occasion& occasion, std::ostream* out) {
    *out << occasion.name;
}

const std::vector<Occasion> kOccasions{
    {.name = "Wedding",
     .type = 0,
     .sounds = testing_support::kWeddingSounds,
     .scene = testing_support::WeddingScene(),
     .fitCue = "Clapping"},
    {.name = "Party",
     .type = 1,
     .sounds = testing_support::kPartySounds,
     .scene = testing_support::PartyScene(),
     .fitCue = "Confetti"},
    {.name = "Conference",
     .type = 2,
     .sounds = testing_support::kConferenceSounds,
     .scene = testing_support::ConferenceScene(),
     .fitCue = "Confetti"},
};

// The verdict does not depend on the occasion's type: the test calls the scene's registered moment of
// truth by name, as its animation does.
class OccasionVerdictTest : public OccasionFixture<platform::Component>,
                            public ::testing::WithParamInterface<Occasion> {
protected:
    OccasionVerdictTest()
        : OccasionFixture(GetParam().name, GetParam().type, GetParam().sounds, GetParam().scene) {}

    // Loads with the verdict `tightAtStart`, changes it to `tightAtTruth` 1.5 s in, forgets what was heard,
    // tells the moment of truth and runs 6 s on.
    void TellTruthAfterChange(bool tightAtStart, bool tightAtTruth) {
        GameKeys::kIsTight.Write(Store(), tightAtStart);
        Load();
        Run(Now() + 1.5);
        heard.clear();
        GameKeys::kIsTight.Write(Store(), tightAtTruth);
        TearCloth();
        Run(Now() + 6.0);
    }
};

TEST_P(OccasionVerdictTest, AnOutfitFoundTightOnlyAtTheMomentOfTruthTears) {
    TellTruthAfterChange(false, true);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().name, GetParam().tearCue) << Listing();
    EXPECT_EQ(CountHeard(GetParam().tearCue), 1) << Listing();
    EXPECT_EQ(CountHeard(GetParam().fitCue), 0) << Listing();
}

TEST_P(OccasionVerdictTest, AnOutfitThatFitsAgainByTheMomentOfTruthFits) {
    TellTruthAfterChange(true, false);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().name, GetParam().fitCue) << Listing();
    EXPECT_EQ(CountHeard(GetParam().tearCue), 0) << Listing();
}

INSTANTIATE_TEST_SUITE_P(Occasions, OccasionVerdictTest, ::testing::ValuesIn(kOccasions),
                         [](const ::testing::TestParamInfo<Occasion>& info) { return info.param.name; });

} // namespace
