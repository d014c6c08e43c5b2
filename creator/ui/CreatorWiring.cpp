#include "creator/ui/CreatorWiring.h"

#include "creator/ui/ReducedPictures.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Paths.h"
#include "skin/Placeholders.h"
#include "skin/uLVForms.h"
#include "ui/skin/SkinFormBuilder.h"
#include "ui/skin/uLVPreview.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>

namespace lv {
namespace fs = std::filesystem;

// The slide show and the single-file preview need the saver runtime's windows, which this build of
// the creator does not contain yet.
TCreatorServices creatorRuntimeServices(DialogService& dialogs) {
    TCreatorServices services;
    const auto missing = [&dialogs] {
        dialogs.show(MessageKind::Information,
                     "The screensaver runtime is missing from this build of the creator.\r\n"
                     "Build the screensaver and run it to see the slide show.");
    };
    services.RunSlideShow = [missing](const TLVCProject&) { missing(); };
    services.RunSingleFile = [missing](const TLVCProject&, const std::string&) { missing(); };
    services.ShowSkinWindow = showSkinWindowLocally;
    return services;
}

std::optional<TSkinCapture> showSkinWindowLocally(const TLVForms& skin, const TLVCProject& project,
                                                  std::string_view windowName, bool capture, QWidget* host) {
    const TLVForm* form = skin.FindFormOrNull(windowName);
    if (!form) return std::nullopt;
    const PlaceholderValues values{project.Setting.ProductName, project.Setting.Publisher,
                                   project.Setting.Website};
    auto window = ui::CreateFormFromText(ReplacePlaceholders(PrepareFormText(*form), values));
    window->applyTagVisibility();
    const std::vector<fs::path> files(project.FileList.Files.begin(), project.FileList.Files.end());
    // A captured window is drawn at a fraction of its size: its controls get only the files they
    // show, photographs as small copies.
    static TReducedPictures reduced(privateTempFolder() / "creator-pictures");
    const auto filesShown = [&](size_t count) {
        if (!capture) return files;
        std::vector<fs::path> first(files.begin(),
                                    files.begin() + static_cast<long>(std::min(count, files.size())));
        for (fs::path& file : first) file = reduced.copyOf(file);
        return first;
    };
    for (const auto& component : window->components) {
        try {
            if (auto* strip = qobject_cast<ui::TLVThumbnail2*>(component.widget)) {
                const size_t visible = static_cast<size_t>((strip->width() / strip->columnWidth() + 1) *
                                                           (strip->height() / strip->rowHeight() + 1));
                strip->SetFiles(filesShown(visible));
                strip->SelectItem(0);
            } else if (auto* preview = qobject_cast<ui::TLVPreview*>(component.widget);
                       preview && !files.empty()) {
                preview->SetFile(filesShown(1).front());
            }
        } catch (const std::exception&) {
            // a picture that does not read leaves its control blank, as in the saver
        }
    }
    if (capture) {
        (void)host; // built as its own hidden top-level window: nothing shows on screen
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        TSkinCapture result{window->grab().toImage(), window->width(), window->height()};
        window->hide();
        return result;
    }
    window->setWindowFlags(window->frameFlags());
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window.get());
    QObject::connect(escape, &QShortcut::activated, window.get(), &QWidget::close);
    QEventLoop loop;
    QObject::connect(window.get(), &QObject::destroyed, &loop, &QEventLoop::quit);
    QWidget* shown = window.release(); // deletes itself when closed
    shown->show();
    loop.exec();
    return std::nullopt;
}

TCreatorChoosers qtCreatorChoosers(QWidget* parent) {
    TCreatorChoosers choosers;
    QPointer<QWidget> owner(parent);
    choosers.OpenFile = [owner](const std::string& caption,
                                const std::string& filter) -> std::optional<std::string> {
        const QString file = QFileDialog::getOpenFileName(owner, QString::fromStdString(caption), QString(),
                                                          QString::fromStdString(filter));
        if (file.isEmpty()) return std::nullopt;
        return file.toStdString();
    };
    choosers.OpenFiles = [owner](const std::string& caption, const std::string& filter) {
        std::vector<std::string> files;
        for (const QString& file : QFileDialog::getOpenFileNames(owner, QString::fromStdString(caption),
                                                                 QString(), QString::fromStdString(filter)))
            files.push_back(file.toStdString());
        return files;
    };
    choosers.SaveFile = [owner](const std::string& caption, const std::string& filter,
                                const std::string& suggested) -> std::optional<std::string> {
        const QString file =
            QFileDialog::getSaveFileName(owner, QString::fromStdString(caption),
                                         QString::fromStdString(suggested), QString::fromStdString(filter));
        if (file.isEmpty()) return std::nullopt;
        return file.toStdString();
    };
    choosers.AskSaveChanges = [owner](const std::string& question) {
        const auto answer = QMessageBox::question(
            owner, QStringLiteral("Lumivale Screensaver Creator"), QString::fromStdString(question),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Save) return DialogAnswer::Yes;
        if (answer == QMessageBox::Discard) return DialogAnswer::No;
        return DialogAnswer::Cancel;
    };
    return choosers;
}

} // namespace lv
