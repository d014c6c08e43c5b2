/*
 * Builds the screensaver settings page as three panels in a stacked widget, switched by a row of
 * tab buttons beneath it: slide-show options, the preview picture for the display settings, and a
 * music list with a small player. LoadFromProject fills every control from Project.Setting,
 * clamping the interval and the combo indexes. StoreIntoProject writes the controls back. The
 * preview picture is accepted only at kPreviewPictureWidth by kPreviewPictureHeight. The music
 * list keeps name and folder in two columns, joined again to play a file or stored through
 * musicFileFrom. A one-second timer polls the player and moves the gauge while music plays.
 */
#include "creator/ui/FScrSetting.h"

#include "creator/BuildChecks.h"
#include "creator/ui/CreatorServices.h"
#include "formats/uCreatorProject.h"
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"
#include "platform/sound/Sound.h"
#include "ui/BitmapImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lv {
namespace fs = std::filesystem;
namespace {

// A monitor drawn behind the preview picture, its screen where the picture sits.
QPixmap monitorPicture() {
    // 184 x 160 matches the fixed size of the monitor label. The dark screen at 15,11, sized 153 x
    // 113, lies under the preview label placed at 16,12 in MakePreviewTab.
    QPixmap pixmap(184, 160);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xd8, 0xdc, 0xe4));
    p.setPen(QColor(0x70, 0x78, 0x88));
    p.drawRoundedRect(QRectF(2, 2, 180, 134), 8, 8);
    p.setBrush(QColor(0x20, 0x30, 0x48));
    p.drawRect(QRectF(15, 11, 153, 113));
    p.setBrush(QColor(0xb8, 0xbe, 0xca));
    p.drawRect(QRectF(72, 136, 40, 12));
    p.drawRoundedRect(QRectF(46, 146, 92, 10), 4, 4);
    return pixmap;
}

QPushButton* tabButton(const char* name, const QString& text, int width, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setProperty("tab", true);
    // The fixed width keeps the tab buttons from stretching; the layout's trailing stretch takes
    // the rest of the row.
    b->setFixedWidth(width);
    return b;
}

} // namespace

