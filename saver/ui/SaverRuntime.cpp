#include "saver/ui/SaverRuntime.h"

#include "formats/SaverPayload.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"
#include "platform/picture/Picture.h"
#include "platform/system/DialogService.h"
#include "platform/system/Ticks.h"
#include "saver/CommandLine.h"
#include "saver/OwnIcon.h"
#include "saver/SaverFiles.h"
#include "saver/ui/SaverShows.h"
#include "ui/Application.h"
#include "ui/BitmapImage.h"
#include "ui/HostWindow.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace lv {
namespace fs = std::filesystem;
namespace {

// The preview picture stretched over the whole window, without keeping its proportions.
class PreviewPicture : public QWidget {
  public:
    explicit PreviewPicture(QImage image) : image_(std::move(image)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image_);
    }

  private:
    QImage image_;
};

// The unpacked payload of one run; its files are deleted when it goes, however the mode ended.
class LoadedSaver {
  public:
    explicit LoadedSaver(const fs::path& programPath) : workFolder_(GetSaverTempDir(programPath.string())) {
        ExtractSaverFiles(project, programPath, workFolder_);
        skin.LoadFromFile(project.UISetting.UIFile);
    }
    ~LoadedSaver() { DeleteSaverFiles(workFolder_); }
    LoadedSaver(const LoadedSaver&) = delete;
    LoadedSaver& operator=(const LoadedSaver&) = delete;

    TLVCProject project;
    TLVForms skin;

  private:
    fs::path workFolder_;
};

// Ends the process at once once the unpacked files are gone. The toolkit holds a stand-in for the
// other program's window that it can never close, so its orderly teardown is not attempted.
[[noreturn]] void leaveForeignWindow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

// Draws the preview picture into the window and keeps it there until that window goes or the
// program is told to end. The unpacked files are gone before the picture shows.
int drawPreview(const fs::path& programPath, const std::string& windowArgument) {
    const unsigned long window = windowArgumentValue(windowArgument);
    QImage image;
    {
        LoadedSaver saver(programPath);
        const std::string& preview = saver.project.Setting.PreviewFile;
        if (preview.empty()) return 0;
        Bitmap picture = loadPicture(preview);
        makeOpaque(picture);
        image = ui::bitmapImage(picture).copy();
    }
    PreviewPicture widget(std::move(image));
    if (!ui::embedInForeignWindow(widget, window))
        throw Error("The window " + windowArgument + " does not exist.");
    widget.show();
    QEventLoop loop;
    runUntilTerminated(loop);
    leaveForeignWindow(0);
}

int run(const SaverCommandLine& line, const fs::path& programPath, bool hack, unsigned long hackWindow) {
    if (hack) {
        {
            LoadedSaver saver(programPath);
            RunSlideShowInWindow(saver.project, hackWindow);
        }
        leaveForeignWindow(0);
    }
    switch (line.mode) {
    case SaverMode::SlideShow: {
        LoadedSaver saver(programPath);
        RunSlideShow(saver.project);
        return 0;
    }
    case SaverMode::Config: {
        LoadedSaver saver(programPath);
        ShowSkinWindow(saver.skin, saver.project, "MainWindow", false);
        return 0;
    }
    case SaverMode::Preview:
        return drawPreview(programPath, line.windowArgument);
    default:
        return 0;
    }
}

} // namespace

int RunSaverProgram(int argc, char** argv) {
    const uint32_t processStart = tickCount();
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::optional<ui::THackTarget> hack;
    try {
        hack = ui::parseHackArguments(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    const SaverCommandLine line = parseSaverCommandLine(arguments);
    // The password change needs a library this system never has: nothing happens.
    if (!hack && (line.mode == SaverMode::None || line.mode == SaverMode::ChangePassword)) return 0;

    const fs::path programPath = GetLongFileName(programFile().string());
    // Under a daemon, or drawing a preview, nobody would see a message box: one line on stderr.
    const bool quiet = hack || line.mode == SaverMode::Preview;
    QApplication application(argc, argv);
    ui::endOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral(" "));
    const std::vector<uint8_t> icon = ownProgramIcon();
    if (!icon.empty())
        QApplication::setWindowIcon(
            QIcon(QPixmap::fromImage(QImage::fromData(icon.data(), static_cast<int>(icon.size()), "ICO"))));
    ui::QtDialogs dialogs;
    SaverEnvironment() = {programPath, arguments.empty() ? std::string() : arguments[0], &dialogs,
                          processStart};
    const auto report = [&](const std::string& message) {
        if (quiet)
            std::cerr << programPath.filename().string() << ": " << message << '\n';
        else
            dialogs.show(MessageKind::Error, message);
        return 1;
    };
    if (!SaverPayloadIntact(programPath)) return report(kDamagedSaver);
    try {
        unsigned long window = 0;
        if (hack) {
            if (hack->Window != 0) {
                window = hack->Window;
            } else if (const auto root = ui::rootWindow()) {
                window = *root;
            } else {
                return report("There is no X11 display to draw on.");
            }
        }
        return run(line, programPath, hack.has_value(), window);
    } catch (const std::exception& error) {
        return report(error.what());
    }
}

} // namespace lv
