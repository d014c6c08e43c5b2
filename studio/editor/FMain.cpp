/*
 * Builds the studio's main window and holds the rules that link its parts. The constructor creates
 * the worksheet, then the left panel, the menus and tool bar, then the wave-setting menu, in an
 * order each step relies on. Every menu and tool bar entry goes through RunCommand, which maps a
 * TCommand to its handler and shows any exception as an error dialog. AttachProject and
 * DetachFromEditor flip the Attached flag that gates most handlers, and EnableCommands applies
 * that flag and the undo state to every action.
 */
#include "studio/editor/FMain.h"

#include "formats/uConfig.h"
#include "platform/system/DialogService.h"
#include "studio/editor/FWorkSheet.h"
#include "ui/MyButton2.h"
#include "ui/MyRxSlider.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

// Construction, the tool bar and menus, Show, attaching a project and the enabling rules.

namespace lv {
namespace {

// Fixed width of the left panel; the scroll area around it adds the scroll bar's width to this.
constexpr int kLeftPanelWidth = 176;

QGroupBox* group(const QString& caption, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    // The caption frame a little darker than the button face, as the studio has always shown it.
    QPalette palette = box->palette();
    // darker(106) divides the brightness by 1.06, a slight shade.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button).darker(106));
    box->setPalette(palette);
    return box;
}

} // namespace

TfmStudio::TfmStudio(TStudioContext context, QWidget* parent)
    : QMainWindow(parent), Context(std::move(context)) {
    setWindowTitle(QString::fromLatin1(kTitle));
    WaveSettings_ = std::make_unique<TWaveSettingManager>(
        TWaveSettingManager::UserFile(Context.SettingsFolder, Context.ProgramFolder));
    // The worksheet must exist before BuildControls, which places the pen-size preview label on
    // it.
    Worksheet = new TfmWorksheet(this);
    setCentralWidget(Worksheet);
    BuildControls();
    // BuildMenus creates cbStretch and cbPreview, which EnableCommands below reads, so it must run
    // before that call.
    BuildMenus();
    statusBar()->setFocusPolicy(Qt::StrongFocus);
    Timer1.setSingleShot(true);
    // The pen-size preview is hidden 2 seconds after the timer is started.
    Timer1.setInterval(2000);
    connect(&Timer1, &QTimer::timeout, this, [this] { pnlViewPenSize->hide(); });
    PreviewLoop.setFrameRate(Settings().ReadFrameRate());

    Worksheet->OnScrollChange = [this] { UpdateViewRect(); };
    // In preview mode the generator's output is cleared and its area map rebuilt, so the animation
    // follows the edited mask.
    Worksheet->OnMaskChanged = [this] {
        Modified_ = true;
        if (Worksheet->PreviewMode) {
            Generator_.ResetOutput();
            Generator_.BuildAreaMap();
        }
        EnableCommands();
    };
    Worksheet->OnEraseUp = [this] {
        if (Attached) Generator_.ResetOutput();
    };
    // A positive direction zooms in; zero or negative zooms out.
    Worksheet->OnZoomRequest = [this](int direction) { direction > 0 ? ZoomInClick() : ZoomOutClick(); };
    // Needs btnSet from BuildControls and WaveSettings_ created above.
    BuildWaveSettingMenus();
    // The panel stays hidden until a project is attached.
    LeftDock->hide();
    EnableCommands();
    Worksheet->SetTool(TfmWorksheet::ToolPen, 24);
}

TfmStudio::~TfmStudio() {
    // Stops the preview loop before the generator and project it drives are destroyed.
    PreviewLoop.stop();
}

TConfig TfmStudio::Settings() const {
    // A fresh TConfig on the settings file each call; nothing is cached between reads.
    return TConfig(Context.SettingsFolder / TConfig::kFileName);
}

void TfmStudio::BuildControls() {
    pnlLeft = new QWidget(this);
    pnlLeft->setFixedWidth(kLeftPanelWidth);
    auto* column = new QVBoxLayout(pnlLeft);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    QGroupBox* masks = group(QStringLiteral("Water Mask"), pnlLeft);
    auto* maskRow = new QHBoxLayout(masks);
    // Both arrays have four entries indexed by i, so kAreaCount must not exceed four.
    ui::TMyButton2** maskButtons[] = {&btnMask1, &btnMask2, &btnMask3, &btnMask4};
    const QColor maskColors[] = {Qt::blue, Qt::magenta, Qt::red, Qt::yellow};
    for (int i = 0; i < kAreaCount; ++i) {
        auto* button = new ui::TMyButton2(QString::number(i + 1), masks);
        button->setToolTip(QStringLiteral("Activate Wave Mask %1").arg(i + 1));
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, maskColors[i]);
        button->setPalette(palette);
        button->setFixedSize(34, 28);
        // Buttons are 1-based: the first, labelled "1", calls SelectArea(1).
        connect(button, &QAbstractButton::clicked, this, [this, i] { SelectArea(i + 1); });
        maskRow->addWidget(button);
        *maskButtons[i] = button;
    }
    column->addWidget(masks);