TfmScrSetting::TfmScrSetting(TLVCProject& project, const TCreatorContext& context, QWidget* parent)
    : TCreatorPageWindow(project, context, parent), Player(std::make_unique<MusicPlayer>()) {
    setObjectName(QStringLiteral("TfmScrSetting"));
    setWindowTitle(tr("Screensaver Settings"));
    stylePage(*this);
    // The panels must be added in the order of the Tab enum, because SelectTab uses the enum value
    // as the stack index.
    Tabs = new QStackedWidget(this);
    Tabs->addWidget(MakeSettingTab());
    Tabs->addWidget(MakePreviewTab());
    Tabs->addWidget(MakeMusicTab());
    TabSetting = tabButton("TabSetting", tr("Settings"), 98, this);
    TabPreview = tabButton("TabPreview", tr("Preview"), 59 + 16, this);
    TabMusic = tabButton("TabMusic", tr("Music"), 59 + 16, this);
    connect(TabSetting, &QPushButton::clicked, this, [this] { SelectTab(Tab::Setting); });
    connect(TabPreview, &QPushButton::clicked, this, [this] { SelectTab(Tab::Preview); });
    connect(TabMusic, &QPushButton::clicked, this, [this] { SelectTab(Tab::Music); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 0);
    layout->addWidget(Tabs, 1);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    tabs->addWidget(TabSetting);
    tabs->addWidget(TabPreview);
    tabs->addWidget(TabMusic);
    tabs->addStretch(1);
    layout->addLayout(tabs);

    // The timer is started only by PlayMusic and is stopped by StopMusic or by PollMusic once
    // playback ends.
    MusicTimer.setInterval(1000);
    connect(&MusicTimer, &QTimer::timeout, this, [this] { PollMusic(); });
    // Starting on the Setting tab disables its button and marks it selected, so the tab row is
    // consistent from the start.
    SelectTab(Tab::Setting);
}

TfmScrSetting::~TfmScrSetting() = default;

QWidget* TfmScrSetting::MakeSettingTab() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlSetting"));
    cbImageSize = new QComboBox(panel);
    cbImageSize->setObjectName(QStringLiteral("cbImageSize"));
    cbImageSize->addItems({tr("Original Size"), tr("Stretch-Full"), tr("Stretch-Proportional")});
    cbShowImageMode = new QComboBox(panel);
    cbShowImageMode->setObjectName(QStringLiteral("cbShowImageMode"));
    cbShowImageMode->addItems({tr("All images - Random"), tr("All images - Sequential"),
                               tr("User's favorite (checked images) - Random"),
                               tr("Single - Selected Image")});
    txtDuration = new QSpinBox(panel);
    txtDuration->setObjectName(QStringLiteral("txtDuration"));
    // The spin box keeps the value inside kMinDuration..kMaxDuration, and StoreIntoProject clamps
    // it once more.
    txtDuration->setRange(kMinDuration, kMaxDuration);
    // An emptied field goes back to its number when it loses the focus: it always holds one.
    txtDuration->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // With keyboard tracking off, the value changes only when editing finishes, not on each
    // keystroke.
    txtDuration->setKeyboardTracking(false);
    cbMusicPlayMode = new QComboBox(panel);
    cbMusicPlayMode->setObjectName(QStringLiteral("cbMusicPlayMode"));
    cbMusicPlayMode->addItems({tr("Random"), tr("Sequential")});
    cbSound = new QCheckBox(tr("Enable Sound"), panel);
    cbSound->setObjectName(QStringLiteral("cbSound"));
    cbMusic = new QCheckBox(tr("Enable Music"), panel);
    cbMusic->setObjectName(QStringLiteral("cbMusic"));
    cbTransition = new QCheckBox(tr("Transition Effect"), panel);
    cbTransition->setObjectName(QStringLiteral("cbTransition"));

    auto* form = new QFormLayout(panel);
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(tr("Image Size"), cbImageSize);
    form->addRow(tr("Show Image"), cbShowImageMode);
    form->addRow(tr("Image Interval (sec)"), txtDuration);
    form->addRow(tr("Play Music *"), cbMusicPlayMode);
    form->addRow(QString(), cbSound);
    form->addRow(QString(), cbMusic);
    form->addRow(QString(), cbTransition);
    auto* note = new QLabel(
        tr("The (*) sign indicates that the option can not be changed by user in screensaver settings."),
        panel);
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("pageNote"));
    form->addRow(note);
    return panel;
}

QWidget* TfmScrSetting::MakePreviewTab() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlPreview"));
    txtPreviewImage = new QLineEdit(panel);
    txtPreviewImage->setObjectName(QStringLiteral("txtPreviewImage"));
    auto* browse = new QToolButton(panel);
    browse->setText(QStringLiteral("…"));
    browse->setToolTip(tr("Browse directory"));
    auto* clear = new QToolButton(panel);
    clear->setText(QStringLiteral("✕"));
    clear->setToolTip(tr("Clear"));
    auto* monitor = new QLabel(panel);
    monitor->setPixmap(monitorPicture());
    monitor->setFixedSize(184, 160);
    // The preview label is a child of the monitor label, so its geometry is in the monitor
    // picture's coordinates. It stays hidden until a picture of the right size is set.
    ImgPreview = new QLabel(monitor);
    ImgPreview->setObjectName(QStringLiteral("ImgPreview"));
    ImgPreview->setGeometry(16, 12, kPreviewPictureWidth, kPreviewPictureHeight);
    ImgPreview->hide();

    // editingFinished fires on Return or loss of focus, so a typed path goes through the same
    // checks as a chosen one.
    connect(txtPreviewImage, &QLineEdit::editingFinished, this,
            [this] { SetPreviewImage(txtPreviewImage->text().toStdString()); });
    connect(browse, &QToolButton::clicked, this, [this] {
        // Without a chooser service the button does nothing. A chooser that returns no file leaves
        // the field as it was.
        if (!Context.Choosers.OpenFile) return;
        if (auto file = Context.Choosers.OpenFile("Preview Image", "All (*.gif *.jpg *.jpeg *.bmp)"))
            SetPreviewImage(*file);
    });
    // An empty path leaves the field empty, so SetPreviewImage ends by hiding the picture.
    connect(clear, &QToolButton::clicked, this, [this] { SetPreviewImage({}); });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(new QLabel(tr("Preview Image :"), panel));
    auto* row = new QHBoxLayout;
    row->addWidget(txtPreviewImage, 1);
    row->addWidget(browse);
    row->addWidget(clear);
    layout->addLayout(row);
    layout->addWidget(monitor, 0, Qt::AlignHCenter);
    auto* note = new QLabel(tr("Image to be shown in screensaver tab in Display Property dialog.\n"
                               "(Image size must be 152 pixels in width and 112 pixels in height)"),
                            panel);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    note->setObjectName(QStringLiteral("pageNote"));
    layout->addWidget(note);
    layout->addStretch(1);
    return panel;
}

