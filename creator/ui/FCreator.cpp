/*
 * Builds the creator's main window: a top strip, a column of page buttons with Back and Next, a
 * stacked work area holding the six page widgets, and a strip with the close button. Every page
 * widget shares the one Project_ and Context_. A page change first has the page being left store
 * its fields into Project_, then shows and loads the new page. New, Open and Save finish by
 * storing every page and copying Project_ into Snapshot, so that Modified can compare the two.
 * MaybeSave runs before the project is replaced or the window closes, and Guarded shows any
 * std::exception from stores, reads and recent-list updates in the error box.
 */
#include "creator/ui/FCreator.h"

#include "creator/ui/CreatorArt.h"
#include "creator/ui/FAbout.h"
#include "creator/ui/FBuild.h"
#include "creator/ui/FFileList.h"
#include "creator/ui/FGeneral.h"
#include "creator/ui/FPreview.h"
#include "creator/ui/FScrSetting.h"
#include "creator/ui/FUserInterface.h"
#include "platform/core/Errors.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace lv {
namespace fs = std::filesystem;
namespace {

// Indexed by page position. The constructor casts each index to TCreatorPage, so this order must
// match that enum's order.
constexpr const char* kPageNames[kCreatorPageCount] = {"General",        "Images",  "Settings",
                                                       "User Interface", "Preview", "Build"};
// Object names of the page buttons, in the same order as kPageNames, so each button can be found
// by name.
constexpr const char* kPageButtonNames[kCreatorPageCount] = {"BtnGeneral",       "BtnImages",  "BtnSetting",
                                                             "BtnUserInterface", "BtnPreview", "BtnBuild"};

} // namespace

// Only std::exception and its subclasses are caught and shown through what(); anything else
// propagates to the caller.
template <typename Action>
bool TfmLVCreator::Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Context_.Dialogs->show(MessageKind::Error, error.what());
        return false;
    }
}

