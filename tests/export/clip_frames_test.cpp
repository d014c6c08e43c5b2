// The looping clip's frames against the player's own: the fade formula frame by frame, and the
// same frames again after a restart (the GIF's second pass relies on it).

#include "engine/Playback.h"
#include "engine/SyntheticProject.h"
#include "export/ClipFrames.h"
#include "platform/core/Random.h"
#include "playback/FadeBlend.h"

#include <gtest/gtest.h>
#include <vector>

namespace lv {
namespace {

class ClipFramesTest : public ::testing::Test {
  protected:
    void SetUp() override { setFixedRandomSeed(11); }
    void TearDown() override { setFixedRandomSeed(std::nullopt); }

    // The first count frames a single player shows.
    std::vector<Bitmap> played(int64_t count, const std::optional<TPlayFit>& fit = std::nullopt,
                               SyntheticCase which = SyntheticCase::FourAreas) {
        ProjectData project;
        makeSyntheticProject(project, 40, 30, which);
        TWaveGenerator generator;
        StartPlayback(generator, project, fit);
        std::vector<Bitmap> frames;
        for (int64_t k = 0; k < count; ++k) frames.push_back(NextPlaybackFrame(generator));
        return frames;
    }
};

TEST_F(ClipFramesTest, FadeBlendsTheFramesAfterTheClipIntoItsStart) {
    constexpr int64_t N = 12, F = 5;
    const std::vector<Bitmap> player = played(N + F);
    ProjectData project;
    makeSyntheticProject(project, 40, 30, SyntheticCase::FourAreas);
    int64_t computed = 0;
    ClipFrames clip(project, std::nullopt, N, F, [&] { ++computed; });
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        for (int64_t k = 0; k < N; ++k) {
            Bitmap expected = player[static_cast<size_t>(k)];
            if (k < F) {
                // extra[k] + (first[k] - extra[k]) * (k / F), as the player's fade computes it
                expected = player[static_cast<size_t>(N + k)];
                FadeBlend(expected.pixels(), expected.pixels(), player[static_cast<size_t>(k)].pixels(),
                          static_cast<int32_t>(k * 256 / F));
            }
            ASSERT_EQ(clip.next(), expected) << "frame " << k;
        }
        EXPECT_EQ(computed, clip.computedPerPass() * (pass + 1));
        clip.restart();
    }
    EXPECT_EQ(clip.computedPerPass(), N + N + F);
}

TEST_F(ClipFramesTest, WithoutFadeTheClipIsThePlayersFramesFittedOnce) {
    const TPlayFit fit{30, 20, false};
    for (const SyntheticCase which : {SyntheticCase::FourAreas, SyntheticCase::FourAreasRain}) {
        SCOPED_TRACE(syntheticCaseName(which));
        const std::vector<Bitmap> player = played(6, fit, which);
        ProjectData project;
        makeSyntheticProject(project, 40, 30, which);
        ClipFrames clip(project, fit, 6, 0);
        EXPECT_EQ(clip.width(), 30);
        EXPECT_EQ(clip.height(), 20);
        for (size_t k = 0; k < player.size(); ++k) ASSERT_EQ(clip.next(), player[k]) << "frame " << k;
    }
}

TEST_F(ClipFramesTest, WithWeatherAndFadeEveryPassIsTheSame) {
    ProjectData project;
    makeSyntheticProject(project, 40, 30, SyntheticCase::FourAreasSnow);
    ClipFrames clip(project, std::nullopt, 8, 3);
    std::vector<Bitmap> first;
    for (int k = 0; k < 8; ++k) first.push_back(clip.next());
    clip.restart();
    for (size_t k = 0; k < first.size(); ++k) ASSERT_EQ(clip.next(), first[k]) << "frame " << k;
}

} // namespace
} // namespace lv
