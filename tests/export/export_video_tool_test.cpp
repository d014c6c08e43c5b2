// lvtool export-video, read back through the decoders: each format's codec, size, frame count and
// duration; the loop seam; and bad input, which must leave nothing behind.

#include "engine/WaveParams.h"
#include "export/VideoProbe.h"
#include "platform/picture/Picture.h"
#include "support/TestSupport.h"
#include "tools/ToolRunner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace lv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64, kHeight = 48;

// Sum of the absolute differences of every colour byte.
int64_t difference(const Bitmap& a, const Bitmap& b) {
    int64_t sum = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const uint32_t p = a.pixels()[i], q = b.pixels()[i];
        sum += std::abs(int(redOf(p)) - int(redOf(q))) + std::abs(int(greenOf(p)) - int(greenOf(q))) +
               std::abs(int(blueOf(p)) - int(blueOf(q)));
    }
    return sum;
}

// Mean absolute difference of a colour byte over the land rows (the top third).
double meanLandDifference(const Bitmap& a, const Bitmap& b) {
    Bitmap land(a.width(), a.height() / 3), other(a.width(), a.height() / 3);
    land.draw(a);
    other.draw(b);
    return static_cast<double>(difference(land, other)) / (3.0 * static_cast<double>(land.pixels().size()));
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class ExportVideo : public ::testing::Test {
  protected:
    // A 64x48 picture with texture everywhere; land on the top third, two moving areas below it.
    void SetUp() override {
        picture = Bitmap(kWidth, kHeight);
        mask = Bitmap(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                picture.at(x, y) = rgb((x * 37 + y * 11) & 0xFF, (x * y * 3) & 0xFF, (y * 29 + x * 5) & 0xFF);
                mask.at(x, y) = y < kHeight / 3 ? 0 : AreaColors[x < kWidth / 2 ? 0 : 1];
            }
        writeBytes(dir / "picture.bmp", encodeBmp(picture));
        writeBytes(dir / "mask.bmp", encodeBmp(mask));
        const ToolResult made = runTool({"create", "--picture", (dir / "picture.bmp").string(), "--mask",
                                         (dir / "mask.bmp").string(), "--area", "0:Distortion=6,Horizontal=1",
                                         "--area", "1:Amplitude=9", project});
        ASSERT_EQ(made.status, 0) << made.err;
    }

    ToolResult exportTo(const std::string& out, std::vector<std::string> extra) {
        std::vector<std::string> args{"export-video", project, out};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTool(args);
    }

    TempDir dir;
    std::string project = (dir / "p.lvp").string();
    Bitmap picture, mask;
};

TEST_F(ExportVideo, EachFormatDecodesWithItsCodecSizeFramesAndDuration) {
    // The project's picture as it holds it, to check the colours came through (channel order, matrix).
    ASSERT_EQ(runTool({"export", "picture", project, (dir / "held.bmp").string()}).status, 0);
    const Bitmap held = loadPicture(dir / "held.bmp");
    fs::remove(dir / "held.bmp");
    struct Case {
        const char* name;
        const char* size; // "" keeps the project's own 64x48
        std::string_view codec;
        int32_t width, height; // odd sides round down only where the format stores yuv420p
        bool rounded;
    };
    const Case cases[] = {
        {"clip.mp4", "", "h264", 64, 48, false},
        {"clip.webm", "65x49", "vp9", 64, 48, true},
        {"clip.gif", "65x49", "gif", 65, 49, false},
        {"clip.webp", "", "webp", 64, 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / c.name;
        std::vector<std::string> args{"--seconds", "2", "--fps", "10"};
        if (*c.size) args.insert(args.end(), {"--size", c.size});
        const ToolResult result = exportTo(out.string(), args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("20 frames"), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("frames per second"), std::string::npos) << result.out;
        EXPECT_EQ(result.err.find("even sides") != std::string::npos, c.rounded) << result.err;
        const ProbedVideo video = c.codec == "webp" ? probeWebp(out, true) : probeWithAv(out, true);
        EXPECT_EQ(video.Codec, c.codec);
        EXPECT_EQ(video.Width, c.width);
        EXPECT_EQ(video.Height, c.height);
        EXPECT_EQ(video.Frames, 20);
        EXPECT_NEAR(video.Seconds, 2.0, 0.011);
        if (c.codec == "h264" || c.codec == "vp9") {
            EXPECT_EQ(video.PixelFormat, "yuv420p");
        }
        if (c.codec == "webp") {
            EXPECT_EQ(video.Loops, 0); // forever
        }
        if (!*c.size) {
            // Lossy, but near: a swapped channel or a wrong matrix is off by tens on this picture.
            ASSERT_FALSE(video.Pictures.empty());
            EXPECT_LT(meanLandDifference(video.Pictures.front(), held), 12.0);
        }
    }
    // The MP4 index comes before the media, so a browser plays it while it loads.
    const std::vector<uint8_t> bytes = readBytes(dir / "clip.mp4");
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_NE(text.find("moov"), std::string::npos);
    EXPECT_LT(text.find("moov"), text.find("mdat"));
    // The GIF loops forever: the application extension with a loop count of 0.
    const std::vector<uint8_t> gif = readBytes(dir / "clip.gif");
    const std::string loop = std::string("NETSCAPE2.0") + '\x03' + '\x01' + '\0' + '\0';
    EXPECT_NE(std::string(gif.begin(), gif.end()).find(loop), std::string::npos);
    // The default second of crossfade shrinks to a shorter clip.
    ASSERT_EQ(exportTo((dir / "short.webp").string(), {"--seconds", "0.5", "--fps", "10"}).status, 0);
    EXPECT_EQ(probeWebp(dir / "short.webp").Frames, 5);
    fs::remove(dir / "short.webp");
    // Only the exported files and the project's sources are left.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"clip.gif", "clip.mp4", "clip.webm", "clip.webp",
                                                          "mask.bmp", "p.lvp", "picture.bmp"}));
}