    QGroupBox* tools = group(QStringLiteral("Drawing Tool"), pnlLeft);
    auto* toolGrid = new QVBoxLayout(tools);
    auto* toolRow = new QHBoxLayout;
    btnPen = new ui::TMyButton2(QStringLiteral("Pen"), tools);
    btnPen->setToolTip(QStringLiteral("Select Pen\nUse right button to erase"));
    btnFill = new ui::TMyButton2(QStringLiteral("Fill"), tools);
    btnFill->setToolTip(QStringLiteral("Select Fill\nUse right button to erase"));
    connect(btnPen, &QAbstractButton::clicked, this, &TfmStudio::SelectPen);
    connect(btnFill, &QAbstractButton::clicked, this, &TfmStudio::SelectFill);
    toolRow->addWidget(btnPen);
    toolRow->addWidget(btnFill);
    toolGrid->addLayout(toolRow);
    toolGrid->addWidget(new QLabel(QStringLiteral("Pen Size"), tools));
    tbPenSize = new ui::TMyRxSlider(tools);
    tbPenSize->setFixedHeight(24);
    tbPenSize->SetRange(1, 24);
    tbPenSize->SetValue(12);
    tbPenSize->OnChange = [this] { PenSizeChange(tbPenSize->Value()); };
    toolGrid->addWidget(tbPenSize);
    column->addWidget(tools);

    QGroupBox* effect = group(QStringLiteral("Animation Effect"), pnlLeft);
    auto* effectRow = new QVBoxLayout(effect);
    btnSet = new ui::TMyButton2(QStringLiteral("Wave Settings"), effect);
    btnSet->setToolTip(QStringLiteral("Wave Settings list"));
    effectRow->addWidget(btnSet);
    column->addWidget(effect);

    column->addWidget(BuildWaterPanel());
    column->addWidget(BuildNavigator());
    column->addStretch(1);

    // A child of the worksheet, so it floats over the picture's top-left corner rather than in the
    // panel.
    pnlViewPenSize = new QLabel(Worksheet);
    pnlViewPenSize->setGeometry(8, 8, 120, 120);
    pnlViewPenSize->hide();

    // On a short screen the panel scrolls instead of losing its navigator.
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(pnlLeft);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel keeps its full 176 pixels and the vertical scroll bar gets extra room beside it.
    scroller->setFixedWidth(kLeftPanelWidth + scroller->verticalScrollBar()->sizeHint().width());
    LeftDock = new QToolBar(QStringLiteral("Tools"), this);
    LeftDock->setMovable(false);
    LeftDock->setFloatable(false);
    // Removes the entry that would let the user hide the panel; only attach and detach show or
    // hide it.
    LeftDock->toggleViewAction()->setVisible(false);
    LeftDock->addWidget(scroller);
    addToolBar(Qt::LeftToolBarArea, LeftDock);
}

