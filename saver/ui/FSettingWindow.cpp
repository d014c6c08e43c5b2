/*
 * Builds a fixed-size settings dialog from absolutely placed widgets and moves TUserSettings in
 * and out of it. SetValues fills the controls, the user edits them, and OK or Cancel ends the
 * dialog through accept or reject. Values then reads the controls back into a fresh TUserSettings.
 * The underlined Reset label has no click signal, so the dialog's own eventFilter watches it and
 * puts the speed slider back to 10. Combo box indexes and the slider position travel as plain
 * integers, so the item order written here fixes what each stored number means.
 */
#include "saver/ui/FSettingWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>

namespace lv {
namespace {

// Creates a label at a fixed position and sizes it to its text. The parent owns it, so callers
// keep the returned pointer only when they need the label again.
QLabel* label(QWidget* parent, const char* text, int x, int y) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace

TfmSettingWindow::TfmSettingWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed because no layout manager is used: every child below sits at hard-coded
    // coordinates that only fit this client area.
    setFixedSize(377, 228);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 8, 361, 172);

    label(this, "Image Size", 20, 22);
    cbImageSize = new QComboBox(this);
    cbImageSize->addItems({"Original Size", "Stretch-Full", "Stretch-Proportional"});
    cbImageSize->setGeometry(150, 18, 206, 22);

    label(this, "Show Image", 20, 52);
    cbShowImageMode = new QComboBox(this);
    cbShowImageMode->addItems({"All images - Random", "All images - Sequential",
                               "User's favorite (checked images) - Random", "Single - Selected Image"});
    cbShowImageMode->setGeometry(150, 48, 206, 22);

    label(this, "Image Interval (sec)", 20, 82);
    txtDuration = new QSpinBox(this);
    // QSpinBox clamps to this range, including values that arrive through SetValues. A stored 2
    // shows as 5, and Values then returns 5.
    txtDuration->setRange(5, 9999);
    txtDuration->setValue(60);
    txtDuration->setGeometry(150, 78, 80, 22);

    label(this, "Animation Speed", 20, 114);
    tbSpeed = new QSlider(Qt::Horizontal, this);
    // Twenty-one positions, 0 to 20. The default of 10 is the middle, and it is also the value the
    // Reset label restores.
    tbSpeed->setRange(0, 20);
    tbSpeed->setTickInterval(1);
    tbSpeed->setTickPosition(QSlider::TicksBelow);
    tbSpeed->setValue(10);
    tbSpeed->setGeometry(150, 108, 160, 28);
    Label3 = label(this, "Reset", 318, 114);
    Label3->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    Label3->setCursor(Qt::PointingHandCursor);
    // A QLabel emits no clicked signal, so its mouse events are routed through eventFilter below.
    Label3->installEventFilter(this);

    cbSound = new QCheckBox(QStringLiteral("Enable Sound"), this);
    cbSound->setGeometry(20, 148, 110, 22);
    cbMusic = new QCheckBox(QStringLiteral("Enable Music"), this);
    cbMusic->setGeometry(135, 148, 110, 22);
    cbTransition = new QCheckBox(QStringLiteral("Transition Effect"), this);
    cbTransition->setGeometry(245, 148, 120, 22);
    cbTransition->setChecked(true);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(206, 192, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setGeometry(290, 192, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // Centres the dialog on the primary screen. With no screen, the window system's placement is
    // kept.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

bool TfmSettingWindow::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release over the label resets the slider. The event is then passed on unchanged, so
    // the label still receives it.
    if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) tbSpeed->setValue(10);
    return QDialog::eventFilter(watched, event);
}

void TfmSettingWindow::SetValues(const TUserSettings& v) {
    cbImageSize->setCurrentIndex(v.ImageSize);
    cbShowImageMode->setCurrentIndex(v.ImageMode);
    // The slider clamps values outside 0 to 20 in the same way the spin box clamps durations.
    tbSpeed->setValue(v.SpeedPosition);
    cbSound->setChecked(v.Sound);
    cbMusic->setChecked(v.Music);
    cbTransition->setChecked(v.Transition);
    txtDuration->setValue(v.Duration);
}

TUserSettings TfmSettingWindow::Values() const {
    // Built fresh on each call, so any TUserSettings field this dialog does not set keeps its
    // default-constructed value, not the one given to SetValues.
    TUserSettings v;
    v.ImageSize = cbImageSize->currentIndex();
    v.ImageMode = cbShowImageMode->currentIndex();
    v.SpeedPosition = tbSpeed->value();
    v.Sound = cbSound->isChecked();
    v.Music = cbMusic->isChecked();
    v.Transition = cbTransition->isChecked();
    v.Duration = txtDuration->value();
    return v;
}

} // namespace lv
