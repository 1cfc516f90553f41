/*
 * Converts between interleaved float samples and Ogg Vorbis. Encoding runs each block through
 * libvorbis into packets, packets into an Ogg stream, and finished pages into a byte vector;
 * decoding reads a file through vorbisfile back into interleaved samples and tag pairs. The
 * encoder's objects build on each other, so they are set up from info to stream and released in
 * the reverse order.
 */
#include "tools/sfxsynth/Ogg.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace sfx {
namespace {

constexpr int kFeedFrames = 4096;
constexpr long kSerial = 1; // fixed, so the same recipe always makes the same file

// libogg owns the page memory and may reuse it on the next stream call, so header and body are
// copied out at once.
void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

bool EncodeOgg(const Audio& audio, const OggSettings& settings, std::vector<uint8_t>& out) {
    vorbis_info info;
    vorbis_info_init(&info);
    // A bitrate selects managed encoding around a nominal rate, given in bit/s: 96 becomes 96000.
    // The -1 arguments leave the maximum and minimum open.
    int result = settings.bitrate > 0
                     ? vorbis_encode_init(&info, audio.channels, kSampleRate, -1, settings.bitrate * 1000, -1)
                     : vorbis_encode_init_vbr(&info, audio.channels, kSampleRate, float(settings.quality));
    // Only `info` exists at this point, so it is all there is to release.
    if (result != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "sfxsynth");
    for (const auto& [key, value] : settings.tags)
        vorbis_comment_add_tag(&comment, key.c_str(), value.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the three header packets out before any audio goes in, because Vorbis in Ogg
    // requires the audio to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(page, out);

    const size_t frames = audio.Frames();
    const size_t channels = size_t(audio.channels);
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 5000 frames are fed as 4096, then 904, then 0; the zero round marks the end. Audio with
        // no frames goes straight to that round.
        size_t n = std::min<size_t>(kFeedFrames, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // end of stream
            ended = true;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t i = 0; i < n; ++i)
                for (size_t c = 0; c < channels; ++c)
                    buffer[c][i] = audio.samples[(done + i) * channels + c];
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        }
        // One feed can complete several blocks or none, so blocks, packets and pages are each
        // drained before more samples go in. The end marker also releases the last blocks here.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    AppendPage(page, out);
            }
        }
    }
    // pageout hands over a page only when enough data has gathered, so whatever is still held is
    // flushed here.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(page, out);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool DecodeOgg(const std::string& path, Audio& audio, int& sampleRate,
               std::vector<std::pair<std::string, std::string>>& tags) {
    OggVorbis_File file;
    // On failure nothing was opened, so there is nothing to clear, and the output arguments keep
    // their old values.
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    vorbis_info* info = ov_info(&file, -1);
    audio.channels = info->channels;
    audio.samples.clear();
    sampleRate = int(info->rate);
    tags.clear();
    if (vorbis_comment* comment = ov_comment(&file, -1)) {
        for (int i = 0; i < comment->comments; ++i) {
            std::string field(comment->user_comments[i], size_t(comment->comment_lengths[i]));
            // Splits at the first '=', so a value may contain more of them: "A=b=c" gives "A" and
            // "b=c". Fields without one are dropped.
            size_t eq = field.find('=');
            if (eq != std::string::npos) tags.emplace_back(field.substr(0, eq), field.substr(eq + 1));
        }
    }
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns frames per channel, often fewer than asked for: 0 is the end of the file and a
        // negative number an error. After an error the samples decoded so far stay in `audio`, but
        // the result is false.
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < audio.channels; ++c)
                audio.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return ok;
}

} // namespace sfx
