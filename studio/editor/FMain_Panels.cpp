/*
 * Builds and drives the editor's left panel. Sliders, radio buttons and check boxes write straight
 * into the selected area's TWaveParam or into Project_.Weather, and each write marks the project
 * modified and refreshes the caption. ShowAreaValues and ShowWeatherValues copy the model back
 * into the controls with ShowingValues set, so the change handlers skip those updates. The
 * navigator shows a thumbnail of the picture with an outline, shpArea, over the part the worksheet
 * shows. ViewRect_ holds that outline in navigator pixels, and pressing or dragging on it scrolls
 * the worksheet. The zoom buttons step Zoom and pass it on to the worksheet.
 */
#include "engine/WaveFields.h"
#include "studio/editor/FMain.h"
#include "studio/editor/FWorkSheet.h"
#include "ui/BitmapImage.h"
#include "ui/MyButton2.h"
#include "ui/MyRxSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

// The left panel: area buttons, drawing tools, the water and weather panels, the navigator and zoom.

namespace lv {
namespace {

// Thumbnail area in pixels. The group box adds 8 across and the zoom row plus 4 down.
constexpr int kNavigatorWidth = 156;
constexpr int kNavigatorHeight = 145;
constexpr int kZoomRowHeight = 24; // the zoom buttons sit between the caption and the picture

// A slider keeps its height: on a short screen the panel scrolls instead of squeezing it away.
ui::TMyRxSlider* fixedSlider(QWidget* parent) {
    auto* s = new ui::TMyRxSlider(parent);
    s->setFixedHeight(24);
    return s;
}

// The range comes from the wave field table. A name not found there leaves the slider's own
// default range.
ui::TMyRxSlider* slider(const char* field, QWidget* parent) {
    auto* s = fixedSlider(parent);
    if (const WaveField* wave = findWaveField(field)) s->SetRange(wave->min, wave->max);
    return s;
}

// BuildWeatherPanel overrides each range straight after this, so the table range is only a
// starting point.
ui::TMyRxSlider* weatherSlider(const char* field, QWidget* parent) {
    auto* s = fixedSlider(parent);
    if (const WeatherField* weather = findWeatherField(field)) s->SetRange(weather->min, weather->max);
    return s;
}

// A caption above its control, in a widget that shows and hides both together.
QWidget* captioned(const QString& caption, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(caption, box));
    // Reparenting the control into the box lets one setVisible on the box hide caption and control
    // together.
    control->setParent(box);
    layout->addWidget(control);
    return box;
}

} // namespace

// Tab order and page order must match, because the tab index is used directly as the stacked page
// index: 0 is water, 1 is weather. The bindings run last, after every control they capture exists.
QWidget* TfmStudio::BuildWaterPanel() {
    auto* holder = new QWidget(pnlLeft);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TabSet1 = new QTabBar(holder);
    TabSet1->addTab(QStringLiteral("Water"));
    TabSet1->addTab(QStringLiteral("Weather"));
    pnlPanels = new QStackedWidget(holder);
    layout->addWidget(TabSet1);
    layout->addWidget(pnlPanels);
    connect(TabSet1, &QTabBar::currentChanged, pnlPanels, &QStackedWidget::setCurrentIndex);

    auto* water = new QWidget(pnlPanels);
    auto* column = new QVBoxLayout(water);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(1);
    tbAmplitude = slider("Amplitude", water);
    tbFrequency = slider("Frequency", water);
    tbRipple = slider("Ripple", water);
    tbDistortion = slider("Distortion", water);
    tbSpeed = slider("Speed", water);
    column->addWidget(captioned(QStringLiteral("Amplitude"), tbAmplitude, water));
    column->addWidget(captioned(QStringLiteral("Frequency"), tbFrequency, water));
    column->addWidget(captioned(QStringLiteral("Ripple Effect"), tbRipple, water));
    column->addWidget(captioned(QStringLiteral("Distortion"), tbDistortion, water));
    column->addWidget(captioned(QStringLiteral("Speed"), tbSpeed, water));
    column->addWidget(new QLabel(QStringLiteral("Direction"), water));
    auto* direction = new QHBoxLayout;
    rbUp = new QRadioButton(QStringLiteral("Up"), water);
    rbDown = new QRadioButton(QStringLiteral("Down"), water);
    direction->addWidget(rbUp);
    direction->addWidget(rbDown);
    column->addLayout(direction);
    cbVertical = new QCheckBox(QStringLiteral("Vertical Wave"), water);
    cbHorizontal = new QCheckBox(QStringLiteral("Horizontal Wave"), water);
    cbPerspective = new QCheckBox(QStringLiteral("Perspective Wave"), water);
    column->addWidget(cbVertical);
    column->addWidget(cbHorizontal);
    column->addWidget(cbPerspective);
    pnlPanels->addWidget(water);
    // BuildWeatherPanel uses pnlPanels as its parent, so it must run after pnlPanels is created
    // above.
    pnlPanels->addWidget(BuildWeatherPanel());
    BindWaterControls();
    BindWeatherControls();
    return holder;
}

