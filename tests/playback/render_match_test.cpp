// The player's frames and lvtool render's frames of a sample are the same, for the same seed and size.

#include "platform/core/Random.h"
#include "platform/picture/Picture.h"
#include "playback/SessionFixture.h"
#include "tools/ToolRunner.h"

#include <cstdio>

namespace lv::test {
namespace {

TEST_F(SessionTest, RenderedFramesEqualThePlayersFrames) {
    // A sample with snow, so that the seed shows in every frame; fitted smaller to keep the test quick.
    const std::filesystem::path sample = std::filesystem::path(LV_STAGE_PATH) / "files" / "Mountain Lake.lvp";
    ASSERT_TRUE(std::filesystem::exists(sample));
    constexpr int kFrames = 4;
    constexpr uint64_t kSeed = 11;
    const ToolResult rendered = runTool(
        {"render", sample.string(), "--frames", std::to_string(kFrames), "--seed", std::to_string(kSeed),
         "--size", "240x160", "--proportional", "--format", "ppm", "--output", (files_ / "frames").string()});
    ASSERT_EQ(rendered.status, 0) << rendered.err;

    TConfig settings = config();
    settings.AddToCatalog(sample.string());
    settings.WriteRandom(false);
    settings.WriteStretch(true);
    settings.WriteProportional(true);
    setFixedRandomSeed(kSeed);
    auto player = session(TPlayerRole::ScreenSaver, {240, 160});
    ASSERT_TRUE(player->Start(*clockMs_));
    for (int k = 1; k <= kFrames; ++k) {
        SCOPED_TRACE(k);
        player->Step(*clockMs_);
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.ppm", k);
        // The same encoder on both sides: equal files are equal pixels (the fourth byte aside).
        EXPECT_TRUE(encodePpm(*player->ShownFrame()) == readBytes(files_ / "frames" / name));
    }
    setFixedRandomSeed(std::nullopt);
}

} // namespace
} // namespace lv::test