TEST_F(ExportVideo, LosslessWebpKeepsTheLandAndTheCrossfadeClosesTheLoop) {
    const std::vector<std::string> common{"--seconds", "3", "--fps", "10", "--quality", "100", "--seed", "5"};
    auto withLoop = [&](const char* loop) {
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--loop", loop});
        return args;
    };
    ASSERT_EQ(exportTo((dir / "fade.webp").string(), withLoop("crossfade")).status, 0);
    ASSERT_EQ(exportTo((dir / "plain.webp").string(), withLoop("none")).status, 0);
    const ProbedVideo fade = probeWebp(dir / "fade.webp", true);
    const ProbedVideo plain = probeWebp(dir / "plain.webp", true);
    ASSERT_EQ(fade.Frames, 30);
    ASSERT_EQ(plain.Frames, 30);
    EXPECT_TRUE(fade.Lossless);

    // The project keeps its picture compressed: compare with the picture as the project holds it.
    ASSERT_EQ(runTool({"export", "picture", project, (dir / "held.bmp").string()}).status, 0);
    Bitmap opaque = loadPicture(dir / "held.bmp");
    makeOpaque(opaque);
    for (const ProbedVideo* video : {&fade, &plain})
        for (size_t k = 0; k < video->Pictures.size(); ++k)
            for (int y = 0; y < kHeight / 3; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(video->Pictures[k].at(x, y), opaque.at(x, y))
                        << "frame " << k << " at " << x << "," << y;

    // After the one-second fade the crossfaded clip is the plain clip, frame for frame.
    for (size_t k = 10; k < 30; ++k) EXPECT_EQ(fade.Pictures[k], plain.Pictures[k]) << "frame " << k;

    auto largestStep = [](const ProbedVideo& v) {
        int64_t largest = 0;
        for (size_t k = 1; k < v.Pictures.size(); ++k)
            largest = std::max(largest, difference(v.Pictures[k - 1], v.Pictures[k]));
        return largest;
    };
    auto seam = [](const ProbedVideo& v) { return difference(v.Pictures.back(), v.Pictures.front()); };
    EXPECT_LE(seam(fade), largestStep(fade));
    EXPECT_GT(seam(plain), largestStep(plain));
}

TEST_F(ExportVideo, EveryGifFrameIsNearTheLosslessFrame) {
    // One palette serves every frame: a frame decoded against the wrong colours drifts far off.
    const std::vector<std::string> args{"--seconds", "2", "--fps", "10", "--seed", "3"};
    ASSERT_EQ(exportTo((dir / "clip.gif").string(), args).status, 0);
    std::vector<std::string> lossless = args;
    lossless.insert(lossless.end(), {"--quality", "100"});
    ASSERT_EQ(exportTo((dir / "clip.webp").string(), lossless).status, 0);
    const ProbedVideo gif = probeWithAv(dir / "clip.gif", true);
    const ProbedVideo exact = probeWebp(dir / "clip.webp", true);
    ASSERT_EQ(gif.Pictures.size(), exact.Pictures.size());
    for (size_t k = 0; k < gif.Pictures.size(); ++k) {
        const double mean = static_cast<double>(difference(gif.Pictures[k], exact.Pictures[k])) /
                            (3.0 * static_cast<double>(exact.Pictures[k].pixels().size()));
        EXPECT_LT(mean, 12.0) << "frame " << k; // dithered noise texture: about 8
    }
}

TEST_F(ExportVideo, BadInputIsRefusedWithOneLineAndLeavesNothing) {
    const fs::path earlier = dir / "earlier.mp4";
    writeBytes(earlier, {'o', 'l', 'd'});
    writeBytes(dir / "broken.lvp", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'j', 'e', 'c', 't'});
    fs::create_directory(dir / "folder.mp4");
    const std::string out = earlier.string();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{project, out, "--seconds", "0"}, 2},
        {{project, out, "--seconds", "-1"}, 2},
        {{project, out, "--seconds", "601"}, 2},
        {{project, out, "--seconds", "nan"}, 2},
        {{project, out, "--fps", "0"}, 2},
        {{project, out, "--fps", "121"}, 2},
        {{project, out, "--size", "9000x10"}, 2},
        {{project, out, "--size", "0x10"}, 2},
        {{project, out, "--proportional"}, 2},
        {{project, out, "--quality", "101"}, 2},
        {{project, out, "--speed", "0"}, 2},
        {{project, out, "--loop", "sideways"}, 2},
        {{project, out, "--seconds", "2", "--crossfade", "3"}, 2},
        {{project, out, "--loop", "none", "--crossfade", "1"}, 2},
        {{project, (dir / "clip.avi").string()}, 2},
        {{project, (dir / "clip").string()}, 2},
        {{project, (dir / "missing" / "clip.mp4").string()}, 1},
        {{project, (dir / "folder.mp4").string()}, 1},
        {{(dir / "nothing.lvp").string(), out}, 1},
        {{(dir / "broken.lvp").string(), out}, 1},
    };
    const std::set<std::string> before = namesIn(dir.path());
    for (const Case& c : cases) {
        std::vector<std::string> args{"export-video"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const ToolResult result = runTool(args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.err.rfind("lvtool: ", 0), 0u) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(namesIn(dir.path()), before);
        EXPECT_EQ(readBytes(earlier), (std::vector<uint8_t>{'o', 'l', 'd'}));
    }
}

TEST_F(ExportVideo, InterruptLeavesTheEarlierFileAsItWas) {
    const fs::path out = dir / "earlier.webm";
    writeBytes(out, {'o', 'l', 'd'});
    std::vector<std::string> all{LV_TOOL_PATH, "export-video", project, out.string(), "--seconds", "600"};
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Interrupt once the temporary file exists, i.e. in the middle of writing.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (namesIn(dir.path()).size() == 4 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    EXPECT_EQ(readBytes(out), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(namesIn(dir.path()),
              (std::set<std::string>{"earlier.webm", "mask.bmp", "p.lvp", "picture.bmp"}));
}

} // namespace
} // namespace lv::test
