// lvtool create, info and export, as scripts use them.

#include "engine/WaveParams.h"
#include "platform/picture/Picture.h"
#include "support/TestSupport.h"
#include "tools/ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lv::test {
namespace {

// Fixture for the create, info and export tests. Each test gets a fresh TempDir holding an 8x6
// picture and a mask of the same size, and the project path p.lvp inside it, which create writes
// only when a test asks.
class LvtoolProject : public ::testing::Test {
  protected:
    // Writes the picture and the mask to disk before each test, so every create call reads the
    // same two files.
    void SetUp() override {
        Bitmap picture(8, 6);
        // A gradient gives each pixel its own colour, and every channel stays within 0..255: red
        // peaks at 30*7 = 210 and green at 40*5 = 200.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) picture.at(x, y) = rgb(30 * x, 40 * y, 90);
        writeBytes(dir / "picture.bmp", encodeBmp(picture));
        // Rows 0-1 area 0, row 2 area 3, one near-miss colour that is land, the rest black.
        Bitmap mask(8, 6);
        // Gives 16 pixels for area 0 (two rows of 8) and 8 pixels for area 3 (one row). The other
        // 24 pixels count as land, and the info test checks these numbers.
        for (int x = 0; x < 8; ++x) mask.at(x, 0) = mask.at(x, 1) = AreaColors[0];
        for (int x = 0; x < 8; ++x) mask.at(x, 2) = AreaColors[3];
        // It differs from an area colour only in its red byte. The export test expects it to come
        // back as 0, so it is stored as land and not rounded to a nearby area.
        mask.at(0, 3) = 0xFEFF00;
        writeBytes(dir / "mask.bmp", encodeBmp(mask));
    }

    // Runs "create" with the fixture's picture and a mask, followed by the extra arguments.
    // maskName lets a test swap in a mask whose size does not match the picture.
    ToolResult create(std::vector<std::string> extra, const std::string& maskName = "mask.bmp") {
        std::vector<std::string> args{"create", "--picture", (dir / "picture.bmp").string(), "--mask",
                                      (dir / maskName).string()};
        // Extra arguments follow the fixed options, so tests give the output project path last.
        args.insert(args.end(), extra.begin(), extra.end());
        return runTool(args);
    }