// The combo's index is the weather kind: 0 None, 1 Snow, 2 Rain, the same range ShowWeatherValues
// clamps Kind to. Each control sits in its own captioned panel so ShowWeatherControls can show
// only the ones that apply to the kind chosen.
QWidget* TfmStudio::BuildWeatherPanel() {
    auto* weather = new QWidget(pnlPanels);
    auto* column = new QVBoxLayout(weather);
    column->setContentsMargins(2, 2, 2, 2);
    cbWeatherType = new QComboBox(weather);
    cbWeatherType->addItems({QStringLiteral("None"), QStringLiteral("Snow"), QStringLiteral("Rain")});
    column->addWidget(captioned(QStringLiteral("Weather type"), cbWeatherType, weather));
    txtParam1 = new QSpinBox(weather);
    // The particle count is limited to 50 up to kMaxParticles.
    txtParam1->setRange(50, kMaxParticles);
    txtParam1->setValue(kSnowDefaultParticles);
    pnlParticles = captioned(QStringLiteral("Particle Count"), txtParam1, weather);
    tbSnowSpeed = weatherSlider("Speed", weather);
    tbSnowSpeed->SetRange(1, 19);
    tbSnowSpeed->SetValue(10);
    pnlSnowSpeed = captioned(QStringLiteral("Speed"), tbSnowSpeed, weather);
    tbWeatherParam3 = weatherSlider("Wind", weather);
    tbWeatherParam3->SetRange(0, 180);
    tbWeatherParam3->SetValue(90);
    pnlWind = captioned(QStringLiteral("Wind"), tbWeatherParam3, weather);
    tbWeatherParam4 = weatherSlider("Length", weather);
    tbWeatherParam4->SetRange(5, 30);
    tbWeatherParam4->SetValue(10);
    pnlLength = captioned(QStringLiteral("Length"), tbWeatherParam4, weather);
    for (QWidget* w : {pnlParticles, pnlSnowSpeed, pnlWind, pnlLength}) column->addWidget(w);
    column->addStretch(1);
    // Sets the first visibility, for index 0 (None), before any project is shown.
    ShowWeatherControls();
    return weather;
}

void TfmStudio::BindWaterControls() {
    // Pointers to members let one handler serve every slider. Changes are ignored while values are
    // being shown or when no project is attached. A new Distortion value also makes the generator
    // randomize its distortion again.
    auto bind = [this](ui::TMyRxSlider* control, int32_t TWaveParam::*field, bool distortion) {
        control->OnChange = [this, control, field, distortion] {
            if (ShowingValues || !Attached) return;
            CurrentArea().*field = control->Value();
            if (distortion) Generator_.RandomizeDistortion();
            MarkModified();
            UpdateCaption();
        };
    };
    bind(tbAmplitude, &TWaveParam::Amplitude, false);
    bind(tbFrequency, &TWaveParam::Frequency, false);
    bind(tbRipple, &TWaveParam::Ripple, false);
    bind(tbDistortion, &TWaveParam::Distortion, true);
    bind(tbSpeed, &TWaveParam::Speed, false);
    auto direction = [this](int tag) {
        if (ShowingValues || !Attached) return;
        CurrentArea().Direction = tag;
        MarkModified();
        UpdateCaption();
        // Moves keyboard focus off the radio button to the status bar.
        statusBar()->setFocus();
    };
    // Up stores Direction 0 and Down stores 1, the same mapping ShowAreaValues reads back.
    connect(rbUp, &QRadioButton::clicked, this, [direction] { direction(0); });
    connect(rbDown, &QRadioButton::clicked, this, [direction] { direction(1); });
    // These need no ShowingValues guard, because QAbstractButton::clicked fires only on user
    // action and not on setChecked. The value is stored as 1 or 0.
    auto check = [this](QCheckBox* box, uint8_t TWaveParam::*field) {
        connect(box, &QCheckBox::clicked, this, [this, box, field] {
            if (!Attached) return;
            CurrentArea().*field = box->isChecked() ? 1 : 0;
            MarkModified();
            UpdateCaption();
            statusBar()->setFocus();
        });
    };
    check(cbVertical, &TWaveParam::Vertical);
    check(cbHorizontal, &TWaveParam::Horizontal);
    check(cbPerspective, &TWaveParam::Perspective);
}

