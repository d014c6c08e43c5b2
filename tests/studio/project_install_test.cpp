// The package installer: the name it proposes, what OK writes, and the obvious faults it no longer has
// (a partial or empty project, a package that names a path outside the chosen folder).

#include "formats/LviPackage.h"
#include "platform/core/Errors.h"
#include "studio/PlayerFixture.h"
#include "studio/install/FInstallProject.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <fstream>
#include <gtest/gtest.h>

namespace lv {
namespace {
namespace fs = std::filesystem;

// The body holds a lone LF, a CR LF pair and a trailing LF, so any extraction that re-splits or
// translates line ends would not compare equal to it.
const std::string kProject = "LVP-bytes\n\r\nwith line feeds inside\n";

// Binary mode keeps every CR and LF byte as given. The temporary stream closes at the end of the
// statement, so the file is complete before the next line reads it.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds the string from raw bytes so that comparisons with kProject see each CR exactly.
std::string readFileText(const fs::path& path) {
    const std::vector<uint8_t> bytes = test::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Only the last extension is replaced ("a.b.c" gives "a.b.lvp"). A line without a dot, and an
// empty line, both give ".lvp". Any directory part, with backslashes or "../", is dropped.
TEST(ProjectInstall, ProposedName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sunset.lvp", "Sunset.lvp"},         {"a.b.c", "a.b.lvp"}, {"Lake", ".lvp"}, {"", ".lvp"},
        {"C:\\Projects\\Bay.lvp", "Bay.lvp"}, // only the file-name part: never outside the folder
        {"../../.bashrc.lvp", ".bashrc.lvp"},
    };
    // The package line is streamed into the failure message so that a failing case names itself.
    for (const auto& [line, name] : cases) EXPECT_EQ(LviProposedFileName(line), name) << line;
}

TEST(ProjectInstall, FirstLineWithCrLfAndProjectBytes) {
    test::TempDir dir;
    // A CR LF ending: the first line must come back without its CR.
    writeFile(dir / "p.lvi", "Sunset.lvp\r\n" + kProject);
    EXPECT_EQ(LviFirstLine(dir / "p.lvi"), "Sunset.lvp");
    // The project bytes are copied from just after the first LF, so the CR LF inside kProject
    // survives untouched.
    ExtractLviProject(dir / "p.lvi", dir / "out.lvp");
    EXPECT_EQ(readFileText(dir / "out.lvp"), kProject); // starts right after the line feed
    writeFile(dir / "none.lvi", "no line feed at all");
    // A package with no line feed at all throws Error, while a file that does not exist throws
    // IoError.
    EXPECT_THROW(LviFirstLine(dir / "none.lvi"), Error);
    EXPECT_THROW(LviFirstLine(dir / "missing.lvi"), IoError);
}

// Each test gets its own temporary folder, an ini file inside it, scripted dialogs and a counter
// bumped by the services' refresh callback. That lets a test check whether a refresh was
// requested.
struct InstallFixture : ::testing::Test {
    test::TempDir dir;
    ScriptedDialogs dialogs;
    TConfig config{dir / "Lumivale.ini"};
    int refreshes = 0;
    // Members are initialised in declaration order, so dialogs, config and refreshes must stay
    // declared above services, which takes their addresses.
    TProjectInstallServices services{&dialogs, &config, [this] { ++refreshes; }};