    // dir must be declared before project, because project's initializer reads dir and members are
    // initialized in declaration order.
    TempDir dir;
    std::string project = (dir / "p.lvp").string();
};

TEST_F(LvtoolProject, CreateThenInfoShowsEverythingThatWasSet) {
    // The title's é and € must both fit Windows-1252, since a Japanese title is refused below.
    // "ripple" is written in lower case here but is read back as "Ripple", so field names are
    // matched regardless of case.
    const ToolResult made =
        create({"--title", "Caf\u00e9 \u20ac", "--description", "d", "--sound", "<No Sound>", "--area",
                "2:Amplitude=9,ripple=180", "--area", "0:Horizontal=1", "--weather",
                "Kind=1,ParticleCount=300,Speed=10", project});
    ASSERT_EQ(made.status, 0) << made.err;

    const ToolResult info = runTool({"info", project});
    ASSERT_EQ(info.status, 0) << info.err;
    const auto json = nlohmann::json::parse(info.out);
    EXPECT_EQ(json["title"], "Caf\u00e9 \u20ac");
    EXPECT_EQ(json["description"], "d");
    EXPECT_EQ(json["sound"], "<No Sound>");
    EXPECT_EQ(json["width"], 8);
    EXPECT_EQ(json["height"], 6);
    // All four areas are reported even though only areas 0 and 2 were set on the command line.
    EXPECT_EQ(json["areas"].size(), 4u);
    EXPECT_EQ(json["areas"][0]["Horizontal"], 1);
    EXPECT_EQ(json["areas"][1]["Frequency"], 17); // the default wave set
    EXPECT_EQ(json["areas"][2]["Amplitude"], 9);
    EXPECT_EQ(json["areas"][2]["Ripple"], 180);
    EXPECT_EQ(json["weather"]["Kind"], 1);
    EXPECT_EQ(json["weather"]["ParticleCount"], 300);
    // The first entry is the land count, 48 - 16 - 8 = 24, including the near-miss pixel. Then
    // come areas 0 to 3: 16, 0, 0 and 8.
    EXPECT_EQ(json["mask"]["counts"], nlohmann::json::array({48 - 24, 16, 0, 0, 8}));
    EXPECT_EQ(json["thumbnail"]["width"], 80);

    // --header limits the output to three keys, and the thumbnail is one of them.
    const ToolResult header = runTool({"info", "--header", project});
    ASSERT_EQ(header.status, 0) << header.err;
    const auto headerJson = nlohmann::json::parse(header.out);
    EXPECT_EQ(headerJson.size(), 3u);
    EXPECT_EQ(headerJson["thumbnail"]["height"], 60);
}

// The exported mask keeps the area colours, and the near-miss pixel at (0,3) comes back as black.
TEST_F(LvtoolProject, ExportWritesTheMaskAsStored) {
    ASSERT_EQ(create({project}).status, 0);
    const std::string out = (dir / "mask-out.bmp").string();
    const ToolResult exported = runTool({"export", "mask", project, out});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const Bitmap mask = decodeBmp(readBytes(out));
    EXPECT_EQ(mask.at(5, 1), AreaColors[0]);
    EXPECT_EQ(mask.at(5, 2), AreaColors[3]);
    EXPECT_EQ(mask.at(0, 3), 0u);
}

TEST_F(LvtoolProject, ErrorsAreOneLineWithTheDocumentedStatus) {
    // Ten bytes that are not a project, and a 3x3 mask that cannot match the 8x6 picture.
    writeBytes(dir / "junk.lvp", {'N', 'O', 'T', ' ', 'A', ' ', 'P', 'R', 'O', 'J'});
    writeBytes(dir / "small.bmp", encodeBmp(Bitmap(3, 3)));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* message; // part of stderr
    };
    // Status 1 marks a bad or missing file and status 2 a usage error. The unknown-command message
    // is empty, so find returns 0 and only the status and line count are checked. Exporting
    // junk.lvp to .gif expects 2, not 1, so the format is checked before the project is read.
    const Case cases[] = {
        {"not a project", {"info", (dir / "junk.lvp").string()}, 1, "Incorrect Project File!"},
        {"missing file", {"info", (dir / "none.lvp").string()}, 1, "none.lvp"},
        {"unknown command", {"frobnicate"}, 2, ""},
        {"export to an unknown format",
         {"export", "mask", (dir / "junk.lvp").string(), "x.gif"},
         2,
         ".bmp or .ppm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult r = runTool(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one newline means the whole error fits on a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }

    // These arguments are appended to the fixed create options, with the project path last. Each
    // case is a usage error (status 2) whose message names the bad field or the allowed range.
    const Case createCases[] = {
        {"unknown field", {"--area", "0:Amplitud=3", project}, 2, "Amplitud"},
        {"area index 4", {"--area", "4:Amplitude=3", project}, 2, "0 to 3"},
        {"ripple 0", {"--area", "1:Ripple=0", project}, 2, "Ripple"},
        // The studio's slider ranges bound every field.
        {"amplitude above its slider",
         {"--area", "0:Amplitude=101", project},
         2,
         "Amplitude: a whole number from 0 to 100"},
        {"too few particles", {"--weather", "ParticleCount=49", project}, 2, "from 50 to 1000"},
        {"reserved", {"--weather", "Reserved=1", project}, 2, "from 0 to 0"},
        {"not a number", {"--weather", "Kind=snow", project}, 2, "snow"},
        {"no Windows-1252 byte", {"--title", "\u65e5\u672c", project}, 2, "Windows-1252"},
    };
    // A mask whose size differs from the picture's is a content error (status 1), not a usage
    // error.
    const ToolResult wrongSize = create({project}, "small.bmp");
    EXPECT_EQ(wrongSize.status, 1);
    EXPECT_NE(wrongSize.err.find("the picture's size"), std::string::npos) << wrongSize.err;
    for (const Case& c : createCases) {
        SCOPED_TRACE(c.name);
        const ToolResult r = create(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refused create must leave no project behind. No create succeeds in this test, so any
        // file found would come from a refused run.
        EXPECT_FALSE(std::filesystem::exists(project));
    }
}

} // namespace
} // namespace lv::test