void TfmStudio::BindWeatherControls() {
    // Qt's currentIndexChanged and valueChanged also fire on programmatic changes, so
    // ShowingValues keeps ShowWeatherValues from feeding its own values back as edits.
    connect(cbWeatherType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!ShowingValues) WeatherTypeChange(index);
    });
    connect(txtParam1, &QSpinBox::valueChanged, this, [this](int value) {
        if (!ShowingValues) ParticleCountChange(value);
    });
    auto store = [this](ui::TMyRxSlider* control, int32_t TWeatherParam::*field) {
        control->OnChange = [this, control, field] {
            if (ShowingValues || !Attached) return;
            Project_.Weather.*field = control->Value();
            MarkModified();
            UpdateCaption();
        };
    };
    store(tbSnowSpeed, &TWeatherParam::Speed);
    store(tbWeatherParam3, &TWeatherParam::Wind);
    store(tbWeatherParam4, &TWeatherParam::Length);
}

// An out-of-range AreaIndex picks the nearest area, the first or the last, so the returned
// reference is always into the project's areas.
TWaveParam& TfmStudio::CurrentArea() {
    return Project_.Area(std::clamp(Worksheet->AreaIndex, 0, kAreaCount - 1));
}

void TfmStudio::ShowAreaValues() {
    const TWaveParam& area = CurrentArea();
    // The flag must be set before the first SetValue and cleared after the last. Otherwise the
    // slider handlers would write these same values back and mark the project modified.
    ShowingValues = true;
    tbAmplitude->SetValue(area.Amplitude);
    tbFrequency->SetValue(area.Frequency);
    tbRipple->SetValue(area.Ripple);
    tbDistortion->SetValue(area.Distortion);
    tbSpeed->SetValue(area.Speed);
    (area.Direction == 0 ? rbUp : rbDown)->setChecked(true);
    cbVertical->setChecked(area.Vertical != 0);
    cbHorizontal->setChecked(area.Horizontal != 0);
    cbPerspective->setChecked(area.Perspective != 0);
    ShowingValues = false;
}

void TfmStudio::ShowWeatherValues() {
    const TWeatherParam& weather = Project_.Weather;
    ShowingValues = true;
    // Kind is clamped so that a stray value still selects a valid item. Visibility is refreshed
    // after the flag is cleared, because the guarded combo handler did not run.
    cbWeatherType->setCurrentIndex(std::clamp(weather.Kind, 0, 2));
    txtParam1->setValue(weather.ParticleCount);
    tbSnowSpeed->SetValue(weather.Speed);
    tbWeatherParam3->SetValue(weather.Wind);
    tbWeatherParam4->SetValue(weather.Length);
    ShowingValues = false;
    ShowWeatherControls();
}

void TfmStudio::ShowWeatherControls() {
    const TWeatherVisibility visible = WeatherControls(cbWeatherType->currentIndex());
    pnlParticles->setVisible(visible.Particles);
    pnlSnowSpeed->setVisible(visible.Speed);
    pnlWind->setVisible(visible.Wind);
    pnlLength->setVisible(visible.Length);
}

// tag is 1-based. Tag 2 presses btnMask2, draws its text black and the rest grey, and sets
// AreaIndex 1. A tag outside 1..kAreaCount presses no button but still clamps the index, so tag 0
// selects area 0.
void TfmStudio::SelectArea(int tag) {
    ui::TMyButton2* buttons[] = {btnMask1, btnMask2, btnMask3, btnMask4};
    for (int i = 0; i < kAreaCount; ++i) {
        ui::TMyButton2* button = buttons[i];
        button->setDown(i + 1 == tag);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, i + 1 == tag ? QColor(0, 0, 0) : QColor(128, 128, 128));
        button->setPalette(palette);
    }
    Worksheet->AreaIndex = std::clamp(tag - 1, 0, kAreaCount - 1);
    if (Attached) ShowAreaValues();
}