    // Every request proposes "Sunset.lvp" and sets the last field to true. The installs below pair
    // that setting with a catalog entry and one refresh.
    TProjectInstallRequest request(const std::string& package, const std::string& folder) {
        return {dir / package, folder, "Sunset.lvp", true};
    }
};

TEST_F(InstallFixture, FolderWithoutSeparatorAndInstallingTwice) {
    writeFile(dir / "p.lvi", "Sunset.lvp\n" + kProject);
    fs::create_directories(dir / "target");
    // The folder is passed without a trailing separator, yet the expected path has exactly one "/"
    // before the name.
    const std::string target = (dir / "target").string() + "/Sunset.lvp";
    EXPECT_EQ(InstallProjectPackage(request("p.lvi", (dir / "target").string()), services),
              TInstallResult::Installed);
    EXPECT_EQ(readFileText(target), kProject);
    // The catalog entry is the full project path followed by "=" with an empty value.
    EXPECT_EQ(config.ReadCatalog(), std::vector<std::string>{target + "="});
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Add picture successful.");

    // Twice: asked; No keeps the file and writes nothing; Yes writes the same single catalog entry.
    config.SetCatalogEntry(target, "0");
    writeFile(target, "old");
    // A trailing "/" this time still yields the same target path. No answer is queued, so the
    // overwrite question gets the scripted No.
    EXPECT_EQ(InstallProjectPackage(request("p.lvi", (dir / "target/").string()), services),
              TInstallResult::Declined);
    EXPECT_EQ(dialogs.shown().back().text,
              "File " + target + " already exists.\r\nDo you want to overwrite ?");
    EXPECT_EQ(readFileText(target), "old");
    // Yes approves the overwrite question of the next install.
    dialogs.queueAnswer(DialogAnswer::Yes);
    EXPECT_EQ(InstallProjectPackage(request("p.lvi", (dir / "target/").string()), services),
              TInstallResult::Installed);
    EXPECT_EQ(readFileText(target), kProject);
    EXPECT_EQ(config.ReadCatalog(), std::vector<std::string>{target + "="}); // enabled again
}

TEST_F(InstallFixture, FailuresLeaveNothingHalfWritten) {
    fs::create_directories(dir / "target");
    // The folder "nowhere" was never created, so the result is FolderMissing together with its
    // message.
    EXPECT_EQ(InstallProjectPackage(request("p.lvi", (dir / "nowhere").string()), services),
              TInstallResult::FolderMissing);
    EXPECT_EQ(dialogs.shown().back().text, "Directory doesn't exist.");

    // Without a line feed: refused, and an earlier project of that name stays whole.
    writeFile(dir / "bad.lvi", "Sunset.lvp without a line end");
    // An earlier project with the target's name, which a refused package must leave intact.
    writeFile(dir / "target/Sunset.lvp", "earlier");
    // Yes is queued so that an overwrite would be approved; the bad package must still fail before
    // touching the target.
    dialogs.queueAnswer(DialogAnswer::Yes);
    EXPECT_THROW(InstallProjectPackage(request("bad.lvi", (dir / "target").string()), services), Error);
    EXPECT_EQ(readFileText(dir / "target/Sunset.lvp"), "earlier");
    // With the earlier file gone, the second attempt checks that no empty target is created
    // either.
    fs::remove(dir / "target/Sunset.lvp");
    EXPECT_THROW(InstallProjectPackage(request("bad.lvi", (dir / "target").string()), services), Error);
    EXPECT_FALSE(fs::exists(dir / "target/Sunset.lvp")); // no empty target
    // Neither refused package reached the catalog or caused a refresh.
    EXPECT_TRUE(config.ReadCatalog().empty());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(InstallFixture, TheDialogProposesAndHonoursTheCheckBox) {
    // The form's widgets need a Qt application to exist first.
    test::ensureApplication();
    writeFile(dir / "p.lvi", "a.b.c\n" + kProject);
    fs::create_directories(dir / "program/files");
    // The proposed folder is the program folder's "files" subfolder with a trailing "/", which the
    // test creates beforehand.
    TProjectInstallContext context{dir / "p.lvi", dir / "program", dir / "settings", services, {}};
    TfmProjectInstall form(context);
    // The name is proposed from the package's first line: "a.b.c" gives "a.b.lvp", as in
    // ProposedName.
    EXPECT_EQ(form.txtFileName->text(), QStringLiteral("a.b.lvp"));
    EXPECT_EQ(form.txtFolder->text().toStdString(), (dir / "program/files").string() + "/");
    EXPECT_TRUE(form.CheckBox1->isChecked());
    form.CheckBox1->setChecked(false); // unticked: the project only, no catalog, no refresh
    // OK writes the project and accepts the dialog.
    form.Button1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(readFileText(dir / "program/files/a.b.lvp"), kProject);
    EXPECT_TRUE(config.ReadCatalog().empty());
    EXPECT_EQ(refreshes, 0);
}

} // namespace
} // namespace lv
