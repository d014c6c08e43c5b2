#pragma once

// TLVfmScrSvr: the slide show's full-screen window. Every decision lives in its TSlideShow; the
// window forwards input, steps the show from the idle loop, plays the music and paints.

#include "playback/PlayerServices.h"
#include "saver/SlideShow.h"
#include "ui/IdleLoop.h"

#include <QTimer>
#include <QWidget>
#include <memory>

namespace lv {

class DialogService;
class MusicPlayer;

class TLVfmScrSvr : public QWidget {
    Q_OBJECT
  public:
    TLVfmScrSvr(TPlayerSize screen, DialogService& dialogs, std::unique_ptr<TSoundOutput> sound,
                QWidget* parent = nullptr);
    ~TLVfmScrSvr() override;

    // Copies the settings, starts the show, the music and the idle loop. The project is the one Start
    // prepared (flags and the settings file applied).
    void Start(const TLVCProject& project);
    // One idle pass: the show's step and a repaint.
    bool Pass();
    // The close query: on this system the window may always close (the desktop's own locker asks for
    // any password); the moves after it are ignored.
    bool CloseQuery();

    // Whether input ends the show (off while it draws into someone else's window).
    bool InputEnds = true;
    TSlideShow Show;
    // Figures for measuring (printed on close when $LV_SAVER_STATS is set).
    uint32_t ProcessStartTick = 0;
    int64_t FirstPaintMs = -1;
    int64_t Paints = 0;

  signals:
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void StartMusic();
    void PlayNextMusic();
    void PrintStats() const;

    DialogService& Dialogs;
    ui::IdleLoop IdleLoop;
    std::unique_ptr<MusicPlayer> Music;
    QTimer MusicPoll;
    TMouseGate Mouse;
    bool Running = false;
    uint32_t LoopStartTick = 0;
};

} // namespace lv
