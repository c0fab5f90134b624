// Encoding the window's pictures with libavcodec, muxing them with
// libavformat and converting their colours with libswscale.
#include "batch/video_writer.h"

#include <QFileInfo>
#include <array>
#include <string_view>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace batch {

namespace {

struct Option {
    const char* name;
    const char* value;
};

/// A container by its suffix, the encoder that fills it and the settings
/// that keep a film of the window sharp and quick to make.
struct Format {
    std::string_view suffix;
    const char* muxer;
    const char* encoder;
    // Unused entries have a null name and are skipped when the options are set.
    std::array<Option, 5> options;
};

constexpr Format kFormats[] = {
    {"mp4", "mp4", "libx264", {{{"preset", "veryfast"}, {"crf", "20"}}}},
    // VP9 in constant quality (a bit rate of 0), at the encoder's fastest speed.
    {"webm",
     "webm",
     "libvpx-vp9",
     {{{"deadline", "realtime"}, {"cpu-used", "8"}, {"row-mt", "1"}, {"crf", "32"}, {"b", "0"}}}},
};

const Format* formatOf(const std::string& path) {
    const std::string suffix =
        QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
    for (const Format& f : kFormats)
        if (suffix == f.suffix && avcodec_find_encoder_by_name(f.encoder)) return &f;
    return nullptr;
}

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

std::string videoFormat(const std::string& path) {
    const Format* f = formatOf(path);
    return f ? std::string(f->suffix) : std::string();
}

std::string videoSuffixes() {
    std::string out;
    // Only suffixes whose encoder is present are listed, joined by ", ".
    for (const Format& f : kFormats)
        if (avcodec_find_encoder_by_name(f.encoder)) {
            if (!out.empty()) out += ", ";
            out += f.suffix;
        }
    return out;
}

struct VideoWriter::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    // The pieces are freed in reverse of their making. The output is closed through its pb before
    // the format context goes, and a null member is passed over.
    ~Codec() {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        if (format) {
            avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

VideoWriter::VideoWriter(const std::string& path, int width, int height, int framesPerSecond)
    : path_(path) {
    // The encoders' own chatter would mix with the program's messages; failures
    // come back as codes and are reported here.
    av_log_set_level(AV_LOG_QUIET);
    const Format* f = formatOf(path);
    if (!f) {
        fail("no video format has that suffix; the suffixes are " + videoSuffixes());
        return;
    }
    // The encoder writes into the staged file's write path. finish() puts that file in place only
    // when every step succeeded.
    file_ = std::make_unique<common::StagedFile>(path);
    if (!file_->opened()) {
        failure_ = file_->opened();
        return;
    }
    codec_ = std::make_unique<Codec>();
    Codec& c = *codec_;
    int r = avformat_alloc_output_context2(&c.format, nullptr, f->muxer, nullptr);
    if (r < 0) {
        fail(avError(r));
        return;
    }
    const AVCodec* encoder = avcodec_find_encoder_by_name(f->encoder);
    c.encoder = avcodec_alloc_context3(encoder);
    c.stream = avformat_new_stream(c.format, nullptr);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (!c.encoder || !c.stream || !c.frame || !c.packet) {
        fail("out of memory");
        return;
    }
    AVCodecContext& e = *c.encoder;
    e.width = width;
    e.height = height;
    e.pix_fmt = AV_PIX_FMT_YUV420P;
    // The time base is one frame, so a frame's pts is its index: at 30 frames a second, frame 60
    // sits at two seconds.
    e.time_base = AVRational{1, framesPerSecond};
    e.framerate = AVRational{framesPerSecond, 1};
    // A key picture every two seconds, so that a player can seek.
    e.gop_size = 2 * framesPerSecond;
    e.colorspace = AVCOL_SPC_BT709;
    e.color_primaries = AVCOL_PRI_BT709;
    e.color_trc = AVCOL_TRC_BT709;
    e.color_range = AVCOL_RANGE_MPEG;
    // As many threads as the encoder finds cores for.
    e.thread_count = 0;
    // Containers that want the codec's setup in their own header get it there rather than in the
    // stream.
    if (c.format->oformat->flags & AVFMT_GLOBALHEADER) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    for (const Option& o : f->options)
        if (o.name) av_dict_set(&options, o.name, o.value, 0);
    r = avcodec_open2(&e, encoder, &options);
    av_dict_free(&options);
    if (r < 0) {
        fail(avError(r));
        return;
    }
    // avformat_write_header may change the stream's time base, which is why drain() rescales each
    // packet's timestamps.
    r = avcodec_parameters_from_context(c.stream->codecpar, &e);
    c.stream->time_base = e.time_base;
    c.stream->avg_frame_rate = e.framerate;
    c.frame->format = e.pix_fmt;
    c.frame->width = width;
    c.frame->height = height;
    if (r >= 0) r = av_frame_get_buffer(c.frame, 0);
    if (r < 0) {
        fail(avError(r));
        return;
    }
    // "file:" keeps a name with a colon from being read as a protocol.
    r = avio_open(&c.format->pb, ("file:" + file_->writePath()).c_str(), AVIO_FLAG_WRITE);
    if (r >= 0) r = avformat_write_header(c.format, nullptr);
    if (r < 0) fail(avError(r));
}

VideoWriter::~VideoWriter() = default;

bool VideoWriter::fail(const std::string& reason) {
    // Only the first failure is kept; later ones still return false.
    if (failure_) failure_ = {false, "cannot write " + path_ + ": " + reason, reason};
    return false;
}

bool VideoWriter::drain() {
    Codec& c = *codec_;
    for (;;) {
        const int r = avcodec_receive_packet(c.encoder, c.packet);
        // EAGAIN means the encoder needs more frames before its next packet; EOF comes only after
        // finish() has flushed it.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return fail(avError(r));
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        const int w = av_interleaved_write_frame(c.format, c.packet);
        if (w < 0) return fail(avError(w));
    }
}

bool VideoWriter::add(const QImage& picture) {
    if (!failure_ || finished_) return false;
    Codec& c = *codec_;
    const QImage rgb = picture.format() == QImage::Format_RGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
    // The cached context is reused while the picture's size stays the same.
    c.scale = sws_getCachedContext(c.scale, rgb.width(), rgb.height(), AV_PIX_FMT_RGB32,
                                   c.encoder->width, c.encoder->height, c.encoder->pix_fmt,
                                   SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!c.scale) return fail("the picture cannot be converted");
    // The colours as BT.709 describes them, as the stream says.
    const int* table = sws_getCoefficients(SWS_CS_ITU709);
    // The source is taken as full range and the output as limited range, matching
    // AVCOL_RANGE_MPEG. Brightness is 0, and contrast and saturation are 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(c.scale, table, 1, table, 0, 0, 1 << 16, 1 << 16);
    // The encoder may still hold a reference to the frame's buffer, so this gives a writable one
    // before scaling.
    int r = av_frame_make_writable(c.frame);
    if (r < 0) return fail(avError(r));
    const std::uint8_t* source[] = {rgb.constBits()};
    const int sourceStride[] = {static_cast<int>(rgb.bytesPerLine())};
    sws_scale(c.scale, source, sourceStride, 0, rgb.height(), c.frame->data, c.frame->linesize);
    c.frame->pts = frames_;
    r = avcodec_send_frame(c.encoder, c.frame);
    if (r < 0) return fail(avError(r));
    if (!drain()) return false;
    // A write error inside the output is not always returned by the muxer, so the output's own
    // error is checked too.
    if (c.format->pb->error < 0) return fail(avError(c.format->pb->error));
    ++frames_;
    return true;
}

common::FileWriteResult VideoWriter::finish() {
    if (finished_) return failure_;
    finished_ = true;
    // After a failure nothing is flushed or committed: the staged file is dropped and the video is
    // not put in place.
    if (!failure_) {
        codec_.reset();
        file_.reset();
        return failure_;
    }
    Codec& c = *codec_;
    // A null frame flushes the encoder. drain() then takes the delayed packets until EOF, before
    // the trailer is written.
    int r = avcodec_send_frame(c.encoder, nullptr);
    if (r < 0) fail(avError(r));
    if (failure_ && drain()) {
        r = av_write_trailer(c.format);
        if (r < 0) fail(avError(r));
        r = avio_closep(&c.format->pb);
        if (r < 0) fail(avError(r));
    }
    codec_.reset();
    // The file is committed only when the trailer and close succeeded; a commit failure becomes
    // the result.
    if (failure_) failure_ = file_->commit();
    file_.reset();
    return failure_;
}

}  // namespace batch
