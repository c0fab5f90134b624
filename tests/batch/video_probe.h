// Reading a video back with FFmpeg's own libraries, as a player would: its
// codec, size, rate and frame count, and its last picture.
#pragma once

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace testsupport {

// probeVideo fills the size, codec and rate from the stream's parameters before decoding, and
// fills frames and the three pictures as pictures come out of the decoder. A set error stops the
// reading, so the counts then cover only what was decoded before it.
struct VideoProbe {
    std::string error;  ///< empty when the file was read to its end
    std::string codec;
    int width = 0;
    int height = 0;
    int rate = 0;          ///< frames a second, rounded
    long long frames = 0;  ///< pictures decoded
    QImage first;
    QImage picked;  ///< the picture `pick` of probeVideo, from 1
    QImage last;
};

/// Decodes every picture of the first video stream of `path`.
inline VideoProbe probeVideo(const std::string& path, long long pick = 0) {
    VideoProbe p;
    AVFormatContext* format = nullptr;
    // The "file:" prefix makes libavformat open the path as a local file, so a name containing a
    // colon is not taken for a protocol.
    if (avformat_open_input(&format, ("file:" + path).c_str(), nullptr, nullptr) < 0) {
        p.error = "cannot open " + path;
        return p;
    }
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const AVCodec* codec = nullptr;
    // Stream info is read before the best stream is picked; if reading it fails, stream becomes -1
    // and the file is reported as having no video stream.
    const int stream = avformat_find_stream_info(format, nullptr) < 0
                           ? -1
                           : av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        p.error = "no video stream in " + path;
    } else {
        const AVStream* s = format->streams[stream];
        p.codec = avcodec_get_name(s->codecpar->codec_id);
        p.width = s->codecpar->width;
        p.height = s->codecpar->height;
        // avg_frame_rate is a fraction: 30000/1001 gives 29.97, which rounds to 30.
        p.rate = static_cast<int>(std::lround(av_q2d(s->avg_frame_rate)));
        decoder = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder, s->codecpar);
        if (avcodec_open2(decoder, codec, nullptr) < 0) p.error = "cannot decode " + path;
    }
    // Takes every picture the decoder has ready and stops when avcodec_receive_frame returns
    // nonzero, which happens when the decoder needs more input or has nothing left.
    auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            ++p.frames;
            QImage rgb(frame->width, frame->height, QImage::Format_RGB32);
            // A new scaler is made for each picture, so a stream that changes size or pixel format
            // mid-way is still converted at each picture's own size.
            SwsContext* toRgb = sws_getContext(frame->width, frame->height,
                                               static_cast<AVPixelFormat>(frame->format),
                                               frame->width, frame->height, AV_PIX_FMT_RGB32,
                                               SWS_BICUBIC, nullptr, nullptr, nullptr);
            const int* table = sws_getCoefficients(SWS_CS_ITU709);
            // BT.709 coefficients are used on both sides, with limited range in (0) and full range
            // out (1). Brightness is 0, and contrast and saturation are 1<<16, which is 1.0 in
            // 16.16 fixed point.
            sws_setColorspaceDetails(toRgb, table, 0, table, 1, 0, 1 << 16, 1 << 16);
            std::uint8_t* out[] = {rgb.bits()};
            // The scaler writes straight into the QImage's buffer, so it is given QImage's own
            // line length, which can be wider than width × 4.
            const int stride[] = {static_cast<int>(rgb.bytesPerLine())};
            sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, out, stride);
            sws_freeContext(toRgb);
            if (p.frames == 1) p.first = rgb;
            // With the default pick of 0 this never matches, because frames is at least 1 here, so
            // picked stays null.
            if (p.frames == pick) p.picked = rgb;
            p.last = rgb;
        }
    };
    while (p.error.empty() && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream && avcodec_send_packet(decoder, packet) >= 0) receive();
        av_packet_unref(packet);
    }
    if (p.error.empty()) {
        // A null packet puts the decoder into draining, so pictures it still holds back, such as
        // reordered ones, come out in this last receive.
        avcodec_send_packet(decoder, nullptr);
        receive();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return p;
}

/// The mean difference of two pictures' channels, 0 to 255; 255 when their sizes differ.
inline double meanDifference(const QImage& a, const QImage& b) {
    // Pictures of different sizes, or two null pictures, get the largest possible difference.
    if (a.size() != b.size() || a.isNull()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    // The sum is divided by three channels times the pixel count. For example, two 2×1 pictures
    // that differ only by 30 in one pixel's red give 30 / 6 = 5.
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace testsupport
