/*
 * Test helpers that open an exported video and report its codec, size, pixel format, frame count,
 * length and, on request, every frame as a Bitmap. probeWithAv reads any container through the
 * FFmpeg libraries: it decodes the best video stream, counts frames as they come out and takes the
 * length from packet timestamps. probeWebp reads animated WebP through libwebp. It decodes frames
 * with the animation decoder and uses the demuxer only to decide whether every frame is lossless.
 * Failures throw std::runtime_error with a "probe: " prefix.
 */
#include "export/VideoProbe.h"

#include "support/TestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <webp/decode.h>
#include <webp/demux.h>

namespace lv::test {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("probe: " + what);
}

// Converts one decoded frame to packed 32-bit BGR0 at the same size with point sampling. The
// scaler is passed by reference so later frames reuse it. The stride of width * 4 assumes Bitmap
// rows have no padding.
Bitmap toBitmap(const AVFrame& frame, SwsContext*& scaler) {
    Bitmap out(frame.width, frame.height);
    scaler = sws_getCachedContext(scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                  frame.width, frame.height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr,
                                  nullptr);
    uint8_t* target[1] = {reinterpret_cast<uint8_t*>(out.pixels().data())};
    const int stride[1] = {frame.width * 4};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, target, stride);
    makeOpaque(out);
    return out;
}

} // namespace

// The "file:" prefix makes FFmpeg treat the path as a local file even if it contains a colon. The
// unique_ptr closes the input on every exit, including thrown failures.
ProbedVideo probeWithAv(const std::filesystem::path& file, bool keepFrames) {
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, ("file:" + file.string()).c_str(), nullptr, nullptr) < 0)
        fail("cannot open " + file.string());
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format(
        opened, [](AVFormatContext* f) { avformat_close_input(&f); });
    if (avformat_find_stream_info(format.get(), nullptr) < 0) fail("no stream info");
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) fail("no video stream");
    const AVStream* stream = format->streams[index];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) fail("no decoder");
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> codec(
        avcodec_alloc_context3(decoder), [](AVCodecContext* c) { avcodec_free_context(&c); });
    avcodec_parameters_to_context(codec.get(), stream->codecpar);
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) fail("cannot open the decoder");

    ProbedVideo probed;
    probed.Codec = avcodec_get_name(stream->codecpar->codec_id);
    probed.Width = stream->codecpar->width;
    probed.Height = stream->codecpar->height;
    if (const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(stream->codecpar->format)))
        probed.PixelFormat = name;

    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    // first starts at the largest int64_t and end at the smallest, so the first packet sets both.
    int64_t first = std::numeric_limits<int64_t>::max(), end = std::numeric_limits<int64_t>::min();
    // Drains every frame the decoder has ready, counting each and converting it only when
    // keepFrames is set.
    const auto receive = [&] {
        while (avcodec_receive_frame(codec.get(), frame) == 0) {
            ++probed.Frames;
            if (keepFrames) probed.Pictures.push_back(toBitmap(*frame, scaler));
        }
    };
    while (av_read_frame(format.get(), packet) >= 0) {
        if (packet->stream_index == index) {
            first = std::min(first, packet->pts);
            end = std::max(end, packet->pts + packet->duration);
            avcodec_send_packet(codec.get(), packet);
            receive();
        }
        av_packet_unref(packet);
    }
    // A null packet puts the decoder into drain mode, so frames still buffered after the last
    // packet are counted too.
    avcodec_send_packet(codec.get(), nullptr);
    receive();
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    // Worked: packets from pts 0 to pts 24 with duration 1 at a time base of 1/25 give (25 - 0) /
    // 25 = 1 second. With no frames, Seconds keeps its default.
    if (probed.Frames > 0) probed.Seconds = static_cast<double>(end - first) * av_q2d(stream->time_base);
    return probed;
}

// Reads the whole file into memory. The WebPData, decoder and demuxer all point into bytes, which
// outlives them. Frames are decoded as BGRA to match the Bitmap layout.
ProbedVideo probeWebp(const std::filesystem::path& file, bool keepFrames) {
    const std::vector<uint8_t> bytes = readBytes(file);
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_BGRA;
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                         WebPAnimDecoderDelete);
    if (!decoder) fail("not an animated WebP: " + file.string());
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) fail("no WebP info");
    ProbedVideo probed;
    probed.Codec = "webp";
    probed.Width = static_cast<int32_t>(info.canvas_width);
    probed.Height = static_cast<int32_t>(info.canvas_height);
    probed.Loops = static_cast<int32_t>(info.loop_count);

    // Lossless when every frame's bitstream is VP8L.
    std::unique_ptr<WebPDemuxer, void (*)(WebPDemuxer*)> demux(WebPDemux(&data), WebPDemuxDelete);
    WebPIterator it;
    // Lossless starts false if demuxing fails or there is no first frame. The demuxer numbers
    // frames from 1.
    probed.Lossless = demux && WebPDemuxGetFrame(demux.get(), 1, &it);
    if (probed.Lossless) {
        do {
            WebPBitstreamFeatures features;
            // Once one frame is not VP8L the flag stays false, but the loop still walks to the end
            // before the iterator is released.
            probed.Lossless =
                probed.Lossless &&
                WebPGetFeatures(it.fragment.bytes, it.fragment.size, &features) == VP8_STATUS_OK &&
                features.format == 2;
        } while (WebPDemuxNextFrame(&it));
        WebPDemuxReleaseIterator(&it);
    }

    // After each GetNext, timestamp holds that frame's end time in milliseconds.
    int timestamp = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t* pixels = nullptr;
        if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) fail("bad WebP frame");
        ++probed.Frames;
        if (keepFrames) {
            Bitmap picture(probed.Width, probed.Height);
            // Copies width * height * 4 bytes of the canvas-sized BGRA buffer straight into the
            // Bitmap.
            std::memcpy(picture.pixels().data(), pixels, picture.pixels().size_bytes());
            probed.Pictures.push_back(std::move(picture));
        }
    }
    probed.Seconds = timestamp / 1000.0; // the end of the last frame
    return probed;
}

} // namespace lv::test
