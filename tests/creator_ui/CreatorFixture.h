/*
 * Test fixture that builds an offscreen creator window on a fresh temporary root holding program,
 * settings, work, media, out, studio and run folders, and sends every outside effect of the window
 * to fields the tests script and inspect. The context's choosers hand out queued answers from
 * openAnswers, saveAnswers, openFilesAnswer and saveChangesAnswer, and the services only append a
 * line to shows instead of running anything. Message boxes go to ScriptedDialogs and are read back
 * in order through texts(). creator() builds the window on first use from context, so tests finish
 * any context changes before that first call, while answer queues and skinClient are read at each
 * call and may change at any time.
 */
#pragma once

// An offscreen creator on private folders: scripted message boxes, queued chooser answers, and
// previews that only record what they were asked to show.

#include "creator/ui/CreatorServices.h"
#include "creator/ui/FCreator.h"
#include "formats/uLVProject.h"
#include "platform/picture/Picture.h"
#include "support/QtTestApplication.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace lv::test {

namespace fs = std::filesystem;

class CreatorFixture : public ::testing::Test {
  protected:
    CreatorFixture() {
        qtApplication();
        for (const char* sub :
             {"program/GUI", "program/images", "settings", "work", "media", "out", "studio", "run"})
            fs::create_directories(root / sub);
        // A real skin is copied from the staged program tree so the pages find it under
        // program/GUI.
        fs::copy_file(fs::path(LV_STAGE_PATH) / "GUI" / "Classic.lui", root / "program/GUI/Classic.lui");
        context.ProgramFolder = root / "program";
        context.SettingsFolder = root / "settings";
        context.StudioFolder = root / "studio";
        context.WorkFolder = root / "work";
        context.Dialogs = &dialogs;
        context.Choosers.OpenFile = [this](const std::string&, const std::string&) {
            return pop(openAnswers);
        };
        context.Choosers.OpenFiles = [this](const std::string&, const std::string&) {
            // The answer is moved out and then cleared, so each list is given once and the next
            // call gets an empty list.
            auto files = std::move(openFilesAnswer);
            openFilesAnswer.clear();
            return files;
        };
        context.Choosers.SaveFile = [this](const std::string&, const std::string&, const std::string&) {
            ++saveDialogs;
            return pop(saveAnswers);
        };
        context.Choosers.AskSaveChanges = [this](const std::string& question) {
            questions.push_back(question);
            return saveChangesAnswer;
        };
        context.Services.RunSlideShow = [this](const TLVCProject& p) {
            shows.push_back("slideshow:" + p.UISetting.UIFile);
        };
        context.Services.RunSingleFile = [this](const TLVCProject& p, const std::string& path) {
            // Records the first flag of the project passed in, which must hold at least one entry
            // or at() throws.
            shows.push_back("single:" + path + ":" + p.FileList.Flags.at(0));
        };
        context.Services.ShowSkinWindow = [this](const TLVForms&, const TLVCProject&, std::string_view name,
                                                 bool capture, QWidget*) -> std::optional<TSkinCapture> {
            shows.push_back((capture ? "capture:" : "show:") + std::string(name));
            // Only a capture returns a picture: a dark cyan image sized from skinClient at the
            // time of the call, so a test can change skinClient between captures.
            if (!capture) return std::nullopt;
            QImage image(skinClient, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            return TSkinCapture{image, skinClient.width(), skinClient.height()};
        };
        ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    }

    TfmLVCreator& creator() {
        if (!window) window = std::make_unique<TfmLVCreator>(context);
        return *window;
    }

    // A small picture of the given size; its kind follows the extension.
    fs::path picture(const std::string& name, int width = 8, int height = 6) const {
        Bitmap bitmap(width, height);
        bitmap.fill(0x4080c0);
        const fs::path path = root / "media" / name;
        savePicture(bitmap, path);
        return path;
    }

    fs::path waterProject(const std::string& name, const std::string& title) const {
        TProject water;
        water.Picture.setSize(8, 6);
        water.Picture.fill(0x336699);
        water.Mask.setSize(8, 6);
        water.Areas.fill(kDefaultWaveParam);
        water.Loaded = true;
        water.Title = title;
        const fs::path path = root / "media" / name;
        water.SaveToFile(path);
        return path;
    }

    // An empty queue answers nullopt, the same as a chooser that returns no path.
    static std::optional<std::string> pop(std::deque<std::optional<std::string>>& queue) {
        if (queue.empty()) return std::nullopt;
        auto answer = queue.front();
        queue.pop_front();
        return answer;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& shown : dialogs.shown()) all.push_back(shown.text);
        return all;
    }

    TempDir root;
    ScriptedDialogs dialogs;
    TCreatorContext context;
    std::deque<std::optional<std::string>> openAnswers, saveAnswers;
    std::vector<std::string> openFilesAnswer;
    // Until a test sets it, every save-changes question is answered Cancel.
    DialogAnswer saveChangesAnswer = DialogAnswer::Cancel;
    std::vector<std::string> questions;
    std::vector<std::string> shows;
    int saveDialogs = 0;
    QSize skinClient{400, 300};
    std::unique_ptr<TfmLVCreator> window;
};

} // namespace lv::test
