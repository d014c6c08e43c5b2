/*
 * Shows the selected project in the dialog's preview label, either as its still picture or as an
 * animation computed at the label's own pixel size. StartAnimation loads the project into
 * PreviewProject, starts its sound and playback, and hands tmrAnim the AnimationPass callback,
 * which draws one frame per pass. StopAnimation halts both sound and timer; closing the dialog, a
 * full-screen preview and a hidden window all go through it. PreviewProject is shared by the still
 * and the animated paths, so each load replaces what the other showed.
 */
#include "engine/Playback.h"
#include "engine/WaveParams.h"
#include "platform/core/Paths.h"
#include "platform/sound/Sound.h"
#include "studio/config/FSSConfig.h"
#include "ui/BitmapImage.h"
#include "ui/MyRxSlider.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>

// The preview: the still picture of the selected project, its animation at the preview's size, and
// the full-screen preview.

namespace lv {
namespace {

constexpr std::chrono::milliseconds kPreviewGap{500};

} // namespace

// A project that fails to load clears the label instead of leaving the previous project's picture
// there.
void TfmSSConfig::ShowStill(size_t row) {
    try {
        PreviewProject.LoadFromFile(Rows_.Entries[row].path);
        DrawIntoPreview(PreviewProject.Picture);
    } catch (const std::exception&) {
        imgPreview->clear();
    }
}

// Scales to the label's size in device pixels and then tags the pixmap with the ratio, so it shows
// at the label's logical size. For example, a 200 x 150 label at ratio 2 gets a 400 x 300 pixmap.
// The aspect ratio is ignored, and fast scaling keeps the per-frame cost low.
void TfmSSConfig::DrawIntoPreview(const Bitmap& frame) {
    const qreal ratio = devicePixelRatioF();
    const QSize size = imgPreview->size() * ratio;
    QPixmap pixmap = QPixmap::fromImage(
        ui::bitmapImage(frame).scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    imgPreview->setPixmap(pixmap);
}

// The work runs only once the check box already matches the request. Starting also needs a
// selected row; without one, the animation is stopped instead.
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

// A project that fails to load stops any running animation, so the old project's frames and sound
// do not go on.
void TfmSSConfig::StartAnimation(size_t row) {
    try {
        PreviewProject.LoadFromFile(Rows_.Entries[row].path);
    } catch (const std::exception&) {
        StopAnimation();
        return;
    }
    // Stopped unconditionally, so the previous project's sound never plays on under the new one.
    Sound->stop();
    if (cbSound->isChecked() && PreviewProject.Sound != TProject::kNoSound) {
        // An empty sound name means Default.wav. A bare name is looked up, ignoring letter case,
        // in the sounds folder under the configured read path, and the resolved path is stored
        // back into the project.
        std::string sound = PreviewProject.Sound.empty() ? "Default.wav" : PreviewProject.Sound;
        if (!storedPathHasFolder(sound))
            sound = findCaseInsensitive(findCaseInsensitive(Config_.ReadPath(), "sounds"), sound).string();
        PreviewProject.Sound = sound;
        Sound->play(sound, true);
    }
    // The slider gives a position; speedTableAt turns it into the speed value the project takes.
    PreviewProject.SetSpeed(speedTableAt(tbSpeed->Value()));
    // The preview computes frames at the size it shows them, which costs a fraction of a full frame.
    const QSize size = imgPreview->size() * devicePixelRatioF();
    StartPlayback(PreviewGenerator, PreviewProject, TPlayFit{size.width(), size.height(), false});
    // Stopped first so that only one AnimationPass callback is ever scheduled.
    tmrAnim.stop();
    tmrAnim.start([this] { return AnimationPass(); });
}

// When the window is hidden, the pass stops the animation and returns false. For the statistics, a
// pass counts only when it comes less than 500 ms after the previous one. For example, passes at
// 0, 40 and 900 ms count one 40 ms interval. The 900 ms pass is skipped, but it still becomes
// LastFrame, so the next pass counts from 900.
bool TfmSSConfig::AnimationPass() {
    if (!isVisible()) {
        StopAnimation();
        return false;
    }
    const auto start = TStats::Clock::now();
    PreviewImage = NextPlaybackFrame(PreviewGenerator);
    DrawIntoPreview(PreviewImage);
    // A pass after a pause (a modal window, a restart) starts a new run instead of counting the pause.
    if (start - Stats.LastFrame < kPreviewGap) {
        ++Stats.PreviewFrames;
        Stats.PreviewTime += start - Stats.LastFrame;
        // PreviewWork is the time taken to compute and draw this frame, while PreviewTime is the
        // time between frames.
        Stats.PreviewWork += TStats::Clock::now() - start;
    }
    Stats.LastFrame = start;
    return true;
}

void TfmSSConfig::StopAnimation() {
    if (Sound) Sound->stop();
    tmrAnim.stop();
}

bool TfmSSConfig::PreviewAnimating() const {
    return tmrAnim.running();
}

// Does nothing without a selected row or a preview callback. The small animation is stopped, sound
// included, while the full-screen preview runs, and it restarts on the same row only if the
// auto-preview box was checked. The speed is passed as the table value, not as the slider
// position.
void TfmSSConfig::FullScreenPreview() {
    const auto row = SelectedRow();
    if (!row || !Context.ShowProjectPreview) return;
    const bool animating = cbAutoPreview->isChecked();
    StopAnimation();
    Context.ShowProjectPreview(Rows_.Entries[*row].path, speedTableAt(tbSpeed->Value()), cbSound->isChecked(),
                               cbProportional->isChecked(), cbStretch->isChecked());
    if (animating) StartAnimation(*row);
}

// Stops sound and timer before the dialog closes, so no pass runs on a closed dialog.
void TfmSSConfig::closeEvent(QCloseEvent* event) {
    StopAnimation();
    QDialog::closeEvent(event);
}

} // namespace lv
