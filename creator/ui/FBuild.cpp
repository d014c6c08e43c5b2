/*
 * Runs the build page: two fields give the target screensaver path, a third its icon, and Build
 * checks them, stores them into the project and hands a copy of the project to BuildFromProject on
 * a worker thread. While the worker runs, Build spins a nested event loop so that the progress
 * window updates and its Cancel works. Progress and the end are posted back to the GUI thread, and
 * a shared Job carries the cancel flag, the result and the loop between both threads. After the
 * join, the progress window is deleted and a self-deleting result window shows the message.
 */
#include "creator/ui/FBuild.h"

#include "creator/BuildChecks.h"
#include "creator/uBuildSaver.h"
#include "creator/ui/CreatorServices.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Errors.h"
#include "platform/core/Paths.h"

#include <QApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

namespace lv {
namespace fs = std::filesystem;
namespace {

// Thrown from the progress callback to stop the builder, and appended to the message shown after a
// cancelled build.
constexpr const char* kCancelled = "The build was cancelled; an earlier screensaver file is as it was.";

QToolButton* browseButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    b->setToolTip(QObject::tr("Browse directory"));
    return b;
}

// The style sheet selects the window by its object name, so callers set the name first, as both
// small windows do before calling this.
void styleSmallWindow(QWidget& window) {
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window.setWindowModality(Qt::ApplicationModal);
    window.setFixedSize(347, 104);
    window.setAttribute(Qt::WA_StyledBackground);
    window.setStyleSheet(QStringLiteral("QWidget#%1 { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, "
                                        "stop:0 #f6f8fc, stop:1 #dce3ee); border: 1px solid #6d7a90; }")
                             .arg(window.objectName()));
}

} // namespace

// What the worker and the window share: the worker only sets these and posts to the window.
// What the worker and the window share. The worker writes result and stopped before it posts the
// end; the window reads them only after joining it.
struct TfmBuild::Job {
    // Set on the GUI thread by CancelBuild, the destructor or a loop that ended early; read by the
    // worker at each progress step.
    std::atomic<bool> cancel{false};
    // Set by the worker last, after result and stopped; tells Build whether the loop ended because
    // the build did.
    std::atomic<bool> finished{false};
    BuildResult result;
    bool stopped = false;
    // Becomes null once the loop on Build's stack is gone, so a late quit request finds nothing to
    // quit.
    QPointer<QEventLoop> loop; // touched on the window's thread only
    std::thread worker;
};

TfmBuildProgress::TfmBuildProgress(QWidget* parent)
    : QWidget(parent), lblInfo(new QLabel(this)), Progress(new QProgressBar(this)),
      btnCancel(new QPushButton(tr("Cancel"), this)) {
    setObjectName(QStringLiteral("TfmBuildProgress"));
    setWindowTitle(tr("Building"));
    styleSmallWindow(*this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(false);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 10);
    layout->addWidget(lblInfo);
    layout->addWidget(Progress);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
}

