#pragma once

// TfmExportVideo: the studio's "Export Video..." dialog: format, length and size of a looping clip of
// the open project, written with a progress bar that Cancel stops. The work is the video export's;
// the dialog only builds its request.

#include "export/VideoRequest.h"
#include "formats/uLVProject.h"

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace lv {

class DialogService;

class TfmExportVideo : public QDialog {
    Q_OBJECT
  public:
    // The chooser of the file to write: (caption, Qt filter, suggested name); nothing when cancelled.
    using SaveChooser =
        std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)>;

    TfmExportVideo(const TProject& project, DialogService& dialogs, SaveChooser chooser,
                   QWidget* parent = nullptr);

    // The request the controls describe.
    VideoRequest Request() const;
    // Writes the clip to target with the progress bar running; false when it failed or was cancelled
    // (the error is shown; nothing is left behind).
    bool Export(const std::filesystem::path& target);

    QComboBox* cbFormat;
    QDoubleSpinBox* txtSeconds;
    QSpinBox *txtWidth, *txtHeight;
    QProgressBar* pbProgress;
    QLabel* lblStatus;
    QPushButton *btnExport, *btnCancel;

  protected:
    // Escape or the window's close button while writing cancels the export instead of leaving it running.
    void reject() override;

  private:
    void btnExportClick();

    const TProject& Project;
    DialogService& Dialogs;
    SaveChooser Chooser;
    bool Running = false;
    bool CancelRequested = false;
};

} // namespace lv
