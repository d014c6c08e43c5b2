/*
 * Shows a dialog for the video export: pick a format, length and size, choose a target file, then
 * run the export with a progress bar and Cancel. The format table below drives both the combo box
 * entries and the file chooser's filter and suggested extension. Request turns the controls into a
 * VideoRequest, and Export hands it to the video export. The progress hook pumps events so a
 * Cancel click can reach reject, which only raises CancelRequested while Running is set.
 */
#include "studio/editor/FExportVideo.h"

#include "export/VideoExport.h"
#include "export/VideoFormat.h"
#include "platform/system/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace lv {
namespace {

// One row per combo entry, in combo order: the format written, its caption, the chooser's filter
// and the extension added to bare names.
struct FormatChoice {
    VideoFormat format;
    const char* caption;
    const char* filter;
    const char* extension;
};
constexpr FormatChoice kFormats[] = {
    {VideoFormat::Mp4, "MP4 (H.264)", "MP4 video (*.mp4)", ".mp4"},
    {VideoFormat::WebM, "WebM (VP9)", "WebM video (*.webm)", ".webm"},
    {VideoFormat::Gif, "GIF", "GIF animation (*.gif)", ".gif"},
    {VideoFormat::WebP, "Animated WebP", "WebP animation (*.webp)", ".webp"},
};

} // namespace

TfmExportVideo::TfmExportVideo(const TProject& project, DialogService& dialogs, SaveChooser chooser,
                               QWidget* parent)
    : QDialog(parent), Project(project), Dialogs(dialogs), Chooser(std::move(chooser)) {
    setWindowTitle(QStringLiteral("Export Video"));
    auto* form = new QFormLayout(this);
    cbFormat = new QComboBox(this);
    for (const FormatChoice& choice : kFormats) cbFormat->addItem(QString::fromLatin1(choice.caption));
    txtSeconds = new QDoubleSpinBox(this);
    // Zero-length clips cannot be asked for; the upper bound is the exporter's own limit.
    txtSeconds->setRange(0.5, kMaxVideoSeconds);
    txtSeconds->setDecimals(1);
    txtSeconds->setValue(6);
    txtSeconds->setSuffix(QStringLiteral(" s"));
    txtWidth = new QSpinBox(this);
    txtHeight = new QSpinBox(this);
    for (QSpinBox* side : {txtWidth, txtHeight}) side->setRange(1, kMaxVideoSide);
    // An empty picture still gives legal spin box values, since the range starts at 1.
    txtWidth->setValue(std::max(1, project.Picture.width()));
    txtHeight->setValue(std::max(1, project.Picture.height()));
    auto* size = new QHBoxLayout;
    size->addWidget(txtWidth);
    size->addWidget(new QLabel(QStringLiteral("x"), this));
    size->addWidget(txtHeight);
    pbProgress = new QProgressBar(this);
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    lblStatus = new QLabel(this);
    btnExport = new QPushButton(QStringLiteral("Export..."), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnCancel);
    form->addRow(QStringLiteral("Format"), cbFormat);
    form->addRow(QStringLiteral("Length"), txtSeconds);
    form->addRow(QStringLiteral("Size"), size);
    form->addRow(pbProgress);
    form->addRow(lblStatus);
    form->addRow(buttons);
    connect(btnExport, &QPushButton::clicked, this, &TfmExportVideo::btnExportClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmExportVideo::reject);
}

// Cancel is wired here too, so while an export runs both buttons and Escape only ask the progress
// hook to stop. The dialog closes only when idle.
void TfmExportVideo::reject() {
    if (Running)
        CancelRequested = true;
    else
        QDialog::reject();
}

VideoRequest TfmExportVideo::Request() const {
    VideoRequest request;
    // kFormats has four rows, so 3 is the last index; an empty combo's -1 becomes row 0.
    request.Format = kFormats[std::clamp(cbFormat->currentIndex(), 0, 3)].format;
    request.Seconds = txtSeconds->value();
    request.Fps = request.Format == VideoFormat::Gif ? 15 : 30; // GIF players slow down shorter frames
    // The crossfade never exceeds the clip: a 0.5 s clip gets a 0.5 s crossfade, a 6 s clip gets 1
    // s.
    request.CrossfadeSeconds = std::min(1.0, request.Seconds);
    // Fit is left unset at the picture's own size, so the export scales only when the user changed
    // a side.
    if (txtWidth->value() != Project.Picture.width() || txtHeight->value() != Project.Picture.height())
        request.Fit = TPlayFit{txtWidth->value(), txtHeight->value(), false};
    return request;
}

void TfmExportVideo::btnExportClick() {
    const FormatChoice& choice = kFormats[std::clamp(cbFormat->currentIndex(), 0, 3)];
    std::filesystem::path suggested =
        std::filesystem::path(Project.FileName.empty() ? std::string("Untitled") : Project.FileName);
    // For example, "lake.lvp" with WebM chosen is suggested as "lake.webm"; with no file name it
    // is "Untitled.webm".
    suggested.replace_extension(choice.extension);
    const std::optional<std::string> file =
        Chooser ? Chooser("Export Video", choice.filter, suggested.string()) : std::nullopt;
    if (!file) return;
    std::filesystem::path target(*file);
    // A name with no known video extension gets the chosen one ("clip" becomes "clip.mp4"). A name
    // with another known extension is kept, and Export then writes that format instead.
    if (!videoFormatOf(target)) target += choice.extension;
    // The dialog closes only after a finished export; a cancel or error leaves it open for another
    // try.
    if (Export(target)) accept();
}

bool TfmExportVideo::Export(const std::filesystem::path& target) {
    TProject copy = Project; // the export fits and plays the project it is given
    VideoRequest request = Request();
    if (const auto format = videoFormatOf(target)) request.Format = *format;
    VideoExportHooks hooks;
    hooks.Note = [this](const std::string& note) { lblStatus->setText(QString::fromStdString(note)); };
    hooks.Progress = [this](int64_t done, int64_t total) {
        // For example, done 45 of total 180 shows 25; a total of 0 shows 0 instead of dividing by
        // zero.
        pbProgress->setValue(total > 0 ? static_cast<int>(done * 100 / total) : 0);
        QApplication::processEvents(); // keeps the bar moving and lets Cancel through
        // Returning false tells the export to stop; it then ends with ExportCancelled.
        return !CancelRequested;
    };
    // Set before the export starts so a Cancel click during it is caught by reject rather than
    // closing the dialog.
    Running = true;
    CancelRequested = false;
    btnExport->setEnabled(false);
    bool written = false;
    try {
        const VideoExportReport report = exportVideo(copy, request, target, hooks);
        lblStatus->setText(QStringLiteral("%1 frames of %2x%3 written")
                               .arg(report.Frames)
                               .arg(report.Width)
                               .arg(report.Height));
        written = true;
    } catch (const ExportCancelled&) {
        lblStatus->setText(QStringLiteral("Cancelled: nothing was written."));
    } catch (const std::exception& error) {
        Dialogs.show(MessageKind::Error, error.what());
    }
    // Reached on success, cancel and error alike, so the dialog is always usable again afterwards.
    Running = false;
    btnExport->setEnabled(true);
    pbProgress->setValue(written ? 100 : 0);
    return written;
}

} // namespace lv
