#include "studio/config/FSSConfig.h"

#include "engine/Playback.h"
#include "engine/WaveParams.h"
#include "engine/uGraphicUtil.h"
#include "engine/uResizer.h"
#include "platform/core/Cp1252.h"
#include "platform/core/Paths.h"
#include "platform/sound/Sound.h"
#include "platform/system/DialogService.h"
#include "studio/config/DialogBackground.h"
#include "studio/config/FNewProject.h"
#include "studio/config/FScrViewPictures.h"
#include "ui/BitmapImage.h"
#include "ui/MessageListener.h"
#include "ui/MyButton2.h"
#include "ui/MyRxSlider.h"
#include "ui/UpDown.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <filesystem>

namespace lv {
namespace fs = std::filesystem;
namespace {

constexpr int kRowHeight = 70;
constexpr int kCheckColumn = 0;
inline const QString kTrue = QStringLiteral("TRUE");
inline const QString kFalse = QStringLiteral("FALSE");

QColor fromColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TColor toColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 |
           static_cast<TColor>(c.blue()) << 16;
}

std::string upperExtension(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

// The grid draws no cell itself: every cell goes through the dialog's drawing method.
class TCatalogDelegate : public QStyledItemDelegate {
  public:
    TCatalogDelegate(const TfmSSConfig& dialog, QObject* parent)
        : QStyledItemDelegate(parent), dialog_(dialog) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        dialog_.sgCatalogListDrawCell(*painter, index.column(), index.row(), option.rect,
                                      option.state & QStyle::State_Selected);
    }

  private:
    const TfmSSConfig& dialog_;
};

// Between project headers the window repaints and answers the desktop, but takes no input yet.
void letEventsRun() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QLabel* label(const QString& text, QWidget* parent, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

} // namespace

TfmSSConfig::TfmSSConfig(TSSConfigContext context, QWidget* parent)
    : QDialog(parent), Context(std::move(context)), Sound(std::make_unique<EffectPlayer>()) {
    setWindowTitle(QString::fromStdString(kTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(724, 452);
    BuildControls();
    tmrAnim.setFrameRate(Config_.ReadFrameRate());
    Listener = std::make_unique<ui::MessageListener>(kTitle, [this](const TWindowMessage& message) {
        if (message.Message == kCatalogRefreshMessage) CatalogRefresh(message.LParam);
    });
    LoadSettings();
}

TfmSSConfig::~TfmSSConfig() {
    StopAnimation();
}

void TfmSSConfig::BuildControls() {
    sgCatalogList = new QTableWidget(0, 2, this);
    // The two columns (19 + 371) fit beside the scroll bar, so the view never scrolls sideways.
    const int gridWidth = 19 + 371 + 2 * sgCatalogList->frameWidth() +
                          sgCatalogList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    sgCatalogList->setGeometry(8, 8, gridWidth, 292);
    sgCatalogList->horizontalHeader()->hide();
    sgCatalogList->verticalHeader()->hide();
    sgCatalogList->horizontalHeader()->setMinimumSectionSize(1);
    sgCatalogList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgCatalogList->setColumnWidth(0, 19);
    sgCatalogList->setColumnWidth(1, 371);
    sgCatalogList->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgCatalogList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgCatalogList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgCatalogList->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgCatalogList->setSelectionMode(QAbstractItemView::SingleSelection);
    sgCatalogList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCatalogList->setShowGrid(false);
    sgCatalogList->setItemDelegate(new TCatalogDelegate(*this, sgCatalogList));
    sgCatalogList->setMouseTracking(true);
    sgCatalogList->viewport()->installEventFilter(this);
    sgCatalogList->setContextMenuPolicy(Qt::CustomContextMenu);
    GridMenu = new QMenu(this);
    GridMenu->addAction("Enable All", this, [this] { EnableAll(); });
    GridMenu->addAction("Disable All", this, [this] { DisableAll(); });
    GridMenu->addAction("Invert Selection", this, [this] { InvertSelection(); });
    connect(sgCatalogList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { GridMenu->popup(sgCatalogList->viewport()->mapToGlobal(at)); });
    connect(sgCatalogList, &QTableWidget::itemSelectionChanged, this, [this] { RowSelected(); });

    txtPath = new QLineEdit(this);
    txtPath->setReadOnly(true);
    txtPath->setGeometry(8, 344, 394, 24);
    connect(txtPath, &QLineEdit::textChanged, this,
            [this](const QString& text) { txtPath->setToolTip(text); });

    imgPreview = new QLabel(this);
    imgPreview->setGeometry(436, 8, 260, 195);
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setFrameShape(QFrame::Box);
    BuildCommandButtons();
    BuildSettingControls();
}

void TfmSSConfig::BuildCommandButtons() {
    const auto button = [this](const char* caption, QRect geometry, auto onClick) {
        auto* b = new ui::TMyButton2(QString::fromUtf8(caption), this);
        b->setGeometry(geometry);
        connect(b, &QAbstractButton::clicked, this, onClick);
        return b;
    };
    btnAdd = button("Add", {8, 306, 48, 32}, [this] { AddClick(); });
    btnRemove = button("Remove", {60, 306, 64, 32}, [this] { RemoveSelected(); });
    btnEdit = button("Edit", {128, 306, 48, 32}, [this] { EditSelected(); });
    btnSaveAs = button("Save As", {180, 306, 64, 32}, [this] { SaveAsClick(); });
    btnWallpaper = button("Wallpaper", {248, 306, 72, 32}, [this] {
        WallpaperMenu->popup(btnWallpaper->mapToGlobal(QPoint(0, btnWallpaper->height())));
    });
    btnWallpaper->setToolTip("Set selected picture as a wallpaper");
    btnThumbnails = button("Thumbnails", {324, 306, 78, 32}, [this] { ThumbnailsClick(); });
    WallpaperMenu = new QMenu(this);
    WallpaperMenu->addAction("Proportional", this, [this] { WallpaperSelected(true); });
    WallpaperMenu->addAction("Stretch", this, [this] { WallpaperSelected(false); });

    btnFullScreen = button("Full Screen Preview", {436, 208, 260, 28}, [this] { FullScreenPreview(); });
    btnOK = button("OK", {450, 414, 84, 30}, [this] { OkClick(); });
    // OK is the default button: Enter anywhere in the dialog (Escape cancels, as in any dialog).
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { OkClick(); });
    btnCancel = button("Cancel", {540, 414, 84, 30}, [this] { reject(); });
    btnApply = button("&Apply", {630, 414, 84, 30}, [this] { ApplyClick(); });
    btnHelp = button("&Help", {336, 414, 66, 30}, [this] {
        HelpMenu->popup(btnHelp->mapToGlobal(QPoint(btnHelp->width(), btnHelp->height())) -
                        QPoint(HelpMenu->sizeHint().width(), 0));
    });
    HelpMenu = new QMenu(this);
    HelpMenu->addAction("Release &Info", this, [this] {
        if (Context.OpenWithDesktop) Context.OpenWithDesktop(Config_.ReadPath() + "ReleaseInfo.txt");
    });
    HelpMenu->addAction("About...", this, [this] {
        Context.Dialogs->show(
            MessageKind::Information,
            "Lumivale Player\r\nWater photographs as a screensaver.\r\nhttps://lumivale.org/");
    });
    lblGallery = new QLabel("<a href=\"https://lumivale.org/gallery\">Free Gallery</a>", this);
    lblGallery->setGeometry(8, 414, 120, 30);
    connect(lblGallery, &QLabel::linkActivated, this, [this](const QString& link) {
        StopAnimation();
        if (Context.OpenWithDesktop) Context.OpenWithDesktop(link.toStdString());
    });
}

void TfmSSConfig::BuildSettingControls() {
    const auto check = [this](const char* caption, QRect geometry) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setGeometry(geometry);
        connect(box, &QCheckBox::toggled, this, [this] { SettingChanged(); });
        return box;
    };
    cbAutoPreview = new QCheckBox("Auto Preview", this);
    cbAutoPreview->setGeometry(8, 378, 150, 22);
    connect(cbAutoPreview, &QCheckBox::toggled, this, [this](bool on) { SetAutoPreview(on); });

    cbStretch = check("Stretch Image", {420, 244, 140, 22});
    cbProportional = check("Proportional", {566, 244, 140, 22});
    rbChange = new QRadioButton("Change Image every", this);
    rbChange->setGeometry(420, 268, 150, 22);
    rbSelect = new QRadioButton("Use Selected Image", this);
    rbSelect->setGeometry(420, 292, 180, 22);
    for (QRadioButton* rb : {rbChange, rbSelect})
        connect(rb, &QRadioButton::toggled, this, [this] { SettingChanged(); });
    txtDuration = new QLineEdit("30", this);
    txtDuration->setMaxLength(3);
    txtDuration->setGeometry(572, 268, 40, 22);
    txtDuration->installEventFilter(this);
    UpDown1 = new ui::TUpDown(10, 999, this);
    UpDown1->setGeometry(612, 268, 16, 22);
    UpDown1->OnClick = [this](int position) { txtDuration->setText(QString::number(position)); };
    connect(txtDuration, &QLineEdit::textChanged, this, [this](const QString& text) {
        UpDown1->SetPosition(text.toInt());
        SettingChanged();
    });
    lblSec = label("seconds", this, {632, 268, 80, 22});
    cbTransition = check("Transition Effect", {420, 316, 140, 22});
    cbZoom = check("Zoom Effect", {566, 316, 140, 22});
    cbLivingZoom = check("Living Zoom", {420, 340, 140, 22});
    connect(cbLivingZoom, &QCheckBox::clicked, this, [this] { LivingZoomClicked(); });
    tbZoomDuration = new ui::TMyRxSlider(this);
    tbZoomDuration->SetRange(1, 4);
    tbZoomDuration->setGeometry(566, 340, 80, 24);
    lblZoomDuration = label("Normal", this, {650, 340, 70, 22});
    tbZoomDuration->OnChange = [this] {
        lblZoomDuration->setText(QString::fromUtf8(ZoomDurationName(tbZoomDuration->Value()).data()));
        SettingChanged();
    };
    label("Speed", this, {420, 366, 50, 24});
    tbSpeed = new ui::TMyRxSlider(this);
    tbSpeed->SetRange(0, 20);
    tbSpeed->setGeometry(470, 366, 160, 24);
    tbSpeed->OnChange = [this] {
        PreviewProject.SetSpeed(speedTableAt(tbSpeed->Value()));
        if (PreviewAnimating()) PreviewGenerator.SetSpeed(speedTableAt(tbSpeed->Value()));
        SettingChanged();
    };
    tbSpeed->SetValue(1);
    SpeedButton6 = new ui::TMyButton2("Reset", this);
    SpeedButton6->setToolTip("Reset Speed");
    SpeedButton6->setGeometry(636, 364, 60, 28);
    connect(SpeedButton6, &QAbstractButton::clicked, this, [this] { ResetSpeed(); });
    cbSound = check("Enable Sound", {166, 378, 130, 22});
    connect(cbSound, &QCheckBox::toggled, this, [this] {
        if (cbAutoPreview->isChecked()) SetAutoPreview(true);
    });
    cbAutoWallpaper = check("Auto Wallpaper", {420, 390, 200, 22});
    cbAutoWallpaper->setToolTip("Use last image as a wallpaper (every time screensaver runs)");
}

void TfmSSConfig::LoadSettings() {
    Loading = true;
    try {
        Rows_.Load(Config_, letEventsRun);
        FillGrid();
        const TPlayerChoices c = LoadChoices(Config_);
        tbSpeed->SetValue(c.SpeedPosition);
        cbStretch->setChecked(c.Stretch);
        cbProportional->setChecked(c.Proportional);
        rbChange->setChecked(c.Random);
        rbSelect->setChecked(!c.Random);
        cbTransition->setChecked(c.Transition);
        txtDuration->setText(QString::fromStdString(c.DurationText));
        cbZoom->setChecked(c.Zoom);
        cbLivingZoom->setChecked(c.LivingZoom);
        LivingZoomNotice = true;
        tbZoomDuration->SetValue(c.ZoomDuration);
        lblZoomDuration->setText(QString::fromUtf8(ZoomDurationName(tbZoomDuration->Value()).data()));
        cbSound->setChecked(c.Sound);
        cbAutoWallpaper->setChecked(c.AutoWallpaper);
        const std::string run = parseCatalogLine(Config_.ReadRun()).path;
        SelectRow(Rows_.IndexOf(run).value_or(0));
    } catch (const std::exception&) {
        // The controls keep what they show.
    }
    ApplyEnabling();
    Loading = false;
    btnApply->setEnabled(false);
}

void TfmSSConfig::FillGrid() {
    sgCatalogList->setRowCount(static_cast<int>(Rows_.size()));
    for (size_t k = 0; k < Rows_.size(); ++k) {
        const int row = static_cast<int>(k);
        sgCatalogList->setItem(row, 0, new QTableWidgetItem(Rows_.Entries[k].enabled() ? kTrue : kFalse));
        sgCatalogList->setItem(row, 1, new QTableWidgetItem());
    }
    sgCatalogList->viewport()->update();
}

TPlayerChoices TfmSSConfig::Choices() const {
    TPlayerChoices c;
    c.Stretch = cbStretch->isChecked();
    c.Proportional = cbProportional->isChecked();
    c.Random = rbChange->isChecked();
    c.DurationText = txtDuration->text().toStdString();
    c.SpeedPosition = tbSpeed->Value();
    c.Sound = cbSound->isChecked();
    c.Zoom = cbZoom->isChecked();
    c.ZoomDuration = tbZoomDuration->Value();
    c.LivingZoom = cbLivingZoom->isChecked();
    c.Transition = cbTransition->isChecked();
    c.AutoWallpaper = cbAutoWallpaper->isChecked();
    return c;
}

std::optional<size_t> TfmSSConfig::SelectedRow() const {
    const int row = sgCatalogList->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= Rows_.size()) return std::nullopt;
    return static_cast<size_t>(row);
}