void TfmStudio::SelectPen() {
    btnPen->setDown(true);
    btnFill->setDown(false);
    // The worksheet size is twice the slider value.
    Worksheet->SetTool(TfmWorksheet::ToolPen, 2 * tbPenSize->Value());
}

void TfmStudio::SelectFill() {
    btnPen->setDown(false);
    btnFill->setDown(true);
    Worksheet->SetTool(TfmWorksheet::ToolFill, 2 * tbPenSize->Value());
}

// Also draws a preview disc of diameter 4 × value, centred in a 120-pixel square. Value 10 gives a
// 40-pixel disc from 40 to 80. Timer1 is started each time the preview is shown.
void TfmStudio::PenSizeChange(int value) {
    // A size is a pen's: the pen is selected and shown pressed.
    SelectPen();
    Worksheet->SetTool(TfmWorksheet::ToolPen, 2 * value);
    QPixmap preview(120, 120);
    preview.fill(Qt::white);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    const int diameter = 4 * value;
    painter.drawEllipse(QRect(60 - diameter / 2, 60 - diameter / 2, diameter, diameter));
    painter.end();
    pnlViewPenSize->setPixmap(preview);
    pnlViewPenSize->show();
    pnlViewPenSize->raise();
    Timer1.start();
}

void TfmStudio::WeatherTypeChange(int kind) {
    // Visibility follows the combo even without a project. The model is touched only when one is
    // attached.
    ShowWeatherControls();
    if (!Attached) return;
    // SwitchWeatherType may change other weather fields as well, so every control is reloaded from
    // the model. A ticked preview is restarted, because StartPreview reads Kind to switch weather
    // on or off.
    SwitchWeatherType(Project_.Weather, kind);
    ShowWeatherValues();
    MarkModified();
    UpdateCaption();
    if (cbPreview->isChecked()) {
        StopPreview();
        StartPreview();
    }
}

void TfmStudio::ParticleCountChange(int value) {
    if (!Attached) return;
    Project_.Weather.ParticleCount = value;
    MarkModified();
    UpdateCaption();
    // A running preview restarts only the weather so the new count takes effect.
    if (cbPreview->isChecked()) Generator_.RestartWeather();
}

// The zoom buttons occupy the row at y 24, above the thumbnail. imgNav's mouse events go to
// eventFilter. shpArea ignores the mouse so presses inside it still reach imgNav, and it stays
// hidden until a picture is given.
QWidget* TfmStudio::BuildNavigator() {
    QGroupBox* box = new QGroupBox(QStringLiteral("Navigator"), pnlLeft);
    box->setFixedSize(kNavigatorWidth + 8, kNavigatorHeight + kZoomRowHeight + 4);
    btnZoomOut = new ui::TMyButton2(QStringLiteral("-"), box);
    btnZoomOut->setToolTip(QStringLiteral("Zoom Out"));
    MyButton24 = new ui::TMyButton2(QStringLiteral("1:1"), box);
    MyButton24->setToolTip(QStringLiteral("Actual Size"));
    btnZoomIn = new ui::TMyButton2(QStringLiteral("+"), box);
    btnZoomIn->setToolTip(QStringLiteral("Zoom In"));
    btnZoomOut->setGeometry(6, 24, 36, 22);
    MyButton24->setGeometry(48, 24, 36, 22);
    btnZoomIn->setGeometry(90, 24, 36, 22);
    connect(btnZoomOut, &QAbstractButton::clicked, this, &TfmStudio::ZoomOutClick);
    connect(MyButton24, &QAbstractButton::clicked, this, &TfmStudio::ActualSizeClick);
    connect(btnZoomIn, &QAbstractButton::clicked, this, &TfmStudio::ZoomInClick);
    imgNav = new QLabel(box);
    imgNav->setFrameShape(QFrame::Box);
    imgNav->installEventFilter(this);
    shpArea = new QWidget(imgNav);
    shpArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpArea->setStyleSheet(QStringLiteral("border: 2px solid olive; background: transparent;"));
    shpArea->hide();
    return box;
}

