// GIF: a first look at every frame builds one 256-colour palette for the whole clip (so colours do not
// flicker from frame to frame), then each frame is dithered to it, only inside the rectangle that
// changed, so the still land stays the same bytes and the encoder can skip it.

#include "export/AvSupport.h"
#include "export/FrameEncoder.h"
#include "platform/core/Errors.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <algorithm>
#include <cstring>
#include <string>

namespace lv {
namespace {

// Deleter for the filter graph; avfilter_graph_free takes the pointer's address and also frees
// every filter in the graph, so the raw AVFilterContext pointers kept below die with their graph.
struct GraphFree {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphFree>;

// Quality 0..100 to the palette's size: 80 and above use all 256 colours, less shrinks it (and the file).
int32_t paletteColours(int32_t quality) {
    // Scaled so that quality 80 lands on 256: quality 40 gives 40*256/80 = 128 colours, and
    // quality 0 or 1 (0 and 3 before clamping) gets the floor of 4.
    return std::clamp(quality * 256 / 80, 4, 256);
}

// Creates a named filter inside graph from its option string; a failure goes through av::check
// with a message naming the filter kind.
AVFilterContext* addFilter(AVFilterGraph& graph, const char* filter, const char* name,
                           const std::string& args) {
    AVFilterContext* context = nullptr;
    av::check(avfilter_graph_create_filter(&context, avfilter_get_by_name(filter), name, args.c_str(),
                                           nullptr, &graph),
              std::string("cannot set up the ") + filter + " filter");
    return context;
}

// Joins output pad 0 of from to input pad toPad of to; only paletteuse, which takes frames on pad
// 0 and the palette on pad 1, needs a pad other than 0.
void link(AVFilterContext* from, AVFilterContext* to, unsigned toPad = 0) {
    av::check(avfilter_link(from, 0, to, toPad), "cannot link the GIF filters");
}

// Hands a frame (nullptr: the end) to a source and runs the graph on it at once, so that frames never
// pile up inside it.
void push(AVFilterContext* source, AVFrame* frame, const char* what) {
    av::check(av_buffersrc_add_frame_flags(source, frame, AV_BUFFERSRC_FLAG_PUSH), what);
}

// Option string for a buffer source that takes whole BGRA frames with square pixels; time_base
// 1/fps makes each pts a frame index, which is what copied() stamps.
std::string sourceArgs(int32_t width, int32_t height, int32_t fps) {
    return "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
           ":pix_fmt=" + std::to_string(AV_PIX_FMT_BGRA) + ":time_base=1/" + std::to_string(fps) +
           ":pixel_aspect=1/1";
}

// Two passes over the same frames: look() feeds each one to palettegen, then add() feeds them
// again through paletteuse with that palette to the PAL8 GIF encoder and the muxer.
class GifEncoder final : public FrameEncoder {
  public:
    GifEncoder(const std::filesystem::path& file, const EncoderSettings& settings)
        : settings_(settings), muxer_("gif", file) {
        av::quietLogs();
        const AVCodec* codec = av::findEncoder("gif", "GIF");
        codec_.reset(avcodec_alloc_context3(codec));
        if (!codec_) throw Error("out of memory for the encoder");
        codec_->width = settings.Width;
        codec_->height = settings.Height;
        // The same 1/fps time base as the buffer sources, so a frame index stays a frame index
        // from source to encoder.
        codec_->time_base = AVRational{1, settings.Fps};
        codec_->framerate = AVRational{settings.Fps, 1};
        // PAL8 is what paletteuse emits: each pixel is an index into the palette carried with the
        // frame.
        codec_->pix_fmt = AV_PIX_FMT_PAL8;
        av::check(avcodec_open2(codec_.get(), codec, nullptr), "the encoder refused the settings");
        muxer_.addStream(*codec_);
        av::Dictionary container;
        container.set("loop", "0"); // forever
        muxer_.open(container);

        // The first-pass graph is buffer "in" -> palettegen -> buffersink "out"; palettegen
        // gathers colour statistics over every frame (stats_mode=full) and emits its palette only
        // once its input is closed.
        look_.reset(avfilter_graph_alloc());
        if (!look_) throw Error("out of memory for the GIF filters");
        lookIn_ =
            addFilter(*look_, "buffer", "in", sourceArgs(settings.Width, settings.Height, settings.Fps));
        AVFilterContext* palette =
            addFilter(*look_, "palettegen", "palette",
                      "max_colors=" + std::to_string(paletteColours(settings.Quality)) +
                          ":reserve_transparent=0:stats_mode=full");
        lookOut_ = addFilter(*look_, "buffersink", "out", "");
        link(lookIn_, palette);
        link(palette, lookOut_);
        av::check(avfilter_graph_config(look_.get(), nullptr), "cannot set up the GIF palette");
    }

    // Tells the caller to run the palette pass before the encoding pass.
    bool wantsFirstLook() const override { return true; }