void TfmSSConfig::SelectRow(size_t row) {
    if (Rows_.empty()) {
        txtPath->clear();
        return;
    }
    row = std::min(row, Rows_.size() - 1);
    sgCatalogList->setCurrentCell(static_cast<int>(row), 1);
    RowSelected();
}

void TfmSSConfig::RowSelected() {
    const auto row = SelectedRow();
    if (!row) return;
    txtPath->setText(QString::fromStdString(Rows_.Entries[*row].path));
    if (cbAutoPreview->isChecked())
        StartAnimation(*row);
    else
        ShowStill(*row);
    if (!Loading) btnApply->setEnabled(true);
}

void TfmSSConfig::ApplyEnabling() {
    const TConfigEnabling e = ConfigEnabling(rbChange->isChecked(), cbTransition->isChecked(),
                                             cbZoom->isChecked(), cbStretch->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{lblSec, txtDuration, UpDown1})
        w->setEnabled(e.Duration);
    cbTransition->setEnabled(e.Transition);
    cbZoom->setEnabled(e.Zoom);
    cbLivingZoom->setEnabled(e.LivingZoomAndDuration);
    tbZoomDuration->setEnabled(e.LivingZoomAndDuration);
    cbProportional->setEnabled(e.Proportional);
}

void TfmSSConfig::SettingChanged() {
    if (Loading) return;
    ApplyEnabling();
    btnApply->setEnabled(true);
}