// Recent_ is built from Context_.SettingsFolder. This works because Context_ is declared before
// Recent_ and so is initialized first.
TfmLVCreator::TfmLVCreator(TCreatorContext context, QWidget* parent)
    : QWidget(parent), Context_(std::move(context)), Recent_(Context_.SettingsFolder / "LVCreator.ini") {
    setObjectName(QStringLiteral("TfmLVCreator"));
    setWindowTitle(QString::fromUtf8(kCreatorCaption));
    setWindowIcon(QIcon(creatorLogo(64)));
    setStyleSheet(creatorStyleSheet());
    // The column holds six 56-pixel page buttons with Back and Next below them: a little taller than
    // 508 so nothing overlaps at any font size.
    resize(658, 548);
    // The minimum equals the starting size: the window can grow but never gets smaller than this
    // layout.
    setMinimumSize(658, 548);

    // Top strip: the title (a handle to move the window), File, Help, About, minimize.
    PnlTop = new QWidget(this);
    PnlTop->setObjectName(QStringLiteral("PnlTop"));
    PnlTop->setAttribute(Qt::WA_StyledBackground);
    PnlTop->setFixedHeight(74);
    auto* logo = new QLabel(PnlTop);
    logo->setPixmap(creatorLogo(48));
    Label1 = new QLabel(QString::fromUtf8(kCreatorCaption), PnlTop);
    Label1->setObjectName(QStringLiteral("Label1"));
    // This window filters the title label's events, so eventFilter can turn a left press on it
    // into a window move.
    Label1->installEventFilter(this);
    txtFile = new QToolButton(PnlTop);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setText(tr("File"));
    auto* help = new QPushButton(tr("Help"), PnlTop);
    help->setObjectName(QStringLiteral("btnHelp"));
    auto* about = new QPushButton(tr("About"), PnlTop);
    about->setObjectName(QStringLiteral("btnAbout"));
    auto* minimize = new QPushButton(QStringLiteral("–"), PnlTop);
    minimize->setObjectName(QStringLiteral("btnMinimize"));
    minimize->setToolTip(tr("Minimize"));
    auto* top = new QHBoxLayout(PnlTop);
    top->setContentsMargins(14, 6, 10, 6);
    top->addWidget(logo);
    auto* titleColumn = new QVBoxLayout;
    titleColumn->addWidget(Label1);
    auto* menuRow = new QHBoxLayout;
    menuRow->addWidget(txtFile);
    menuRow->addWidget(help);
    menuRow->addWidget(about);
    menuRow->addStretch(1);
    titleColumn->addLayout(menuRow);
    top->addLayout(titleColumn, 1);
    // AlignTop keeps the minimize button in the top corner instead of centring it in the 74-pixel
    // strip.
    top->addWidget(minimize, 0, Qt::AlignTop);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(about, &QPushButton::clicked, this, [this] { ShowAbout(); });
    connect(minimize, &QPushButton::clicked, this, [this] { showMinimized(); });

    // Left column: the page buttons, then Back and Next.
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setAttribute(Qt::WA_StyledBackground);
    Panel4->setFixedWidth(172);
    auto* left = new QVBoxLayout(Panel4);
    left->setContentsMargins(11, 12, 11, 12);
    left->setSpacing(2);
    for (int i = 0; i < kCreatorPageCount; ++i) {
        auto* button = new QPushButton(pageIcon(i), QString::fromUtf8(kPageNames[i]), Panel4);
        button->setObjectName(QString::fromUtf8(kPageButtonNames[i]));
        // A dynamic property that a style sheet can select on, which marks these as page buttons.
        button->setProperty("page", true);
        button->setIconSize(QSize(28, 28));
        button->setFixedSize(149, 56);
        // The lambda captures i by value, so each button opens its own page. ShowPage's result is
        // dropped: when the page being left refuses to store, that page simply stays shown.
        connect(button, &QPushButton::clicked, this, [this, i] { ShowPage(static_cast<TCreatorPage>(i)); });
        PageButtons[static_cast<size_t>(i)] = button;
        left->addWidget(button);
    }
    left->addStretch(1);
    auto* steps = new QHBoxLayout;
    BtnBack = new QPushButton(tr("‹ Back"), Panel4);
    BtnBack->setObjectName(QStringLiteral("BtnBack"));
    BtnBack->setProperty("step", true);
    BtnBack->setToolTip(tr("Back (Alt+Left)"));
    BtnNext = new QPushButton(tr("Next ›"), Panel4);
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    BtnNext->setProperty("step", true);
    BtnNext->setToolTip(tr("Next (Alt+Right)"));
    steps->addWidget(BtnBack);
    steps->addWidget(BtnNext);
    left->addLayout(steps);
    connect(BtnBack, &QPushButton::clicked, this, [this] { Back(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { Next(); });
    // QShortcut's default window context makes Alt+Left and Alt+Right work whichever child of this
    // window has focus.
    auto* backKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(backKey, &QShortcut::activated, this, [this] { Back(); });
    auto* nextKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(nextKey, &QShortcut::activated, this, [this] { Next(); });

    // The work area holds one page at a time.
    pnlWork = new QWidget(this);
    pnlWork->setObjectName(QStringLiteral("pnlWork"));
    pnlWork->setAttribute(Qt::WA_StyledBackground);
    pnlWork->setMinimumSize(459, 365);
    Pages = new QStackedLayout(pnlWork);
    // All six pages get references to the same Project_ and Context_, which are members and so
    // outlive the pages.
    General = new TfmGeneral(Project_, Context_, pnlWork);
    FileList = new TfmFileList(Project_, Context_, pnlWork);
    Setting = new TfmScrSetting(Project_, Context_, pnlWork);
    UserInterface = new TfmUserInterface(Project_, Context_, pnlWork);
    PreviewPage = new TfmPreview(Project_, Context_, pnlWork);
    BuildPage = new TfmBuild(Project_, Context_, pnlWork);
    // Stack order follows page order through PageWindow. The first widget added, General, becomes
    // the current widget.
    for (int i = 0; i < kCreatorPageCount; ++i) Pages->addWidget(PageWindow(static_cast<TCreatorPage>(i)));

    // Bottom strip with the close button.
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PnlBottom"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setFixedHeight(61);
    auto* close = new QPushButton(tr("Close"), bottom);
    close->setObjectName(QStringLiteral("btnClose"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(12, 12, 16, 12);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(close);
    // Going through close() lets closeEvent refuse while a build runs or when the save question is
    // cancelled.
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(Panel4);
    middle->addWidget(pnlWork, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnlTop);
    layout->addLayout(middle, 1);
    layout->addWidget(bottom);

    // Order matters here. BuildMenu creates mnuRecent, which BuildRecentMenu fills, and
    // ResetProject needs every page. ShowPage then stores the General page, already current in the
    // stack, before loading it.
    BuildMenu();
    ResetProject();
    ShowPage(TCreatorPage::General);
    BuildRecentMenu();
}

TfmLVCreator::~TfmLVCreator() = default;

void TfmLVCreator::BuildMenu() {
    mnuFile = new QMenu(this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // Each command goes into the File popup and is also added to the window itself, with a
    // window-wide shortcut.
    const auto add = [this](const QString& text, QKeySequence key, auto slot) {
        QAction* action = mnuFile->addAction(text);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the keys work while the menu is closed
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("New Project"), QKeySequence::New, [this] { NewProject(); });
    add(tr("Open Project"), QKeySequence::Open, [this] {
        // Open does nothing until SetChoosers has supplied an OpenFile chooser. A chooser result
        // that tests false, such as a cancel, opens nothing.
        if (!Context_.Choosers.OpenFile) return;
        if (auto file = Context_.Choosers.OpenFile("Open Project", "Lumivale Creator Project Files (*.lvc)"))
            OpenProject(*file);
    });
    mnuRecent = mnuFile->addMenu(tr("Open Recent Files"));
    mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    mnuFile->addSeparator();
    add(tr("Save Project"), QKeySequence::Save, [this] { SaveProject(); });
    add(tr("Save Project As.."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveProjectAs(); });
    mnuFile->addSeparator();
    add(tr("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    // The menu opens below the button's left edge when the button is released.
    connect(txtFile, &QToolButton::clicked, this,
            [this] { mnuFile->popup(txtFile->mapToGlobal(QPoint(0, txtFile->height()))); });
}

// Built once at start, as the list was at that moment.
void TfmLVCreator::BuildRecentMenu() {
    // Cleared first, so a repeated call does not duplicate entries.
    mnuRecent->clear();
    for (const std::string& path : Recent_.Read()) {
        QAction* action = mnuRecent->addAction(QString::fromStdString(path));
        // The path is captured by value, so each action keeps its own copy after the loop variable
        // is gone.
        connect(action, &QAction::triggered, this, [this, path] { OpenProject(path); });
    }
    // An empty recent list leaves the submenu disabled.
    mnuRecent->setEnabled(!mnuRecent->isEmpty());
}

// Maps each page to its widget. The return after the switch only handles a value outside the enum,
// which falls back to General.
TCreatorPageWindow* TfmLVCreator::PageWindow(TCreatorPage page) const {
    switch (page) {
    case TCreatorPage::General:
        return General;
    case TCreatorPage::Images:
        return FileList;
    case TCreatorPage::Setting:
        return Setting;
    case TCreatorPage::UserInterface:
        return UserInterface;
    case TCreatorPage::Preview:
        return PreviewPage;
    case TCreatorPage::Build:
        return BuildPage;
    }
    return General;
}

// Reads back the enabled state of the buttons as they are now shown, in the same shape that
// pageButtonsFor returns.
TPageButtons TfmLVCreator::Buttons() const {
    TPageButtons shown;
    for (size_t i = 0; i < PageButtons.size(); ++i) shown.pages[i] = PageButtons[i]->isEnabled();
    shown.back = BtnBack->isEnabled();
    shown.next = BtnNext->isEnabled();
    return shown;
}

bool TfmLVCreator::ShowPage(TCreatorPage page) {
    // The page being left is Current. If its store throws, the message is shown and nothing else
    // changes: buttons, Current and the shown widget all stay. Calling ShowPage(Current) stores
    // and then reloads that same page.
    if (Pages->currentWidget() && !Guarded([&] { PageWindow(Current)->StoreIntoProject(); })) return false;
    const TPageButtons buttons = pageButtonsFor(page);
    for (size_t i = 0; i < PageButtons.size(); ++i) PageButtons[i]->setEnabled(buttons.pages[i]);
    BtnBack->setEnabled(buttons.back);
    BtnNext->setEnabled(buttons.next);
    // Current changes before the page is loaded, so the next ShowPage stores this page.
    Current = page;
    Pages->setCurrentWidget(PageWindow(page));
    // On entry, only General and Setting reload their fields from the project. Images reselects
    // its row, and User Interface is only repainted. Preview and Build do nothing here.
    switch (page) {
    case TCreatorPage::General:
        General->LoadFromProject();
        break;
    case TCreatorPage::Setting:
        Setting->LoadFromProject();
        break;
    case TCreatorPage::Images:
        // CurrentRow gives -1 when no row is current, so max picks row 0. SelectRow ignores the
        // call when the list is empty.
        FileList->SelectRow(std::max(FileList->CurrentRow(), 0));
        break;
    case TCreatorPage::UserInterface:
        UserInterface->update();
        break;
    default:
        break;
    }
    return true;
}

bool TfmLVCreator::Next() {
    // An empty result (past the last page) returns false without storing anything.
    const auto page = nextPage(Current);
    return page && ShowPage(*page);
}

bool TfmLVCreator::Back() {
    // Likewise, an empty result before the first page returns false with no store.
    const auto page = previousPage(Current);
    return page && ShowPage(*page);
}

// The Preview page is loaded and stored by neither helper.
void TfmLVCreator::LoadAllPages() {
    General->LoadFromProject();
    Setting->LoadFromProject();
    UserInterface->LoadFromProject();
    FileList->LoadFromProject();
    BuildPage->LoadFromProject();
}

// Stores run in this order, and a throw stops the rest. Callers catch it, through Guarded or in
// Modified.
void TfmLVCreator::StoreAllPages() {
    General->StoreIntoProject();
    UserInterface->StoreIntoProject();
    FileList->StoreIntoProject();
    Setting->StoreIntoProject();
    BuildPage->StoreIntoProject();
}

// A fresh project on every page; the page shown stays shown.
void TfmLVCreator::ResetProject() {
    Path.clear();
    Project_.Clear();
    // Empty also stores the empty list into Project_, before the pages are loaded from it.
    FileList->Empty();
    LoadAllPages();
    StoreAllPages(); // what a fresh project looks like through the pages (the default icon path)
    // Snapshot is taken after the stores, so a fresh project compares equal and Modified stays
    // false until something is edited.
    Snapshot = Project_;
}

void TfmLVCreator::NewProject() {
    // False means the question was cancelled or the save failed, so the current project stays.
    if (!MaybeSave()) return;
    ResetProject();
}

bool TfmLVCreator::OpenProject(const std::string& path) {
    if (!MaybeSave()) return false;
    std::error_code error;
    // The error_code overloads do not throw, so a missing or unreadable path just gives false.
    // IsProjectFile is checked only for a regular file.
    if (!fs::is_regular_file(path, error) || !TLVCProject::IsProjectFile(path)) {
        // Choosing between the two messages: a path that exists is "not a creator project file",
        // otherwise "does not exist".
        const bool exists = fs::exists(path, error);
        Context_.Dialogs->show(MessageKind::Error, exists ? "'" + path + "' is not a creator project file."
                                                          : "File '" + path + "' does not exist.");
        // A failing removal shows a second error, but the result is still false.
        Guarded([&] { Recent_.Remove(path); });
        return false;
    }
    // Read into a fresh project: a failure leaves the edited one whole. Keys the file lacks keep the
    // values of the project it replaces, as loading into the existing project did.
    TLVCProject loaded = Project_;
    if (!Guarded([&] { loaded.LoadFromFile(path); })) return false;
    // If adding to the recent list throws, the open stops here and the loaded copy is discarded
    // with Project_ untouched.
    if (!Guarded([&] { Recent_.Add(path); })) return false;
    // The rows are emptied before the swap. FileList's LoadFromProject appends, so without this
    // the old files would stay listed.
    FileList->Empty();
    Project_ = std::move(loaded);
    LoadAllPages();
    Path = path;
    // Storing before taking the Snapshot means values the pages adjust on load still count as
    // unmodified.
    StoreAllPages();
    Snapshot = Project_;
    return true;
}

bool TfmLVCreator::SaveProject() {
    // A project never saved or opened has no path, so saving asks for one.
    if (Path.empty()) return SaveProjectAs();
    return SaveTo(Path);
}

bool TfmLVCreator::SaveProjectAs() {
    // With no save chooser, the result is false, which MaybeSave treats as a stop.
    if (!Context_.Choosers.SaveFile) return false;
    const auto file = Context_.Choosers.SaveFile("Save Project", "Project Files (*.lvc)", Path);
    // An empty name counts as a cancel.
    if (!file || file->empty()) return false;
    std::string path = *file;
    // Only a missing extension is added: "demo" becomes "demo.lvc", while "demo.txt" is kept as it
    // is.
    if (fs::path(path).extension().empty()) path += ".lvc";
    return SaveTo(path);
}

bool TfmLVCreator::SaveTo(const std::string& path) {
    // All steps share one guard. If any step throws, Path and Snapshot keep their old values, so
    // the project still counts as modified.
    return Guarded([&] {
        Recent_.Add(path);
        StoreAllPages();
        Project_.SaveToFile(path);
        Path = path;
        Snapshot = Project_;
    });
}

bool TfmLVCreator::Modified() {
    try {
        // As a side effect, every page is stored into Project_ before the comparison.
        StoreAllPages();
    } catch (const std::exception&) {
        return true; // a page holds what the project cannot take yet: that is a change
    }
    return !sameProject(Project_, Snapshot);
}

bool TfmLVCreator::MaybeSave() {
    // Without an AskSaveChanges chooser, nothing is asked and the caller goes ahead.
    if (!Modified() || !Context_.Choosers.AskSaveChanges) return true;
    switch (Context_.Choosers.AskSaveChanges(saveChangesQuestion(Path))) {
    case DialogAnswer::Yes:
    case DialogAnswer::Ok:
        // Yes and Ok both save. A save that fails or is cancelled returns false, which stops the
        // caller.
        return SaveProject();
    case DialogAnswer::No:
        return true;
    case DialogAnswer::Cancel:
        return false;
    }
    // Any answer outside the cases above stops the caller.
    return false;
}

void TfmLVCreator::closeEvent(QCloseEvent* event) {
    // While a build runs, the close is refused without asking anything.
    if (BuildPage->Building() || !MaybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TfmLVCreator::ShowHelp() {
    const fs::path help = Context_.ProgramFolder / "help" / "creator.html";
    std::error_code error;
    // The help file is looked up under ProgramFolder. A missing file only produces an information
    // message.
    if (!fs::is_regular_file(help, error)) {
        Context_.Dialogs->show(MessageKind::Information,
                               "The help file '" + help.string() + "' is not installed.");
        return;
    }
    // With no OpenDocument callback, nothing happens.
    if (Context_.OpenDocument) Context_.OpenDocument(help.string());
}

void TfmLVCreator::ShowAbout() {
    // A modal dialog on the stack; exec blocks until it closes.
    TfmAbout about(this);
    about.exec();
}

// Dragging the title moves the window: the window manager does it, so tiling and scaling stay right.
bool TfmLVCreator::eventFilter(QObject* watched, QEvent* event) {
    // windowHandle can be null before a native window exists. A left press on the title is
    // consumed once the system move starts; every other event goes to the base class.
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lv