void TfmStudio::BuildMenus() {
    // The order must match TCommand's menu values, which are cast to indexes here. The View menu
    // is never added to the menu bar.
    QMenu* menus[5] = {menuBar()->addMenu(QStringLiteral("&File")),
                       menuBar()->addMenu(QStringLiteral("&Edit")),
                       menuBar()->addMenu(QStringLiteral("&Tools")),
                       menuBar()->addMenu(QStringLiteral("&Help")), new QMenu(QStringLiteral("&View"), this)};
    QMenu* player = new QMenu(QStringLiteral("&Lumivale Player"), this);
    menus[2]->addMenu(player);
    for (const TCommandInfo& info : StudioCommands()) {
        const QString caption =
            QString::fromLatin1(info.Caption.data(), static_cast<qsizetype>(info.Caption.size()));
        QMenu* menu = menus[static_cast<int>(info.Menu)];
        // These two commands go into the Lumivale Player submenu under Tools, whatever menu their
        // entry names.
        if (info.Command == TCommand::Configuration || info.Command == TCommand::AddToPlayer) menu = player;
        if (info.Command == TCommand::Exit || info.Command == TCommand::Properties) menu->addSeparator();
        QAction* action = menu->addAction(caption);
        if (!info.Shortcut.empty())
            action->setShortcut(QKeySequence(
                QString::fromLatin1(info.Shortcut.data(), static_cast<qsizetype>(info.Shortcut.size()))));
        // Only Invert Mask is checkable; InvertMaskClick keeps its check mark in step with the
        // worksheet.
        if (info.Command == TCommand::InvertMask) action->setCheckable(true);
        const TCommand command = info.Command;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        // Action() reads this map with at(), so it throws for any command not listed by
        // StudioCommands.
        Actions[command] = action;
    }
    // The zoom keys work from anywhere in the window without a menu of their own.
    addActions(menus[4]->actions());
    // Replaces the table's shortcut with two, so zooming in also works with the unshifted "=" key.
    Action(TCommand::ZoomIn)
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});

    QToolBar* bar = addToolBar(QStringLiteral("Commands"));
    bar->setMovable(false);
    const std::pair<TCommand, const char*> buttons[] = {{TCommand::New, "New Project"},
                                                        {TCommand::Open, "Open Project"},
                                                        {TCommand::Save, "Save"},
                                                        {TCommand::SaveAs, "Save As"},
                                                        {TCommand::Undo, "Undo"},
                                                        {TCommand::Redo, "Redo"},
                                                        {TCommand::ClearMask, "Clear Mask"},
                                                        {TCommand::FullPreview, "Full Screen Preview"}};
    for (const auto& [command, hint] : buttons) {
        QAction* button = bar->addAction(QString::fromLatin1(hint));
        button->setToolTip(QString::fromLatin1(hint));
        connect(button, &QAction::triggered, this, [this, command] { RunCommand(command); });
        // The tool bar buttons mirror their menu action's enabled state, so EnableCommands only
        // needs to update the actions.
        connect(Action(command), &QAction::changed, button,
                [button, source = Action(command)] { button->setEnabled(source->isEnabled()); });
    }
    bar->addSeparator();
    cbStretch = new QCheckBox(QStringLiteral("Stretch"), bar);
    cbStretch->setToolTip(QStringLiteral("Stretch Preview to Full Screen"));
    cbPreview = new QCheckBox(QStringLiteral("Auto Preview"), bar);
    bar->addWidget(cbStretch);
    bar->addWidget(cbPreview);
    connect(cbPreview, &QCheckBox::toggled, this, [this](bool on) {
        SetAutoPreview(on);
        // Moves focus to the status bar, made focusable in the constructor, so the check box does
        // not keep keyboard focus.
        statusBar()->setFocus();
    });
}

void TfmStudio::BuildWaveSettingMenus() {
    // The menu and btnSet's popup connection are made on the first call only; later calls just
    // rebuild the lists.
    if (!mnuWaveSettings) {
        mnuWaveSettings = new QMenu(this);
        mnuLoad = mnuWaveSettings->addMenu(QStringLiteral("Load"));
        mnuWaveSettings->addSeparator();
        connect(mnuWaveSettings->addAction(QStringLiteral("Add")), &QAction::triggered, this,
                &TfmStudio::AddWaveSetting);
        mnuDelete = mnuWaveSettings->addMenu(QStringLiteral("Delete"));
        connect(btnSet, &QAbstractButton::clicked, this,
                [this] { mnuWaveSettings->popup(btnSet->mapToGlobal(QPoint(0, btnSet->height()))); });
    }
    mnuLoad->clear();
    mnuDelete->clear();
    // The Load and Delete lists are rebuilt from the settings file on each call, after every add,
    // load or delete.
    for (const std::string& name : WaveSettings_->ListSettings()) {
        // Names are shown as Latin-1, while the lambdas keep the stored name unchanged.
        const QString shown = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        QAction* load = mnuLoad->addAction(shown);
        load->setData(shown);
        connect(load, &QAction::triggered, this, [this, name] { LoadWaveSetting(name); });
        QAction* remove = mnuDelete->addAction(shown);
        connect(remove, &QAction::triggered, this, [this, name] { DeleteWaveSetting(name); });
    }
}

void TfmStudio::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Writing the program folder happens on the first show only, not on every restore.
    if (Shown) return;
    Shown = true;
    try {
        // Stored with a trailing slash, for example "/opt/lv/".
        Settings().WritePath(Context.ProgramFolder.string() + "/");
    } catch (const std::exception&) {
        // A settings folder we cannot write leaves the studio usable; saving reports its own errors.
    }
}

