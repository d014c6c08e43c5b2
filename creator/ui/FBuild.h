#pragma once

// The build page: where the screensaver is written and with which icon, and the build itself, which
// runs off the GUI thread behind a progress window with Cancel and ends in the result window.

#include "creator/ui/CreatorPage.h"

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace lv {

struct BuildResult;

class TfmBuildProgress : public QWidget {
    Q_OBJECT
  public:
    explicit TfmBuildProgress(QWidget* parent = nullptr);
    QLabel* lblInfo;
    QProgressBar* Progress;
    QPushButton* btnCancel;
};

class TfmBuildDone : public QWidget {
    Q_OBJECT
  public:
    TfmBuildDone(const std::string& message, bool warnings, QWidget* parent = nullptr);
    QLabel* lblInfo;
    QPushButton* btnWarnings;
    QPushButton* btnOK;
  signals:
    void warningsClicked();
};

class TfmBuild : public TCreatorPageWindow {
    Q_OBJECT
  public:
    TfmBuild(TLVCProject& project, const TCreatorContext& context, QWidget* parent = nullptr);
    ~TfmBuild() override;

    void LoadFromProject() override;
    void StoreIntoProject() override;

    // The icon field changed: the icon is shown when its file reads, the empty frame otherwise.
    void SetIcon(const std::string& path);
    bool IconShown() const;

    // The build button: its checks in order (the first failing one shows its message and stops), then
    // the build on a worker thread while the progress window shows the builder's steps. Returns when
    // the build has ended and the result window is open.
    void Build();
    // Asks a running build to stop: the target is left as it was before the build.
    void CancelBuild();
    bool Building() const { return Running; }

    // The last build's result; nothing before the first.
    const std::optional<std::string>& LastMessage() const { return LastMessage_; }
    TfmBuildDone* ResultWindow() const { return Done; }
    TfmBuildProgress* ProgressWindow() const { return ProgressWin; }

    QLineEdit* txtDirectory;
    QLineEdit* txtFileName;
    QLineEdit* txtIco;
    QLabel* ImgIco;
    QLabel* IcoFrame;
    QPushButton* btnBuild;

  signals:
    // The progress window is up and the worker about to start.
    void buildStarted();

  private:
    struct Job;
    std::shared_ptr<Job> Current;
    bool Running = false;
    std::optional<std::string> LastMessage_;
    TfmBuildProgress* ProgressWin = nullptr;
    TfmBuildDone* Done = nullptr;
};

} // namespace lv