// The thumbnail is placed below the zoom row. It is scaled to the label size less 2 for the box
// frame, with at least 1 so a tiny navigator still yields a valid image, and its aspect ratio is
// not kept.
void TfmStudio::BuildNavigator(const Bitmap& picture) {
    NavPanel = NavigatorGeometry(picture.width(), picture.height());
    imgNav->setGeometry(NavPanel.Left, NavPanel.Top + kZoomRowHeight, NavPanel.Width, NavPanel.Height);
    const QImage scaled =
        ui::bitmapImage(picture).scaled(std::max(1, NavPanel.Width - 2), std::max(1, NavPanel.Height - 2),
                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    imgNav->setPixmap(QPixmap::fromImage(scaled.convertToFormat(QImage::Format_RGB32)));
    shpArea->show();
    UpdateViewRect();
}

// The outline follows the worksheet's picture size, zoom, scroll and view size. It is recomputed
// whenever the worksheet's view changes.
void TfmStudio::UpdateViewRect() {
    if (!Attached) return;
    const TViewState view{Worksheet->PictureWidth(), Worksheet->PictureHeight(), Worksheet->Zoom,
                          Worksheet->ScrollX,        Worksheet->ScrollY,         Worksheet->ViewWidth,
                          Worksheet->ViewHeight};
    ViewRect_ = ViewRectangle(NavPanel.Width, NavPanel.Height, view);
    shpArea->setGeometry(ViewRect_.Left, ViewRect_.Top, ViewRect_.Width, ViewRect_.Height);
}

// NavigatorMove returns both the outline's new top-left and the matching worksheet scroll. The
// outline's width and height stay as they were.
void TfmStudio::MoveViewRect(int32_t x, int32_t y) {
    const TNavMove move = NavigatorMove(x, y, ViewRect_, NavPanel.Width, NavPanel.Height,
                                        Worksheet->PictureWidth(), Worksheet->PictureHeight());
    ViewRect_.Left = move.X;
    ViewRect_.Top = move.Y;
    shpArea->move(move.X, move.Y);
    Worksheet->ScrollTo(move.ScrollX, move.ScrollY);
}

void TfmStudio::NavigatorPress(QPoint at) {
    if (!Attached) return;
    const QRect rect(ViewRect_.Left, ViewRect_.Top, ViewRect_.Width, ViewRect_.Height);
    // A press outside the outline first centres it on the press. With a 40×30 outline and a press
    // at (100,80), it moves towards (80,65), subject to NavigatorMove's limits.
    if (!rect.contains(at)) MoveViewRect(at.x() - ViewRect_.Width / 2, at.y() - ViewRect_.Height / 2);
    NavDragging = true;
    NavRectAtPress = {ViewRect_.Left, ViewRect_.Top};
    NavMouseAtPress = at;
}

void TfmStudio::NavigatorDrag(QPoint at) {
    if (!NavDragging || !Attached) return;
    // The outline moves by the mouse offset since the press. Outline at (30,40), press at (50,50),
    // mouse now at (60,55) gives (40,45).
    const QPoint to = NavRectAtPress + (at - NavMouseAtPress);
    MoveViewRect(to.x(), to.y());
}

void TfmStudio::NavigatorRelease() {
    NavDragging = false;
}

// Mouse press, move and release on imgNav are consumed here. Every other event or object goes to
// QMainWindow.
bool TfmStudio::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgNav) {
        const auto at = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            NavigatorPress(at());
            return true;
        case QEvent::MouseMove:
            NavigatorDrag(at());
            return true;
        case QEvent::MouseButtonRelease:
            NavigatorRelease();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmStudio::ApplyZoom(std::optional<int32_t> zoom) {
    // An empty step means there is no further zoom level. Nothing changes without a project.
    if (!zoom || !Attached) return;
    Zoom = *zoom;
    Worksheet->SetZoom(Zoom);
}

void TfmStudio::ZoomInClick() {
    ApplyZoom(ZoomInStep(Zoom));
}

void TfmStudio::ZoomOutClick() {
    ApplyZoom(ZoomOutStep(Zoom));
}

void TfmStudio::ActualSizeClick() {
    // 100 is actual size, since the worksheet scales by Zoom/100.
    ApplyZoom(100);
}

} // namespace lv
