#pragma once

// Sounds and music through SDL2_mixer, standing in for the simple sound player (asynchronous, looping,
// stop) and for MCI music playback. Without an audio device everything stays silent: nothing here
// throws or blocks because sound is missing. All calls come from the user-interface thread.

#include "platform/core/FileDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace lv {

// A sound or music file larger than this is not a sound of ours.
inline constexpr int64_t kMaxSoundFileBytes = int64_t{256} << 20;

struct SoundFile {
    FileDescriptor fd;   // open for reading when the file may be played
    std::string refusal; // why an existing file is not played; empty when it may be, or cannot be opened
};

// Opens a sound or music file the way every player here does: without blocking (a named pipe must
// not stall the caller), then checked on the open descriptor, not by name: only a regular file of at
// most kMaxSoundFileBytes is played. A file that cannot be opened (a missing sound is silence) gives
// no descriptor and no refusal; a device, pipe, folder or oversized file gives a refusal to log.
SoundFile openSoundFile(const std::filesystem::path& file);

// Keeps the audio device open while any player exists; the device opens on first use.
class AudioDevice;

// One effect at a time, as the system's sound player: a new play stops the previous sound.
class EffectPlayer {
  public:
    EffectPlayer();
    ~EffectPlayer();
    EffectPlayer(const EffectPlayer&) = delete;
    EffectPlayer& operator=(const EffectPlayer&) = delete;

    // Starts the file asynchronously (looping when asked). A missing, unreadable or refused file
    // (openSoundFile), or no audio device, stops what played before and plays nothing; returns whether
    // a sound started.
    bool play(const std::filesystem::path& file, bool loop = true);
    void stop();
    bool playing() const;
    // Why the last play() refused its file (for the caller's log); empty when it was not refused.
    const std::string& refusal() const { return refusal_; }

  private:
    struct Chunk;
    std::shared_ptr<AudioDevice> device_;
    std::unique_ptr<Chunk> chunk_;
    std::string refusal_;
};

// One music file: open, play, stop, its length and position, and a notification when it ends.
class MusicPlayer {
  public:
    MusicPlayer();
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Opens a file (closing the one before); false when it cannot be opened or is refused
    // (openSoundFile), or there is no device.
    bool open(const std::filesystem::path& file);
    // Why the last open() refused its file (for the caller's log); empty when it was not refused.
    const std::string& refusal() const { return refusal_; }
    bool isOpen() const;
    // Plays the open file from its start, once; false when nothing is open or playing fails.
    bool play();
    void stop();
    bool playing() const;
    // Milliseconds; -1 when unknown (nothing open, or the format does not tell).
    int64_t lengthMs() const;
    // Milliseconds since the start of the file; 0 when not playing.
    int64_t positionMs() const;

    // Called from poll() on the caller's thread once the music has played to its end (not after stop()).
    void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }
    // Delivers a pending end notification; returns whether one was delivered. Call it from a timer.
    bool poll();

  private:
    struct Music;
    std::shared_ptr<AudioDevice> device_;
    std::unique_ptr<Music> music_;
    std::function<void()> onEnd_;
    std::string refusal_;
    uint32_t startTick_ = 0;
};

} // namespace lv
