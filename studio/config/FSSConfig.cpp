/*
 * Builds the configuration dialog's controls at fixed pixel positions, connects each one to a
 * dialog method, and filters keys and mouse input before the widgets see them. The constructor
 * builds the controls first, then sets the animation frame rate from the config and starts
 * listening for the catalog refresh message. It calls LoadSettings last, so every connection made
 * in BuildControls is already live while the controls are filled. The catalog grid draws each cell
 * through a delegate that calls sgCatalogListDrawCell, and the grid viewport's mouse events and
 * the duration box's keys pass through eventFilter. The destructor stops the preview and prints
 * the collected figures when LV_CONFIG_STATS is set.
 */
#include "studio/config/FSSConfig.h"

#include "platform/sound/Sound.h"
#include "platform/system/DialogService.h"
#include "studio/config/DialogBackground.h"
#include "studio/config/FSSConfigGrid.h"
#include "ui/MessageListener.h"
#include "ui/MyButton2.h"
#include "ui/MyRxSlider.h"
#include "ui/UpDown.h"

#include <QCheckBox>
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
#include <cstdlib>

// Construction and layout of the controls, their input filter and the background.

namespace lv {
namespace {

// The grid draws no cell itself: every cell goes through the dialog's drawing method.
class TCatalogDelegate : public QStyledItemDelegate {
  public:
    // The dialog is held by reference and must outlive the delegate. The delegate is parented to
    // the grid, which is itself a child of the dialog.
    TCatalogDelegate(const TfmSSConfig& dialog, QObject* parent)
        : QStyledItemDelegate(parent), dialog_(dialog) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Only the column, row, cell rectangle and selected state are passed on, so the TRUE/FALSE
        // text that FillGrid stores in the items is never drawn by Qt.
        dialog_.sgCatalogListDrawCell(*painter, index.column(), index.row(), option.rect,
                                      option.state & QStyle::State_Selected);
    }