QWidget* TfmScrSetting::MakeMusicTab() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlMusic"));
    ListMusic = new QTreeWidget(panel);
    ListMusic->setObjectName(QStringLiteral("ListMusic"));
    ListMusic->setHeaderLabels({tr("Name"), tr("Path")});
    ListMusic->setColumnWidth(0, 150);
    ListMusic->setColumnWidth(1, 300);
    ListMusic->setRootIsDecorated(false);
    ListMusic->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListMusic->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* add = new QPushButton(tr("Add"), panel);
    auto* remove = new QPushButton(tr("Remove"), panel);
    auto* clear = new QPushButton(tr("Clear"), panel);
    auto* play = new QPushButton(QStringLiteral("▶"), panel);
    play->setObjectName(QStringLiteral("btnPlay"));
    play->setToolTip(tr("Play"));
    auto* stop = new QPushButton(QStringLiteral("■"), panel);
    stop->setObjectName(QStringLiteral("btnStop"));
    stop->setToolTip(tr("Stop"));
    Gauge1 = new QProgressBar(panel);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    // A 0..1 range at value 0 shows an empty bar until PlayMusic sets a range from the file's
    // length.
    Gauge1->setRange(0, 1);
    Gauge1->setValue(0);

    connect(add, &QPushButton::clicked, this, [this] {
        if (!Context.Choosers.OpenFiles) return;
        // The chosen paths go to AddMusic even when the list is empty; AddMusic then adds nothing
        // and leaves the selection alone.
        AddMusic(Context.Choosers.OpenFiles("Add Music", "Music Files (*.mid *.wav *.mp3 *.wma)"));
    });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveMusic(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearMusic(); });
    connect(play, &QPushButton::clicked, this, [this] { PlayMusic(); });
    connect(stop, &QPushButton::clicked, this, [this] { StopMusic(); });
    connect(ListMusic, &QTreeWidget::itemDoubleClicked, this, [this] { PlayMusic(); });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(ListMusic, 1);
    auto* player = new QHBoxLayout;
    player->addWidget(play);
    player->addWidget(stop);
    player->addWidget(Gauge1, 1);
    layout->addLayout(player);
    return panel;
}