    // All look() calls must come before the first add() or finish(), because startDithering frees
    // the graph that lookIn_ points into.
    void look(const Bitmap& frame) override {
        push(lookIn_, copied(frame).get(), "cannot build the GIF palette");
    }

    // The first add() closes the palette pass and builds the dithering graph; every call then
    // pushes one frame and encodes whatever paletteuse has already released.
    void add(const Bitmap& frame) override {
        if (!dither_) startDithering();
        push(ditherIn_, copied(frame).get(), "cannot dither a GIF frame");
        drain();
    }

    // Builds the dithering graph even if add() never ran, closes its frame input, drains the last
    // frames, and only then sends the encoder its null frame and finishes the file.
    void finish() override {
        if (!dither_) startDithering();
        push(ditherIn_, nullptr, "cannot dither a GIF frame");
        drain();
        muxer_.encode(*codec_, nullptr);
        muxer_.finish();
    }

  private:
    // Copied row by row because the AVFrame's linesize may be padded past Width*4 bytes; only
    // settings_.Width pixels of each of settings_.Height rows are taken.
    av::FramePtr copied(const Bitmap& frame) {
        av::FramePtr out = av::makeFrame(AV_PIX_FMT_BGRA, settings_.Width, settings_.Height);
        for (int32_t y = 0; y < settings_.Height; ++y)
            std::memcpy(out->data[0] + static_cast<ptrdiff_t>(y) * out->linesize[0], frame.row(y),
                        static_cast<size_t>(settings_.Width) * 4);
        // pts_ runs 0, 1, 2… within a pass; startDithering resets it, so the second pass starts
        // again at 0.
        out->pts = pts_++;
        return out;
    }

    // Takes the palette from the first look and builds frames -> paletteuse -> encoder.
    void startDithering() {
        // Closing the look input makes palettegen emit its palette into lookOut_, which is read
        // straight after.
        push(lookIn_, nullptr, "cannot build the GIF palette");
        av::FramePtr palette(av_frame_alloc());
        if (!palette) throw Error("out of memory for the GIF palette");
        av::check(av_buffersink_get_frame(lookOut_, palette.get()), "cannot build the GIF palette");
        // The first-pass graph is freed here, which also leaves lookIn_ and lookOut_ pointing at
        // freed filters.
        look_.reset();

        dither_.reset(avfilter_graph_alloc());
        if (!dither_) throw Error("out of memory for the GIF filters");
        ditherIn_ =
            addFilter(*dither_, "buffer", "in", sourceArgs(settings_.Width, settings_.Height, settings_.Fps));
        // The palette source takes its size from the palette frame itself.
        AVFilterContext* paletteIn = addFilter(*dither_, "buffer", "palette",
                                               sourceArgs(palette->width, palette->height, settings_.Fps));
        AVFilterContext* use =
            addFilter(*dither_, "paletteuse", "use", "dither=sierra2_4a:diff_mode=rectangle");
        ditherOut_ = addFilter(*dither_, "buffersink", "out", "");
        link(ditherIn_, use, 0);
        // Pad 1 of paletteuse is its palette input; pad 0 takes the frames.
        link(paletteIn, use, 1);
        link(use, ditherOut_);
        av::check(avfilter_graph_config(dither_.get(), nullptr), "cannot set up the GIF dithering");
        // One palette for every frame: it holds from the first frame to the end.
        palette->pts = 0;
        push(paletteIn, palette.get(), "cannot set the GIF palette");
        push(paletteIn, nullptr, "cannot set the GIF palette");
        // Restarted so the frames of the encoding pass carry the same pts 0, 1, 2… as the palette
        // pass did.
        pts_ = 0;
    }

    // Pulls every frame paletteuse has ready and encodes it, reusing one AVFrame that is unref'd
    // after each encode.
    void drain() {
        av::FramePtr out(av_frame_alloc());
        if (!out) throw Error("out of memory for a GIF frame");
        for (;;) {
            const int got = av_buffersink_get_frame(ditherOut_, out.get());
            // EAGAIN means paletteuse wants more input, and EOF means the end pushed by finish()
            // has come through; both end this round without error.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            av::check(got, "cannot dither a GIF frame");
            muxer_.encode(*codec_, out.get());
            av_frame_unref(out.get());
        }
    }

    EncoderSettings settings_;
    av::Muxer muxer_;
    av::CodecContextPtr codec_;
    // Alive only from the constructor to the first add() or finish().
    GraphPtr look_;
    AVFilterContext* lookIn_ = nullptr;
    AVFilterContext* lookOut_ = nullptr;
    // Null until startDithering, which is how add() and finish() know whether to build it.
    GraphPtr dither_;
    AVFilterContext* ditherIn_ = nullptr;
    AVFilterContext* ditherOut_ = nullptr;
    int64_t pts_ = 0;
};

} // namespace

std::unique_ptr<FrameEncoder> makeGifEncoder(const std::filesystem::path& file,
                                             const EncoderSettings& settings) {
    return std::make_unique<GifEncoder>(file, settings);
}

} // namespace lv
