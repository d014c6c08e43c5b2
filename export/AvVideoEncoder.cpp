// MP4 (H.264) and WebM (VP9): frames become yuv420p, limited range, tagged with their matrix, which is
// what browsers and phones play without asking.

#include "export/AvSupport.h"
#include "export/FrameEncoder.h"
#include "platform/core/Errors.h"
#include "platform/core/Numeric.h"

#include <libyuv/convert_from_argb.h>
#include <string>

namespace lv {
namespace {

// Quality 0..100 to the codec's constant-quality scale (lower is better): H.264 CRF 51..16
// (80 gives 23, x264's own default), VP9 CRF 63..23 (80 gives 31, the usual pick for 1080p).
int32_t constantQuality(VideoFormat format, int32_t quality) {
    if (format == VideoFormat::Mp4) return 51 - nearest(quality * 0.35);
    return 63 - nearest(quality * 0.4);
}

class AvVideoEncoder final : public FrameEncoder {
  public:
    AvVideoEncoder(VideoFormat format, const std::filesystem::path& file, const EncoderSettings& settings)
        : settings_(settings), muxer_(format == VideoFormat::Mp4 ? "mp4" : "webm", file) {
        av::quietLogs();
        const bool h264 = format == VideoFormat::Mp4;
        const AVCodec* codec =
            h264 ? av::findEncoder("libx264", "H.264") : av::findEncoder("libvpx-vp9", "VP9");
        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_) throw Error("out of memory for the encoder");
        AVCodecContext& c = *codec_;
        c.width = settings.Width;
        c.height = settings.Height;
        c.time_base = AVRational{1, settings.Fps};
        c.framerate = AVRational{settings.Fps, 1};
        c.pix_fmt = AV_PIX_FMT_YUV420P;
        c.color_range = AVCOL_RANGE_MPEG;
        c.colorspace = AVCOL_SPC_SMPTE170M; // the BT.601 matrix libyuv converts with; sRGB primaries
        c.color_primaries = AVCOL_PRI_BT709;
        c.color_trc = AVCOL_TRC_BT709;
        c.thread_count = 0; // as many as the machine has
        if (muxer_.wantsGlobalHeader()) c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

        av::Dictionary options;
        options.set("crf", std::to_string(constantQuality(format, settings.Quality)));
        if (h264) {
            options.set("preset", "veryfast");
        } else {
            c.bit_rate = 0; // constant quality, no bit-rate target
            // Real-time mode: about five times faster than "good" at speed 5, for files about a quarter
            // larger.
            options.set("deadline", "realtime");
            options.set("cpu-used", "7");
            options.set("row-mt", "1");
        }
        av::check(avcodec_open2(&c, codec, options.get()), "the encoder refused the settings");

        muxer_.addStream(c);
        av::Dictionary container;
        if (h264) container.set("movflags", "+faststart"); // the index first: plays while it loads
        muxer_.open(container);

        frame_ = av::makeFrame(AV_PIX_FMT_YUV420P, settings.Width, settings.Height);
    }

    void add(const Bitmap& frame) override {
        av::check(av_frame_make_writable(frame_.get()), "cannot allocate a video frame");
        // The source rows keep the frame's own width, so an odd last column or row is simply left out.
        // Memory order B, G, R, X is libyuv's "ARGB"; its SIMD conversion is several times faster than
        // swscale's for this pair and would otherwise be a fifth of the whole export.
        if (libyuv::ARGBToI420(reinterpret_cast<const uint8_t*>(frame.pixels().data()), frame.width() * 4,
                               frame_->data[0], frame_->linesize[0], frame_->data[1], frame_->linesize[1],
                               frame_->data[2], frame_->linesize[2], settings_.Width, settings_.Height) != 0)
            throw Error("cannot convert a frame to yuv420p");
        frame_->pts = next_++;
        muxer_.encode(*codec_, frame_.get());
    }

    void finish() override {
        muxer_.encode(*codec_, nullptr);
        muxer_.finish();
    }

  private:
    EncoderSettings settings_;
    av::Muxer muxer_;
    av::CodecContextPtr codec_;
    av::FramePtr frame_;
    int64_t next_ = 0;
};

} // namespace

std::unique_ptr<FrameEncoder> makeAvVideoEncoder(VideoFormat format, const std::filesystem::path& file,
                                                 const EncoderSettings& settings) {
    return std::make_unique<AvVideoEncoder>(format, file, settings);
}

} // namespace lv