void TfmSSConfig::LivingZoomClicked() {
    if (LivingZoomNotice && cbLivingZoom->isChecked())
        Context.Dialogs->show(MessageKind::Information,
                              "Living Zoom will keep water animation running while zooming.\r\nDisable this "
                              "feature if you feel the animation runs too slow.");
}

void TfmSSConfig::ResetSpeed() {
    tbSpeed->SetValue(10);
}

bool TfmSSConfig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDuration && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) return true;
        const QString text = key->text();
        if (key->key() != Qt::Key_Delete && !text.isEmpty() && text.at(0).isPrint())
            return !DurationKeyAccepted(text.at(0).unicode());
        return false;
    }
    if (watched == sgCatalogList->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool onCheck = sgCatalogList->columnAt(mouse->position().toPoint().x()) == kCheckColumn &&
                                 sgCatalogList->rowAt(mouse->position().toPoint().y()) >= 0;
            sgCatalogList->viewport()->setCursor(onCheck ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() == Qt::LeftButton && sgCatalogList->columnAt(at.x()) == kCheckColumn)
                ToggleCheckCell(sgCatalogList->rowAt(at.y()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSSConfig::ToggleCheckCell(int row) {
    if (row < 0 || static_cast<size_t>(row) >= Rows_.size()) return;
    CatalogEntry& entry = Rows_.Entries[static_cast<size_t>(row)];
    entry.flag = entry.enabled() ? "0" : "1";
    sgCatalogList->item(row, 0)->setText(entry.enabled() ? kTrue : kFalse);
    btnApply->setEnabled(true);
}

void TfmSSConfig::EnableAll() {
    Rows_.EnableAll();
    FillGrid();
}

void TfmSSConfig::DisableAll() {
    Rows_.DisableAll();
    FillGrid();
}

void TfmSSConfig::InvertSelection() {
    Rows_.InvertSelection();
    FillGrid();
}

void TfmSSConfig::sgCatalogListDrawCell(QPainter& painter, int column, int row, const QRect& cell,
                                        bool selected) const {
    const TColor face = toColor(palette().color(QPalette::Button));
    const TColor shadow = toColor(palette().color(QPalette::Dark));
    QColor background = fromColor(Shade(face, clWhite, row % 2 ? 60 : 50));
    QColor text(48, 48, 48);
    if (selected) {
        background = fromColor(Shade(shadow, face, 10));
        text = Qt::black;
    }
    painter.fillRect(cell, background);
    if (selected) {
        painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 2), fromColor(shadow));
        painter.fillRect(QRect(cell.left(), cell.bottom() - 1, cell.width(), 2), fromColor(shadow));
    }
    if (row < 0 || static_cast<size_t>(row) >= Rows_.size()) return;
    const size_t k = static_cast<size_t>(row);
    if (column == 1) {
        const Bitmap& thumb = Rows_.Thumbs[k];
        if (!thumb.empty())
            painter.drawImage(QPoint(cell.left() + 12, cell.top() + (cell.height() - thumb.height()) / 2),
                              ui::bitmapImage(thumb));
        QFont bold = font();
        bold.setBold(true);
        painter.setPen(text);
        painter.setFont(bold);
        painter.drawText(QPoint(cell.left() + 100, cell.top() + 6 + painter.fontMetrics().ascent()),
                         QString::fromStdString(cp1252ToUtf8(Rows_.Titles[k])));
        painter.setFont(font());
        painter.drawText(
            QRect(QPoint(cell.left() + 100, cell.top() + 22), QPoint(cell.right(), cell.bottom() - 10)),
            Qt::TextWordWrap, QString::fromStdString(cp1252ToUtf8(Rows_.Descriptions[k])));
        painter.setFont(bold);
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : fromColor(shadow));
        painter.drawText(
            QRect(QPoint(cell.left(), cell.bottom() - 15), QPoint(cell.left() + 300, cell.bottom())),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(row + 1));
        return;
    }
    // The check box: an 11 x 11 frame, and for TRUE a tick of two 2-pixel strokes.
    const int x = cell.left() + 7, y = cell.top() + 30;
    painter.setPen(text);
    painter.setBrush(background);
    painter.drawRect(x, y, 10, 10);
    if (Rows_.Entries[k].enabled()) {
        painter.setPen(QPen(text, 2));
        painter.drawLine(x + 1, y + 4, x + 5, y + 8);
        painter.drawLine(x + 3, y + 8, x + 9, y + 2);
    }
    painter.setBrush(Qt::NoBrush);
}