  private:
    const TfmSSConfig& dialog_;
};

// Creates a label at a fixed geometry, owned by the given parent.
QLabel* label(const QString& text, QWidget* parent, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

} // namespace

// The order matters: controls exist before the listener can deliver a refresh and before
// LoadSettings writes into them.
TfmSSConfig::TfmSSConfig(TSSConfigContext context, QWidget* parent)
    : QDialog(parent), Context(std::move(context)), Sound(std::make_unique<EffectPlayer>()) {
    setWindowTitle(QString::fromStdString(kTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The fixed 724 x 452 size matches the absolute geometries below. The rightmost control,
    // Apply, ends at x 714.
    setFixedSize(724, 452);
    BuildControls();
    tmrAnim.setFrameRate(Config_.ReadFrameRate());
    // The listener is registered under the window title. Only kCatalogRefreshMessage is forwarded,
    // with its LParam, and every other message is dropped.
    Listener = std::make_unique<ui::MessageListener>(kTitle, [this](const TWindowMessage& message) {
        if (message.Message == kCatalogRefreshMessage) CatalogRefresh(message.LParam);
    });
    LoadSettings();
}

TfmSSConfig::~TfmSSConfig() {
    // Stops the preview before the generator, idle loop and sound player are destroyed, which
    // happens after this body in reverse declaration order.
    StopAnimation();
    // Any value of the variable, even an empty one, turns the printing on, because only a null
    // result from getenv counts as unset.
    if (std::getenv("LV_CONFIG_STATS")) PrintStats();
}

void TfmSSConfig::BuildControls() {
    sgCatalogList = new QTableWidget(0, 2, this);
    // The two columns (19 + 371) fit beside the scroll bar, so the view never scrolls sideways.
    const int gridWidth = 19 + 371 + 2 * sgCatalogList->frameWidth() +
                          sgCatalogList->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    sgCatalogList->setGeometry(8, 8, gridWidth, 292);
    sgCatalogList->horizontalHeader()->hide();
    sgCatalogList->verticalHeader()->hide();
    // A minimum section size of 1 keeps the style's minimum from widening the 19-pixel check
    // column.
    sgCatalogList->horizontalHeader()->setMinimumSectionSize(1);
    sgCatalogList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgCatalogList->setColumnWidth(0, 19);
    sgCatalogList->setColumnWidth(1, 371);
    // Every row is 70 pixels high. The drawing code places its parts at fixed offsets inside that
    // height: the check box at +30, the description at +22 and the number in the bottom 15 pixels.
    sgCatalogList->verticalHeader()->setDefaultSectionSize(ssconfig::kRowHeight);
    sgCatalogList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar is always shown, because its width is already counted in gridWidth. With a
    // frame width of 1 and an extent of 16, the grid is 390 + 2 + 16 = 408 pixels wide.
    sgCatalogList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgCatalogList->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgCatalogList->setSelectionMode(QAbstractItemView::SingleSelection);
    sgCatalogList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCatalogList->setShowGrid(false);
    sgCatalogList->setItemDelegate(new TCatalogDelegate(*this, sgCatalogList));
    // Mouse tracking makes MouseMove arrive without a pressed button, so eventFilter can switch
    // the cursor over the check cells.
    sgCatalogList->setMouseTracking(true);
    // The filter goes on the viewport, not the table, because that is the widget that receives the
    // mouse events.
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
    // The tooltip mirrors the text, so a path cut off by the 394-pixel width can still be read in
    // full.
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
    // Each command button is connected with the dialog as context, so the connection ends when the
    // dialog is destroyed.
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
        // The menu opens just below the button, aligned with its left edge.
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
    // Cancel only rejects and stores nothing.
    btnCancel = button("Cancel", {540, 414, 84, 30}, [this] { reject(); });
    btnApply = button("&Apply", {630, 414, 84, 30}, [this] { ApplyClick(); });
    btnHelp = button("&Help", {336, 414, 66, 30}, [this] {
        // The menu's right edge is lined up with the button's right edge. For example, a button at
        // x 336 that is 66 wide ends at 402, so a 120-wide menu opens 120 pixels left of that
        // point.
        HelpMenu->popup(btnHelp->mapToGlobal(QPoint(btnHelp->width(), btnHelp->height())) -
                        QPoint(HelpMenu->sizeHint().width(), 0));
    });
    HelpMenu = new QMenu(this);
    HelpMenu->addAction("Release &Info", this, [this] {
        // ReadPath is joined as a plain string with no separator, so it must end in one. Nothing
        // happens when no opener is set.
        if (Context.OpenWithDesktop) Context.OpenWithDesktop(Config_.ReadPath() + "ReleaseInfo.txt");
    });
    HelpMenu->addAction("About...", this, [this] {
        // Context.Dialogs is dereferenced without a check, so the context must supply it.
        Context.Dialogs->show(
            MessageKind::Information,
            "Lumivale Player\r\nWater photographs as a screensaver.\r\nhttps://lumivale.org/");
    });
    lblGallery = new QLabel("<a href=\"https://lumivale.org/gallery\">Free Gallery</a>", this);
    lblGallery->setGeometry(8, 414, 120, 30);
    connect(lblGallery, &QLabel::linkActivated, this, [this](const QString& link) {
        // The animation is stopped before the desktop opener takes over.
        StopAnimation();
        if (Context.OpenWithDesktop) Context.OpenWithDesktop(link.toStdString());
    });
}

void TfmSSConfig::BuildSettingControls() {
    // Each check box made here reports its toggles to SettingChanged. cbAutoPreview is built
    // separately, so toggling it calls SetAutoPreview instead.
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
    // The two radio buttons share a parent, so they are auto-exclusive. A switch toggles both, and
    // SettingChanged therefore runs twice.
    for (QRadioButton* rb : {rbChange, rbSelect})
        connect(rb, &QRadioButton::toggled, this, [this] { SettingChanged(); });
    txtDuration = new QLineEdit("30", this);
    txtDuration->setMaxLength(3);
    txtDuration->setGeometry(572, 268, 40, 22);
    // Keys typed into the box are filtered in eventFilter, and the length limit is three
    // characters.
    txtDuration->installEventFilter(this);
    UpDown1 = new ui::TUpDown(10, 999, this);
    UpDown1->setGeometry(612, 268, 16, 22);
    UpDown1->OnClick = [this](int position) { txtDuration->setText(QString::number(position)); };
    connect(txtDuration, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A text that is not a number gives toInt 0, which is passed to SetPosition as it is.
        UpDown1->SetPosition(text.toInt());
        SettingChanged();
    });
    lblSec = label("seconds", this, {632, 268, 80, 22});
    cbTransition = check("Transition Effect", {420, 316, 140, 22});
    cbZoom = check("Zoom Effect", {566, 316, 140, 22});
    cbLivingZoom = check("Living Zoom", {420, 340, 140, 22});
    // clicked comes only from user action, not from setChecked, so loading the settings never
    // triggers LivingZoomClicked.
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
        // The project always takes the new speed. A running generator takes it too, so the
        // animation changes speed without a restart.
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
        // With auto preview on, the preview is restarted, so it follows the new sound choice.
        if (cbAutoPreview->isChecked()) SetAutoPreview(true);
    });
    cbAutoWallpaper = check("Auto Wallpaper", {420, 390, 200, 22});
    cbAutoWallpaper->setToolTip("Use last image as a wallpaper (every time screensaver runs)");
}

bool TfmSSConfig::eventFilter(QObject* watched, QEvent* event) {
    // Backspace is consumed and never reaches the box. A printable character other than Delete is
    // blocked when DurationKeyAccepted rejects its code, as with typing 'a'. Any other key passes
    // through.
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
            // rowAt returns -1 below the last row, so the hand cursor shows only over the check
            // cells of existing rows.
            const bool onCheck =
                sgCatalogList->columnAt(mouse->position().toPoint().x()) == ssconfig::kCheckColumn &&
                sgCatalogList->rowAt(mouse->position().toPoint().y()) >= 0;
            sgCatalogList->viewport()->setCursor(onCheck ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() == Qt::LeftButton &&
                sgCatalogList->columnAt(at.x()) == ssconfig::kCheckColumn)
                ToggleCheckCell(sgCatalogList->rowAt(at.y()));
        }
    }
    // The event is never consumed here, so a click on a check cell also selects the row as usual.
    return QDialog::eventFilter(watched, event);
}

void TfmSSConfig::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Paints the striped background that the controls sit on.
    PaintStripedBackground(painter, *this);
}

} // namespace lv
