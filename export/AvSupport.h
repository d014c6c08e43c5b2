#pragma once

// Ownership and error handling for the FFmpeg library objects the encoders share, and the muxer that
// writes their packets to a file.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lv::av {

struct CodecContextFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FormatContextFree {
    void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

// Options handed to a codec or a container; what they leave unused is freed with it.
class Dictionary {
  public:
    Dictionary() = default;
    ~Dictionary() { av_dict_free(&entries_); }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    void set(const char* key, const std::string& value) { av_dict_set(&entries_, key, value.c_str(), 0); }
    AVDictionary** get() { return &entries_; }

  private:
    AVDictionary* entries_ = nullptr;
};

// The library's reason for an error code.
std::string errorText(int code);
// Throws lv::Error "what (reason)" when code is negative; returns code otherwise.
int check(int code, std::string_view what);

// Keeps the libraries' own chatter (encoder statistics, notices) off the user's terminal.
void quietLogs();

// An encoder by name, or lv::Error naming the Debian package that provides it.
const AVCodec* findEncoder(const char* name, std::string_view what);

// An empty frame with buffers of the given format and size.
FramePtr makeFrame(AVPixelFormat format, int32_t width, int32_t height);

// Writes one stream's packets into a file of the named container.
class Muxer {
  public:
    Muxer(const char* container, const std::filesystem::path& file);
    ~Muxer();
    Muxer(const Muxer&) = delete;
    Muxer& operator=(const Muxer&) = delete;

    bool wantsGlobalHeader() const;
    // The stream for the opened codec context; call once, before open().
    void addStream(const AVCodecContext& codec);
    // Opens the file and writes the header; options are the container's own ("movflags", "loop").
    void open(Dictionary& options);
    // Sends frame (nullptr: flush) to codec and writes every packet it gives back.
    void encode(AVCodecContext& codec, const AVFrame* frame);
    // Writes the trailer and closes the file; throws if anything failed to reach it.
    void finish();

  private:
    std::unique_ptr<AVFormatContext, FormatContextFree> format_;
    AVStream* stream_ = nullptr;
    PacketPtr packet_;
    std::string url_;
    bool opened_ = false;
};

} // namespace lv::av
