#include "platform/sound/Sound.h"

#include "platform/system/Ticks.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace {

// The audio libraries below SDL (ALSA above all) print a screenful of errors on stderr when there is no
// sound card. Their stderr goes to /dev/null while the device opens; what matters is said in one line.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

bool openDevice() {
    const QuietStderr quiet;
    // SDL would turn SIGINT and SIGTERM into events that nothing here reads: the programs end on
    // them through their own handler.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // 1024 frames (23 ms): closing the device waits for about three buffers to drain, and a
    // program told to end must be gone within 200 ms.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

SoundFile openSoundFile(const std::filesystem::path& file) {
    SoundFile result;
    FileDescriptor fd(file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!fd.valid()) return result;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.refusal = "Sound not played (not a regular file): " + file.string();
        return result;
    }
    if (info.st_size > kMaxSoundFileBytes) {
        result.refusal = "Sound not played (larger than " + std::to_string(kMaxSoundFileBytes >> 20) +
                         " MB): " + file.string();
        return result;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    result.fd = std::move(fd);
    return result;
}

namespace {

// The checked file as a stream the mixer reads and closes; nullptr when it may not be played.
SDL_RWops* openForMixer(const std::filesystem::path& file, std::string& refusal) {
    SoundFile sound = openSoundFile(file);
    refusal = std::move(sound.refusal);
    if (!sound.fd.valid()) return nullptr;
    FILE* stream = ::fdopen(sound.fd.get(), "rb");
    if (!stream) return nullptr;
    sound.fd.release(); // the stream owns it now
    SDL_RWops* ops = SDL_RWFromFP(stream, SDL_TRUE);
    if (!ops) std::fclose(stream);
    return ops;
}

} // namespace

class AudioDevice {
  public:
    // The one device of the process, shared by every player; nullptr when audio cannot open.
    static std::shared_ptr<AudioDevice> get() {
        static std::weak_ptr<AudioDevice> current;
        if (auto device = current.lock()) return device;
        if (!openDevice()) {
            static std::once_flag said;
            std::call_once(said,
                           [] { std::fprintf(stderr, "sound is off: no audio device could be opened\n"); });
            return nullptr;
        }
        Mix_AllocateChannels(1);
        Mix_HookMusicFinished(&AudioDevice::musicFinished);
        auto device = std::shared_ptr<AudioDevice>(new AudioDevice);
        current = device;
        return device;
    }
    ~AudioDevice() {
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Set on SDL's audio thread when music reaches its end; taken on the caller's thread.
    static inline std::atomic<bool> musicEnded{false};

  private:
    AudioDevice() = default;
    static void musicFinished() { musicEnded = true; }
};

// The effect channel: one channel, so a new effect replaces the old one.
constexpr int kEffectChannel = 0;

struct EffectPlayer::Chunk {
    Mix_Chunk* chunk;
    explicit Chunk(Mix_Chunk* c) : chunk(c) {}
    ~Chunk() { Mix_FreeChunk(chunk); }
};

EffectPlayer::EffectPlayer() : device_(AudioDevice::get()) {}

EffectPlayer::~EffectPlayer() {
    stop();
}

bool EffectPlayer::play(const std::filesystem::path& file, bool loop) {
    stop();
    // The file is judged first, so that a refusal is reported with or without an audio device.
    SDL_RWops* source = openForMixer(file, refusal_);
    if (!source) return false;
    if (!device_) {
        SDL_RWclose(source);
        return false;
    }
    Mix_Chunk* loaded = Mix_LoadWAV_RW(source, 1);
    if (!loaded) return false;
    chunk_ = std::make_unique<Chunk>(loaded);
    if (Mix_PlayChannel(kEffectChannel, loaded, loop ? -1 : 0) < 0) {
        chunk_.reset();
        return false;
    }
    return true;
}

void EffectPlayer::stop() {
    if (!chunk_) return;
    Mix_HaltChannel(kEffectChannel); // must stop before the chunk is freed
    chunk_.reset();
}

bool EffectPlayer::playing() const {
    return chunk_ && Mix_Playing(kEffectChannel) != 0;
}

struct MusicPlayer::Music {
    Mix_Music* music;
    explicit Music(Mix_Music* m) : music(m) {}
    ~Music() { Mix_FreeMusic(music); }
};

MusicPlayer::MusicPlayer() : device_(AudioDevice::get()) {}

MusicPlayer::~MusicPlayer() {
    stop();
}

bool MusicPlayer::open(const std::filesystem::path& file) {
    stop();
    music_.reset();
    SDL_RWops* source = openForMixer(file, refusal_);
    if (!source) return false;
    if (!device_) {
        SDL_RWclose(source);
        return false;
    }
    Mix_Music* loaded = Mix_LoadMUS_RW(source, 1); // the music keeps reading it until it is freed
    if (!loaded) return false;
    music_ = std::make_unique<Music>(loaded);
    return true;
}

bool MusicPlayer::isOpen() const {
    return music_ != nullptr;
}

bool MusicPlayer::play() {
    if (!music_) return false;
    AudioDevice::musicEnded = false;
    if (Mix_PlayMusic(music_->music, 1) != 0) return false;
    startTick_ = tickCount();
    return true;
}

void MusicPlayer::stop() {
    if (!music_ || !device_) return;
    Mix_HaltMusic();
    AudioDevice::musicEnded = false; // a stop is not an end
}

bool MusicPlayer::playing() const {
    return music_ && Mix_PlayingMusic() != 0;
}

int64_t MusicPlayer::lengthMs() const {
    if (!music_) return -1;
    const double seconds = Mix_MusicDuration(music_->music);
    return seconds < 0 ? -1 : static_cast<int64_t>(seconds * 1000.0);
}

int64_t MusicPlayer::positionMs() const {
    if (!playing()) return 0;
    const double seconds = Mix_GetMusicPosition(music_->music);
    if (seconds >= 0) return static_cast<int64_t>(seconds * 1000.0);
    return ticksBetween(startTick_, tickCount()); // formats that do not report their position
}

bool MusicPlayer::poll() {
    if (!AudioDevice::musicEnded.exchange(false)) return false;
    if (onEnd_) onEnd_();
    return true;
}

} // namespace lv
