/*
 * Wraps FFmpeg calls so that negative codes become lv::Error exceptions and the library objects
 * free themselves. Muxer owns one output context restricted to the file protocol. A caller adds
 * one stream, opens, encodes frames and a final null flush, then finishes. opened_ records whether
 * the file handle is open, so the destructor closes it only when finish() has not.
 */
#include "export/AvSupport.h"

#include "platform/core/Errors.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
}

namespace lv::av {

std::string errorText(int code) {
    // The zeroed buffer still holds a terminated string if av_strerror writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int check(int code, std::string_view what) {
    if (code < 0) throw Error(std::string(what) + " (" + errorText(code) + ")");
    // Non-negative codes pass through, so callers can use counts the library returns.
    return code;
}

void quietLogs() {
    // This level is process-wide and affects every later FFmpeg user.
    av_log_set_level(AV_LOG_QUIET);
}

const AVCodec* findEncoder(const char* name, std::string_view what) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec) throw Error("the " + std::string(what) + " encoder (" + name + ") is not available");
    return codec;
}

FramePtr makeFrame(AVPixelFormat format, int32_t width, int32_t height) {
    FramePtr frame(av_frame_alloc());
    if (!frame) throw Error("out of memory for a video frame");
    frame->format = format;
    frame->width = width;
    frame->height = height;
    // Format and size must be set before the buffers are allocated; alignment 0 lets the library
    // choose. On failure FramePtr frees the frame as check throws.
    check(av_frame_get_buffer(frame.get(), 0), "cannot allocate a video frame");
    return frame;
}

Muxer::Muxer(const char* container, const std::filesystem::path& file)
    : packet_(av_packet_alloc()), url_("file:" + file.string()) {
    // "file:" and a named container: the path is never taken for another protocol or a format hint.
    if (!packet_) throw Error("out of memory for a video packet");
    AVFormatContext* made = nullptr;
    check(avformat_alloc_output_context2(&made, nullptr, container, nullptr),
          "cannot make a " + std::string(container) + " file");
    format_.reset(made);
    // The strings are duplicated with av_strdup because the context frees them itself.
    format_->protocol_whitelist = av_strdup("file");
    format_->url = av_strdup(url_.c_str()); // MP4 reopens it to move its index to the front
    if (!format_->protocol_whitelist || !format_->url) throw Error("out of memory for a video file");
}

Muxer::~Muxer() {
    // Only the file handle is closed here; format_ frees the context after this body runs.
    if (opened_) avio_closep(&format_->pb);
}

bool Muxer::wantsGlobalHeader() const {
    return (format_->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

void Muxer::addStream(const AVCodecContext& codec) {
    stream_ = avformat_new_stream(format_.get(), nullptr);
    if (!stream_) throw Error("out of memory for a video stream");
    check(avcodec_parameters_from_context(stream_->codecpar, &codec), "cannot set up the video stream");
    // The muxer may change the stream's time base when the header is written, which is why encode
    // rescales every packet.
    stream_->time_base = codec.time_base;
    stream_->avg_frame_rate = codec.framerate;
}

void Muxer::open(Dictionary& options) {
    check(avio_open2(&format_->pb, url_.c_str(), AVIO_FLAG_WRITE, nullptr, nullptr),
          "cannot create the file");
    // Set as soon as the file exists, so the destructor closes it even if writing the header
    // throws.
    opened_ = true;
    check(avformat_write_header(format_.get(), options.get()), "cannot write the video header");
}

void Muxer::encode(AVCodecContext& codec, const AVFrame* frame) {
    check(avcodec_send_frame(&codec, frame), "the encoder refused a frame");
    for (;;) {
        const int got = avcodec_receive_packet(&codec, packet_.get());
        // EAGAIN means the encoder wants more input and EOF follows the flush; either way this
        // frame's packets are done.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
        check(got, "the encoder failed");
        if (packet_->duration == 0) packet_->duration = 1; // one frame, in the codec's time base
        av_packet_rescale_ts(packet_.get(), codec.time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        // The interleaved write takes the packet's data and leaves packet_ empty for the next
        // receive.
        check(av_interleaved_write_frame(format_.get(), packet_.get()), "cannot write the video");
    }
}

void Muxer::finish() {
    check(av_write_trailer(format_.get()), "cannot complete the video");
    // The error is read before avio_closep frees the handle, and both checks wait until the file
    // is closed; opened_ is cleared first so the destructor does not close it again.
    const int pending = format_->pb->error;
    opened_ = false;
    const int closed = avio_closep(&format_->pb);
    check(pending, "cannot write the video");
    check(closed, "cannot write the video");
}

} // namespace lv::av