void TfmScrSetting::SelectTab(Tab tab) {
    // The cast relies on the Tab enum order matching the order in which the constructor added the
    // panels.
    CurrentTab_ = tab;
    Tabs->setCurrentIndex(static_cast<int>(tab));
    const std::pair<QPushButton*, Tab> buttons[] = {
        {TabSetting, Tab::Setting}, {TabPreview, Tab::Preview}, {TabMusic, Tab::Music}};
    for (auto [button, which] : buttons) {
        // The current tab's button is disabled, so clicking it again does nothing. Unpolish and
        // polish make the style reread the changed "selected" property.
        button->setEnabled(which != tab);
        button->setProperty("selected", which == tab);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void TfmScrSetting::LoadFromProject() {
    const TLVCSetting& s = Project.Setting;
    cbSound->setChecked(s.Sound);
    txtDuration->setValue(clampDuration(s.Duration));
    cbTransition->setChecked(s.Transition);
    cbMusic->setChecked(s.Music);
    // imageSizeIndex maps the Stretch and Proportional flags to one of the three size entries;
    // imageSizeFromIndex in StoreIntoProject splits the index back into both flags.
    cbImageSize->setCurrentIndex(imageSizeIndex(s.Stretch, s.Proportional));
    // A stored mode outside the list is clamped onto it. For example, 7 becomes 3, the last of the
    // four entries, and a negative value becomes 0.
    cbShowImageMode->setCurrentIndex(std::clamp(s.ShowImageMode, 0, cbShowImageMode->count() - 1));
    ListMusic->clear();
    // musicItemsFrom splits the stored MusicFile text into name and folder pairs; StoreIntoProject
    // rebuilds the text from the rows with musicFileFrom.
    for (const TMusicItem& item : musicItemsFrom(s.MusicFile))
        new QTreeWidgetItem(ListMusic,
                            {QString::fromStdString(item.Name), QString::fromStdString(item.Folder)});
    cbMusicPlayMode->setCurrentIndex(std::clamp(s.MusicMode, 0, 1));
    txtPreviewImage->setText(QString::fromStdString(s.PreviewFile));
    // An empty path hides the picture, and a path to a missing file leaves the label as it was. A
    // readable file is shown only at exactly the preview size. An unreadable one hides the label
    // without a message, unlike SetPreviewImage.
    if (s.PreviewFile.empty())
        ImgPreview->hide();
    else if (fileExists(s.PreviewFile)) {
        try {
            Bitmap picture = loadPicture(s.PreviewFile);
            makeOpaque(picture);
            ImgPreview->setPixmap(QPixmap::fromImage(ui::bitmapImage(picture).copy()));
            ImgPreview->setVisible(picture.width() == kPreviewPictureWidth &&
                                   picture.height() == kPreviewPictureHeight);
        } catch (const std::exception&) {
            ImgPreview->hide();
        }
    }
}

void TfmScrSetting::StoreIntoProject() {
    TLVCSetting& s = Project.Setting;
    s.Sound = cbSound->isChecked();
    s.Transition = cbTransition->isChecked();
    s.Music = cbMusic->isChecked();
    s.Duration = clampDuration(txtDuration->value());
    imageSizeFromIndex(cbImageSize->currentIndex(), s.Stretch, s.Proportional);
    s.ShowImageMode = cbShowImageMode->currentIndex();
    s.MusicFile = musicFileFrom(MusicItems());
    s.MusicMode = cbMusicPlayMode->currentIndex();
    // The path is stored as the field holds it; only SetPreviewImage checks it.
    s.PreviewFile = txtPreviewImage->text().toStdString();
}

void TfmScrSetting::SetPreviewImage(const std::string& path) {
    txtPreviewImage->setText(QString::fromStdString(path));
    // A picture of the wrong size, or one that fails to load, is reported and the field is
    // emptied. A path to a missing file stays in the field, and the label is left unchanged.
    if (fileExists(path)) {
        try {
            Bitmap picture = loadPicture(path);
            if (picture.width() == kPreviewPictureWidth && picture.height() == kPreviewPictureHeight) {
                makeOpaque(picture);
                ImgPreview->setPixmap(QPixmap::fromImage(ui::bitmapImage(picture).copy()));
                ImgPreview->show();
            } else {
                Context.Dialogs->show(MessageKind::Error, std::string(kPreviewSizeMessage));
                txtPreviewImage->clear();
            }
        } catch (const std::exception& error) {
            Context.Dialogs->show(MessageKind::Error, error.what());
            txtPreviewImage->clear();
        }
    }
    // This line is reached with an empty field both for an empty path and after either failure,
    // since both clear the field; the label is hidden then.
    if (txtPreviewImage->text().isEmpty()) ImgPreview->hide();
}

bool TfmScrSetting::PreviewShown() const {
    // isHidden rather than isVisible, so the answer does not depend on whether the page itself is
    // on screen.
    return !ImgPreview->isHidden();
}

std::vector<TMusicItem> TfmScrSetting::MusicItems() const {
    std::vector<TMusicItem> items;
    for (int i = 0; i < ListMusic->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListMusic->topLevelItem(i);
        // Column 0 holds the name and column 1 the folder, the order in which LoadFromProject
        // fills the columns.
        items.push_back({item->text(0).toStdString(), item->text(1).toStdString()});
    }
    return items;
}

void TfmScrSetting::AddMusic(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Each path is passed with a trailing ';' so musicItemsFrom reads it as a single list
        // entry and splits it into name and folder.
        const TMusicItem item = musicItemsFrom(path + ";").front();
        new QTreeWidgetItem(ListMusic,
                            {QString::fromStdString(item.Name), QString::fromStdString(item.Folder)});
    }
    // The last added row is selected, so Play can start it at once.
    if (!paths.empty()) SelectMusic(ListMusic->topLevelItemCount() - 1);
}

void TfmScrSetting::RemoveMusic() {
    const int index = SelectedMusic();
    if (index < 0) return;
    // takeTopLevelItem removes the item from the tree and hands it over, so it must be deleted
    // here.
    delete ListMusic->takeTopLevelItem(index);
    // The row that moved into the freed index becomes selected. Removing the last row clears the
    // selection instead: removing index 2 of 3 leaves two rows and none selected.
    if (index < ListMusic->topLevelItemCount())
        SelectMusic(index);
    else
        ListMusic->clearSelection(), ListMusic->setCurrentItem(nullptr);
}

void TfmScrSetting::ClearMusic() {
    ListMusic->clear();
}

int TfmScrSetting::SelectedMusic() const {
    const QList<QTreeWidgetItem*> selected = ListMusic->selectedItems();
    // Only the first selected row counts; -1 means nothing is selected.
    return selected.isEmpty() ? -1 : ListMusic->indexOfTopLevelItem(selected.front());
}

void TfmScrSetting::SelectMusic(int index) {
    // topLevelItem returns null for an index out of range, so such an index selects nothing.
    if (QTreeWidgetItem* item = ListMusic->topLevelItem(index)) {
        ListMusic->setCurrentItem(item);
        item->setSelected(true);
    }
}

void TfmScrSetting::PlayMusic() {
    const int index = SelectedMusic();
    if (index < 0) return;
    const QTreeWidgetItem* item = ListMusic->topLevelItem(index);
    // The folder text is joined directly to the name, so the folder column must already end with
    // its separator for the path to be whole.
    const std::string file = item->text(1).toStdString() + item->text(0).toStdString();
    if (!Player->open(file)) {
        // A player that gives no reason for refusing gets a generic one in the message.
        const std::string reason =
            Player->refusal().empty() ? "the file cannot be played" : Player->refusal();
        Context.Dialogs->show(MessageKind::Error, "Cannot play '" + file + "': " + reason + ".");
        return;
    }
    const int64_t length = Player->lengthMs();
    // The gauge counts whole seconds: a length of 125400 ms gives a range of 0..125. A zero or
    // unknown length keeps 0..1, and the 1 << 30 cap keeps the range within int.
    Gauge1->setRange(0, length > 0 ? static_cast<int>(std::min<int64_t>(length / 1000, 1 << 30)) : 1);
    Gauge1->setValue(0);
    Player->play();
    MusicTimer.start();
}

void TfmScrSetting::StopMusic() {
    Gauge1->setValue(0);
    MusicTimer.stop();
    // The gauge and timer are reset either way; stop is called only when the player reports that
    // it is playing.
    if (Player->playing()) Player->stop();
}

bool TfmScrSetting::MusicPlaying() const {
    return Player->playing();
}

void TfmScrSetting::PollMusic() {
    // When the player no longer reports playing, the gauge returns to 0 and the timer stops, so
    // polling lasts only as long as the music.
    Player->poll();
    if (Player->playing()) {
        // The position in seconds is capped at the gauge maximum, so a position past the reported
        // length leaves the bar full.
        Gauge1->setValue(static_cast<int>(std::min<int64_t>(Player->positionMs() / 1000, Gauge1->maximum())));
    } else {
        Gauge1->setValue(0);
        MusicTimer.stop();
    }
}

} // namespace lv