void TfmSSConfig::ShowStill(size_t row) {
    try {
        PreviewProject.LoadFromFile(Rows_.Entries[row].path);
        DrawIntoPreview(PreviewProject.Picture);
    } catch (const std::exception&) {
        imgPreview->clear();
    }
}

void TfmSSConfig::DrawIntoPreview(const Bitmap& frame) {
    const qreal ratio = devicePixelRatioF();
    const QSize size = imgPreview->size() * ratio;
    QPixmap pixmap = QPixmap::fromImage(
        ui::bitmapImage(frame).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    imgPreview->setPixmap(pixmap);
}

void TfmSSConfig::SetAutoPreview(bool on) {
    if (cbAutoPreview->isChecked() != on) {
        cbAutoPreview->setChecked(on); // comes back here through the toggle
        return;
    }
    const auto row = SelectedRow();
    if (on && row)
        StartAnimation(*row);
    else
        StopAnimation();
}

void TfmSSConfig::StartAnimation(size_t row) {
    try {
        PreviewProject.LoadFromFile(Rows_.Entries[row].path);
    } catch (const std::exception&) {
        StopAnimation();
        return;
    }
    Sound->stop();
    if (cbSound->isChecked() && PreviewProject.Sound != TProject::kNoSound) {
        std::string sound = PreviewProject.Sound.empty() ? "Default.wav" : PreviewProject.Sound;
        if (!storedPathHasFolder(sound))
            sound = findCaseInsensitive(findCaseInsensitive(Config_.ReadPath(), "sounds"), sound).string();
        PreviewProject.Sound = sound;
        Sound->play(sound, true);
    }
    PreviewProject.SetSpeed(speedTableAt(tbSpeed->Value()));
    // The preview computes frames at the size it shows them, which costs a fraction of a full frame.
    const QSize size = imgPreview->size() * devicePixelRatioF();
    StartPlayback(PreviewGenerator, PreviewProject, TPlayFit{size.width(), size.height(), false});
    tmrAnim.stop();
    tmrAnim.start([this] { return AnimationPass(); });
}

bool TfmSSConfig::AnimationPass() {
    if (!isVisible()) {
        StopAnimation();
        return false;
    }
    PreviewImage = NextPlaybackFrame(PreviewGenerator);
    DrawIntoPreview(PreviewImage);
    return true;
}

void TfmSSConfig::StopAnimation() {
    if (Sound) Sound->stop();
    tmrAnim.stop();
}

bool TfmSSConfig::PreviewAnimating() const {
    return tmrAnim.running();
}

void TfmSSConfig::AddClick() {
    SetAutoPreview(false);
    const QStringList files =
        QFileDialog::getOpenFileNames(this, "Add", QString(), "Lumivale Files (*.lvp *.lvi);;All Files (*)");
    std::vector<std::string> chosen;
    for (const QString& file : files) chosen.push_back(file.toStdString());
    AddFiles(chosen);
}

void TfmSSConfig::AddFiles(const std::vector<std::string>& files) {
    SetAutoPreview(false);
    for (const std::string& file : files) {
        const TAddResult result = AddToCatalogRows(Config_, Rows_, file);
        if (result.Outcome == TAddOutcome::AlreadyListed)
            Context.Dialogs->show(MessageKind::Information, result.Message);
        else if (result.Outcome == TAddOutcome::Failed)
            Context.Dialogs->show(MessageKind::Error, result.Message);
    }
    const auto selected = SelectedRow();
    FillGrid();
    if (selected)
        SelectRow(*selected);
    else if (!Rows_.empty())
        SelectRow(0);
}

void TfmSSConfig::RemoveSelected() {
    SetAutoPreview(false);
    const auto row = SelectedRow();
    if (!row) return;
    Config_.RemoveFromCatalog(Rows_.Entries[*row].path);
    Rows_.Remove(*row);
    FillGrid();
    if (!Rows_.empty())
        SelectRow(std::min(*row, Rows_.size() - 1));
    else
        txtPath->clear();
}

void TfmSSConfig::EditSelected() {
    SetAutoPreview(false);
    const auto row = SelectedRow();
    if (!row) return;
    try {
        TProject project;
        project.LoadFromFile(Rows_.Entries[*row].path);
        TNewProjectContext context{programFolder(), fs::path(Config_.ReadPath()), windowsDirectory(),
                                   Context.Dialogs};
        RunCatalogPropertiesDialog(project, context, this);
        project.Save(Config_);
        Rows_.Titles[*row] = project.Title;
        Rows_.Descriptions[*row] = project.Description;
        sgCatalogList->viewport()->update();
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmSSConfig::SaveAsClick() {
    SetAutoPreview(false);
    if (!SelectedRow()) return;
    const QString name = QFileDialog::getSaveFileName(
        this, "Save As", QString(), "Screen Saver Files (*.scr);;Lumivale Files (*.lvp);;All Files (*)");
    if (!name.isEmpty()) SaveSelectedAs(name.toStdString());
}

void TfmSSConfig::SaveSelectedAs(const std::string& fileName) {
    const auto row = SelectedRow();
    if (!row) return;
    try {
        PreviewProject.LoadFromFile(Rows_.Entries[*row].path);
        const std::string extension = upperExtension(fileName);
        if (extension == ".LVP") {
            PreviewProject.SaveToFile(fileName);
        } else if (extension == ".SCR") {
            if (fs::exists(fileName) &&
                !Context.Dialogs->askYesNo(MessageKind::Confirmation,
                                           "File " + fileName +
                                               " already exists.\r\nDo you want to overwrite ?"))
                return;
            PreviewProject.ExportScreenSaver(fileName, *Context.Dialogs, Config_.ReadPath());
        }
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmSSConfig::WallpaperSelected(bool proportional) {
    const auto row = SelectedRow();
    if (!row) return;
    try {
        PreviewProject.LoadFromFile(Rows_.Entries[*row].path);
        FitProject(proportional, PreviewProject, Context.ScreenWidth, Context.ScreenHeight);
        SetWallpaper(PreviewProject.Picture, fs::path(Config_.ReadPath()) / "LVWallpaper.bmp");
    } catch (const std::exception& error) {
        Context.Dialogs->show(MessageKind::Error, error.what());
    }
}

void TfmSSConfig::FullScreenPreview() {
    const auto row = SelectedRow();
    if (!row || !Context.ShowProjectPreview) return;
    const bool animating = cbAutoPreview->isChecked();
    StopAnimation();
    Context.ShowProjectPreview(Rows_.Entries[*row].path, speedTableAt(tbSpeed->Value()), cbSound->isChecked(),
                               cbProportional->isChecked(), cbStretch->isChecked());
    if (animating) StartAnimation(*row);
}

void TfmSSConfig::ThumbnailsClick() {
    const bool animating = cbAutoPreview->isChecked();
    StopAnimation();
    TfmViewPictures viewer(Rows_,
                           {speedTableAt(tbSpeed->Value()), cbSound->isChecked(), cbStretch->isChecked(),
                            cbProportional->isChecked(), Context.ShowProjectPreview},
                           this);
    viewer.exec();
    for (size_t i = 0; i < Rows_.size(); ++i) Rows_.Entries[i].flag = viewer.Ticked(i) ? "1" : "0";
    FillGrid();
    btnApply->setEnabled(true);
    if (const auto row = SelectedRow(); animating && row) StartAnimation(*row);
}

void TfmSSConfig::CatalogRefresh(int32_t lParam) {
    if (lParam != kCatalogRefreshParam) return;
    SetAutoPreview(false);
    const auto selected = SelectedRow();
    Rows_.Load(Config_, letEventsRun);
    FillGrid();
    // A remembered row past the end of the reloaded list selects the last row.
    if (!Rows_.empty()) SelectRow(std::min(selected.value_or(0), Rows_.size() - 1));
}

bool TfmSSConfig::ApplyClick() {
    if (const auto error = StoreSettings(Config_, Choices(), Rows_, SelectedRow())) {
        Context.Dialogs->show(MessageKind::Error, *error);
        return false;
    }
    btnApply->setEnabled(false);
    return true;
}

bool TfmSSConfig::OkClick() {
    SetAutoPreview(false);
    if (!ApplyClick()) return false;
    accept();
    return true;
}

void TfmSSConfig::closeEvent(QCloseEvent* event) {
    StopAnimation();
    QDialog::closeEvent(event);
}

void TfmSSConfig::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintStripedBackground(painter, *this);
}

} // namespace lv