// Deletes itself when closed by OK, Return, Enter or Escape; Warnings only emits warningsClicked
// and leaves the window open.
TfmBuildDone::TfmBuildDone(const std::string& message, bool warnings, QWidget* parent)
    : QWidget(parent), lblInfo(new QLabel(QString::fromStdString(message), this)),
      btnWarnings(new QPushButton(tr("Warnings"), this)), btnOK(new QPushButton(tr("OK"), this)) {
    setObjectName(QStringLiteral("TfmBuildDone"));
    setWindowTitle(tr("Build"));
    styleSmallWindow(*this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    btnWarnings->setObjectName(QStringLiteral("btnWarnings"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnWarnings->setVisible(warnings);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(lblInfo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnWarnings);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QWidget::close);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, &QWidget::close);
    connect(btnWarnings, &QPushButton::clicked, this, &TfmBuildDone::warningsClicked);
    setAttribute(Qt::WA_DeleteOnClose);
}

// The icon picture starts hidden, and SetIcon decides which of it and the empty frame shows.
TfmBuild::TfmBuild(TLVCProject& project, const TCreatorContext& context, QWidget* parent)
    : TCreatorPageWindow(project, context, parent), txtDirectory(new QLineEdit(this)),
      txtFileName(new QLineEdit(this)), txtIco(new QLineEdit(this)), ImgIco(new QLabel(this)),
      IcoFrame(new QLabel(this)), btnBuild(new QPushButton(tr("&Build"), this)) {
    setObjectName(QStringLiteral("TfmBuild"));
    stylePage(*this);
    txtDirectory->setObjectName(QStringLiteral("txtDirectory"));
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtIco->setObjectName(QStringLiteral("txtIco"));
    ImgIco->setObjectName(QStringLiteral("ImgIco"));
    ImgIco->setFixedSize(32, 32);
    IcoFrame->setFixedSize(32, 32);
    IcoFrame->setFrameShape(QFrame::Box);
    btnBuild->setObjectName(QStringLiteral("btnBuild"));
    btnBuild->setProperty("primary", true);
    btnBuild->setMinimumHeight(36);

    auto* browseTarget = browseButton(this);
    auto* browseIcon = browseButton(this);
    connect(browseTarget, &QToolButton::clicked, this, [this] {
        if (!Context.Choosers.SaveFile) return;
        // The directory field is expected to end with a separator, so the two fields are joined as
        // they stand.
        const std::string suggested = txtDirectory->text().toStdString() + txtFileName->text().toStdString();
        if (auto file = Context.Choosers.SaveFile("Screensaver", "Screensaver files (*.scr)", suggested)) {
            const fs::path chosen(*file);
            std::string folder = chosen.parent_path().string();
            // Keeps the directory ending in '/', because StoreIntoProject joins the fields without
            // adding one. For /home/a/Saver.scr the fields become /home/a/ and Saver.scr.
            if (!folder.ends_with('/')) folder += '/';
            txtDirectory->setText(QString::fromStdString(folder));
            txtFileName->setText(QString::fromStdString(chosen.filename().string()));
        }
    });
    connect(browseIcon, &QToolButton::clicked, this, [this] {
        if (!Context.Choosers.OpenFile) return;
        if (auto file = Context.Choosers.OpenFile("Screensaver Icon", "Icons (*.ico)")) SetIcon(*file);
    });
    connect(txtIco, &QLineEdit::editingFinished, this, [this] { SetIcon(txtIco->text().toStdString()); });
    connect(btnBuild, &QPushButton::clicked, this, [this] { Build(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* heading = new QLabel(tr("Build Directory"), this);
    heading->setObjectName(QStringLiteral("pageHeading"));
    layout->addWidget(heading);
    auto* dirRow = new QHBoxLayout;
    dirRow->addWidget(txtDirectory, 1);
    dirRow->addWidget(browseTarget);
    layout->addLayout(dirRow);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Filename "), this));
    nameRow->addWidget(txtFileName, 1);
    layout->addLayout(nameRow);
    layout->addSpacing(12);
    auto* iconHeading = new QLabel(tr("Screensaver Icon"), this);
    iconHeading->setObjectName(QStringLiteral("pageHeading"));
    layout->addWidget(iconHeading);
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(txtIco, 1);
    iconRow->addWidget(browseIcon);
    iconRow->addWidget(ImgIco);
    iconRow->addWidget(IcoFrame);
    layout->addLayout(iconRow);
    layout->addSpacing(20);
    layout->addWidget(btnBuild, 0, Qt::AlignLeft);
    layout->addStretch(1);
    ImgIco->hide();
}

// A build still running is asked to stop and waited for, so its thread is joined before the page
// goes; the worker notices at its next progress step.
TfmBuild::~TfmBuild() {
    if (Current) {
        Current->cancel = true;
        if (Current->worker.joinable()) Current->worker.join();
    }
}

void TfmBuild::LoadFromProject() {
    const std::string& target = Project.Setting.BuildFileName;
    const std::string_view name = storedFileName(target);
    // Everything before the last name.size() characters is the directory, so directory plus name
    // gives BuildFileName back; for C:/Out/My.scr with name My.scr the directory is C:/Out/.
    txtDirectory->setText(QString::fromStdString(target.substr(0, target.size() - name.size())));
    txtFileName->setText(QString::fromStdString(std::string(name)));
    // An empty stored icon shows the default icon that buildIconFor gives for an empty path.
    const std::string icon = Project.Setting.BuildIcon.empty()
                                 ? buildIconFor("", Context.ProgramFolder).string()
                                 : Project.Setting.BuildIcon;
    SetIcon(icon);
}

void TfmBuild::StoreIntoProject() {
    // Joined without a separator; the directory's trailing one comes from the browse button or the
    // loaded value.
    Project.Setting.BuildFileName = txtDirectory->text().toStdString() + txtFileName->text().toStdString();
    Project.Setting.BuildIcon = txtIco->text().toStdString();
}

void TfmBuild::SetIcon(const std::string& path) {
    txtIco->setText(QString::fromStdString(path));
    std::error_code error;
    QPixmap icon;
    // The error_code form makes a failing check leave the pixmap null instead of throwing; a path
    // that is not a regular file shows the empty frame.
    if (!path.empty() && fs::is_regular_file(path, error))
        icon = QIcon(QString::fromStdString(path)).pixmap(32, 32);
    ImgIco->setPixmap(icon);
    // Exactly one of the picture and the empty frame is visible after each call.
    ImgIco->setVisible(!icon.isNull());
    IcoFrame->setVisible(icon.isNull());
}

bool TfmBuild::IconShown() const {
    // isHidden reports what SetIcon set even while the page itself is not shown, unlike isVisible.
    return !ImgIco->isHidden();
}

void TfmBuild::Build() {
    // Build runs a nested event loop, so a second click on Build during a build arrives here and
    // is ignored.
    if (Running) return;
    const BuildCheck check = checkBuildButton(txtDirectory->text().toStdString(),
                                              txtFileName->text().toStdString(), Project.UISetting.UIFile);
    // The field takes the checked directory even when a check fails and the build does not start.
    txtDirectory->setText(QString::fromStdString(check.directory));
    if (check.message) {
        // Needs Context.Dialogs set. A question check uses the confirmation kind, any other the
        // information kind, and either one ends the attempt.
        Context.Dialogs->show(check.question ? MessageKind::Confirmation : MessageKind::Information,
                              *check.message);
        return;
    }
    // The fields go into the project before it is copied for the worker, so the build uses what
    // the page shows.
    StoreIntoProject();
    const std::string fileName = txtFileName->text().toStdString();
    const BuildFolders folders = buildFoldersFor(Context.ProgramFolder, programFile(), Context.StudioFolder);
    const fs::path icon = buildIconFor(txtIco->text().toStdString(), Context.ProgramFolder);

    // A result window from an earlier build deletes itself on close, and its destroyed handler
    // clears Done.
    if (Done) Done->close();
    auto* progress = new TfmBuildProgress(this->window());
    ProgressWin = progress;
    progress->setObjectName(QStringLiteral("TfmBuildProgress"));
    progress->move(mapToGlobal(QPoint(63, 134)));
    progress->lblInfo->setText(QStringLiteral("Building ") + QString::fromStdString(fileName));
    progress->show();
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);

    // The worker, the progress callback and the posted quit each hold the job, so it lives until
    // the last of them is done.
    auto job = std::make_shared<Job>();
    Current = job;
    Running = true;
    QEventLoop loop;
    job->loop = &loop;
    // Queued progress updates may run after the window is deleted; the guard makes them drop
    // silently.
    QPointer<TfmBuildProgress> guard(progress);
    connect(progress->btnCancel, &QPushButton::clicked, this, [this] { CancelBuild(); });
    // The builder calls back from the worker: each step is posted to the window's thread.
    const BuildProgress gauge = [job, guard](int maximum, int position) {
        // Runs on the worker: a cancel request throws out of BuildFromProject, and the catch below
        // records a message that a cancelled build later replaces.
        if (job->cancel) throw Error(kCancelled);
        QMetaObject::invokeMethod(
            qApp,
            [guard, maximum, position] {
                if (!guard) return;
                guard->Progress->setMaximum(maximum);
                guard->Progress->setValue(position);
            },
            Qt::QueuedConnection);
    };
    emit buildStarted();
    // The worker builds from a copy: the edited project is not shared with it.
    job->worker = std::thread(
        [job, gauge, copy = Project, directory = fs::path(check.directory), fileName, icon, folders] {
            try {
                job->result = BuildFromProject(copy, directory, fileName, icon, folders, gauge);
            } catch (const std::exception& e) { // the project copy could not be written or read back
                job->result.message = "Build " + fileName + " failed.\n" + e.what();
            }
            // Copies the cancel flag as it stands when the builder ended, whether the build threw
            // or returned.
            job->stopped = job->cancel.load();
            job->finished = true;
            QMetaObject::invokeMethod(
                qApp,
                [job] {
                    if (job->loop) job->loop->quit();
                },
                Qt::QueuedConnection);
        });
    // Keeps the GUI running, so the progress window updates and its Cancel reaches CancelBuild.
    loop.exec();
    // The loop also ends when the application is told to quit: the build then stops at its next step.
    if (!job->finished) job->cancel = true;
    // Joining first makes the worker's writes to result and stopped visible here.
    job->worker.join();
    BuildResult result = std::move(job->result);
    const bool cancelled = job->stopped;
    Current.reset();
    Running = false;
    QGuiApplication::restoreOverrideCursor();
    // Deleting the progress window also drops its Cancel connection and any queued updates still
    // pending.
    delete progress;
    ProgressWin = nullptr;

    // For My.scr the window reads "Build My.scr cancelled." on one line and the kCancelled text on
    // the next.
    if (cancelled) result.message = "Build " + fileName + " cancelled.\n" + kCancelled;
    LastMessage_ = result.message;
    // The Warnings button shows only when the warnings file exists at the moment the build ends.
    const bool warnings = fs::exists(warningsFile(Context.ProgramFolder));
    Done = new TfmBuildDone(result.message, warnings, this->window());
    Done->move(mapToGlobal(QPoint(63, 134)));
    connect(Done, &TfmBuildDone::warningsClicked, this, [this] {
        if (Context.OpenDocument) Context.OpenDocument(warningsFile(Context.ProgramFolder).string());
    });
    // Keeps Done from pointing at a window that deleted itself on close.
    connect(Done, &QObject::destroyed, this, [this] { Done = nullptr; });
    Done->show();
    Done->activateWindow();
}

void TfmBuild::CancelBuild() {
    // Only sets the flag, and the worker stops at its next progress step; with no build running
    // nothing happens.
    if (Current) Current->cancel = true;
}

} // namespace lv
