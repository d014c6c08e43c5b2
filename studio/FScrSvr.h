#pragma once

// TfmScrSvr: the full-screen window that plays water projects, in three roles (its Tag): the
// screensaver that cycles through the catalog, the single-project preview of the configuration dialog,
// and the studio's full preview of a project it already holds. Every decision lives in its
// TPlayerSession; the window forwards events, runs the session's passes from the idle loop and paints.

#include "playback/PlayerSession.h"
#include "ui/IdleLoop.h"

#include <QWidget>
#include <memory>

namespace lv {

class DialogService;

class TfmScrSvr : public QWidget {
    Q_OBJECT
  public:
    TfmScrSvr(TPlayerRole role, TPlayerSize screen, DialogService& dialogs,
              std::unique_ptr<TSoundOutput> sound = MakeEffectSound(), QWidget* parent = nullptr);
    ~TfmScrSvr() override;

    // Starts the session and the frame loop. Runs by itself when the window is first shown; false when
    // the player could not start (and has closed itself).
    bool Start();
    // One pass of the frame loop; false once the window is closed.
    bool Pass();
    void CharKey(char32_t key);

    TPlayerSession Session;

    // Figures for measuring (printed on close when $LV_PLAYER_STATS is set), beside the session's.
    uint32_t ProcessStartTick = 0;
    int64_t Paints = 0;
    int64_t FirstPaintMs = -1;
    uint32_t LoopStartTick = 0;

  signals:
    void closed();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void PrintStats() const;

    DialogService& Dialogs;
    ui::IdleLoop IdleLoop;
    bool Started = false;
};

// The configuration dialog's single-project preview and the studio's full preview: each shows the
// window full screen and returns when it closes.
void ShowProjectPreview(const std::string& path, int32_t speedPercent, bool soundOn, bool proportional,
                        bool stretch, DialogService& dialogs);
void ShowStudioPreview(TProject& project, bool stretch, DialogService& dialogs);

} // namespace lv