void TfmStudio::RunCommand(TCommand command) {
    try {
        switch (command) {
        case TCommand::New:
            return NewClick();
        case TCommand::Open:
            return OpenClick();
        case TCommand::Close:
            return CloseClick();
        case TCommand::Save:
            return SaveClick();
        case TCommand::SaveAs:
            return SaveAsClick();
        case TCommand::Properties:
            return PropertiesClick();
        case TCommand::ExportVideo:
            // Does nothing with no project or no dialog supplied. The preview is paused for the
            // dialog without unticking Auto Preview, then resumed if it was running.
            if (Context.ExportVideoDialog && Attached) {
                const bool was = StopForDialog(false);
                Context.ExportVideoDialog(Project_);
                RestorePreview(was);
            }
            return;
        case TCommand::Exit:
            close();
            return;
        case TCommand::Undo:
            return UndoClick();
        case TCommand::Redo:
            return RedoClick();
        case TCommand::ClearMask:
            return ClearMaskClick();
        case TCommand::InvertMask:
            return InvertMaskClick();
        case TCommand::Configuration:
            return ConfigurationClick();
        case TCommand::AddToPlayer:
            return AddToPlayerClick();
        case TCommand::FullPreview:
            return FullPreviewClick();
        case TCommand::Contents:
            return ContentsClick();
        case TCommand::ReleaseInfo:
            return ReleaseInfoClick();
        case TCommand::About:
            if (Context.AboutBox) Context.AboutBox();
            return;
        case TCommand::ZoomIn:
            return ZoomInClick();
        case TCommand::ZoomOut:
            return ZoomOutClick();
        case TCommand::ActualSize:
            return ActualSizeClick();
        }
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

void TfmStudio::ShowError(const std::exception& error) {
    // Without a dialog service the error is dropped silently.
    if (Context.Dialogs) Context.Dialogs->show(MessageKind::Error, error.what());
}

void TfmStudio::AttachProject(bool fresh) {
    Zoom = 100;
    // Clearing the history keeps undo from bringing back the previous project's mask.
    Worksheet->UndoRedo.Clear();
    Attached = true;
    Worksheet->AttachProject(Project_);
    Generator_.SetProject(Project_);
    // The worksheet draws the generator's own output buffer, which lives as long as the window.
    Worksheet->SetPreviewFrame(&Generator_.Output);
    BuildNavigator(Project_.Picture);
    if (fresh)
        for (TWaveParam& area : Project_.Areas) TWaveSettingManager::SetDefaults(area);
    ShowWeatherValues();
    SelectPen();
    Worksheet->SetZoom(100);
    SelectArea(1);
    LeftDock->show();
    EnableCommands();
    UpdateCaption();
}

// The project could not be loaded (its data is gone): nothing of it may be shown or painted.
void TfmStudio::DetachFromEditor(const std::string& reason) {
    Attached = false;
    Modified_ = false;
    Worksheet->UndoRedo.Clear();
    Worksheet->DetachProject();
    // A default-constructed generator drops every reference to the unloaded project's data.
    Generator_ = TWaveGenerator();
    LeftDock->hide();
    EnableCommands();
    UpdateCaption();
    // An empty reason detaches with no message.
    if (!reason.empty() && Context.Dialogs) Context.Dialogs->show(MessageKind::Error, reason);
}

void TfmStudio::EnableCommands() {
    // Undo and Redo stay disabled whenever no project is attached, whatever the history holds.
    const bool canUndo = Attached && Worksheet->UndoRedo.CanUndo();
    const bool canRedo = Attached && Worksheet->UndoRedo.CanRedo();
    for (const auto& [command, action] : Actions)
        action->setEnabled(CommandEnabled(command, Attached, canUndo, canRedo));
    cbStretch->setEnabled(Attached);
    cbPreview->setEnabled(Attached);
}

void TfmStudio::UpdateCaption() {
    QString title = QString::fromLatin1(kTitle);
    if (Attached) {
        const QString name = QString::fromStdString(
            Project_.FileName.empty() ? std::string("Untitled")
                                      : std::filesystem::path(Project_.FileName).filename().string());
        // For example "Lumivale Studio - lake.lvp *" while modified, "Lumivale Studio - Untitled"
        // for an unsaved project, and just the title when detached.
        title += QStringLiteral(" - ") + name + (Modified_ ? QStringLiteral(" *") : QString());
    }
    setWindowTitle(title);
}

void TfmStudio::closeEvent(QCloseEvent* event) {
    if (!ConfirmDiscard()) {
        // Cancelling the save question keeps the window open.
        event->ignore();
        return;
    }
    // The preview is stopped and Auto Preview unticked before the window closes.
    StopPreview();
    cbPreview->setChecked(false);
    QMainWindow::closeEvent(event);
}

} // namespace lv
