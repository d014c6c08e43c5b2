/*
 * Collects a project's parts through the setters and writes them in one fixed order through a
 * TMyStream in write mode. SetPicture and SetMask encode when they are called, so SaveToFile only
 * writes bytes that are already stored. SetAreas keeps a pointer to the caller's array, so that
 * array must outlive the save, and SaveToFile refuses to run before it is set. The file holds the
 * signature, the counted title, description and thumbnail, the area count and records, the mask
 * runs, the counted picture, the sound name, the weather record and a zeroed reserved block.
 */
#include "formats/FileSaver.h"

#include "formats/MaskRuns.h"
#include "formats/MyStream.h"
#include "formats/RecordBytes.h"
#include "platform/core/Errors.h"
#include "platform/core/Numeric.h"
#include "platform/picture/Picture.h"
#include "platform/picture/Resample.h"

namespace lv {
Bitmap makeThumbnail(const Bitmap& picture) {
    Bitmap thumbnail(kThumbnailWidth, kThumbnailHeight);
    // An empty picture returns the blank thumbnail at once, which also keeps a zero height out of
    // the ratio below.
    if (picture.empty()) return thumbnail;
    const int32_t w = picture.width(), h = picture.height();
    const double ratio = static_cast<double>(w) / h;
    int32_t left = 0, top = 0, width = kThumbnailWidth, height = kThumbnailHeight;
    // Wider than the 4:3 thumbnail means the width fills and the height shrinks: 800 x 400 has
    // ratio 2, 533 < 800, so height = 40 and top = 10; 300 x 600 takes the other branch with width
    // = 30 and left = 25.
    if (h * 4 / 3 < w) {
        height = nearest(kThumbnailWidth / ratio);
        top = (kThumbnailHeight - height) / 2;
    } else {
        width = nearest(ratio * kThumbnailHeight);
        left = (kThumbnailWidth - width) / 2;
    }
    // Extreme proportions can round a side to 0 (1000 x 1 gives height 0); nothing is drawn then
    // and the thumbnail stays as constructed.
    if (width > 0 && height > 0) {
        Bitmap drawn(width, height);
        nearestStretch(picture, drawn);
        thumbnail.draw(drawn, left, top);
    }
    return thumbnail;
}

void TFileSaver::SetMask(const Bitmap& mask) {
    maskRuns_ = encodeMaskRuns(mask);
}

void TFileSaver::SetPicture(const Bitmap& picture) {
    pictureJpeg_ = encodeJpeg(picture, kPictureJpegQuality);
    thumbnailJpeg_ = encodeJpeg(makeThumbnail(picture), kThumbnailJpegQuality);
}

void TFileSaver::SetStrings(std::string title, std::string description, std::string sound) {
    title_ = std::move(title);
    description_ = std::move(description);
    sound_ = std::move(sound);
}

void TFileSaver::SaveToFile(const std::filesystem::path& path) const {
    if (!areas_) throw Error("The project's areas are not set");
    TMyStream stream(path, TMyStream::Mode::Write);
    // Each counted item is an int32 length followed by its bytes.
    const auto writeCounted = [&](std::span<const uint8_t> bytes) {
        stream.WriteInt(static_cast<int32_t>(bytes.size()));
        stream.WriteBytes(bytes);
    };
    const auto writeString = [&](const std::string& text) {
        stream.WriteInt(static_cast<int32_t>(text.size()));
        stream.WriteText(text);
    };
    stream.WriteText(std::string_view(kProjectSignature, kProjectSignatureBytes));
    writeString(title_);
    writeString(description_);
    writeCounted(thumbnailJpeg_);
    // The array has exactly kAreaCount elements, so the count written matches the records that
    // follow.
    stream.WriteInt(kAreaCount);
    for (const TWaveParam& area : *areas_) stream.WriteBytes(waveParamBytes(area));
    // The runs already start with the mask's width and height, so the count includes them; without
    // SetMask this writes 0.
    stream.WriteInt(static_cast<int32_t>(maskRuns_.size()));
    for (const int32_t value : maskRuns_) stream.WriteInt(value);
    writeCounted(pictureJpeg_);
    writeString(sound_);
    stream.WriteBytes(weatherParamBytes(weather_));
    const std::vector<uint8_t> reserved(kProjectReservedBytes, 0);
    stream.WriteBytes(reserved);
    // Nothing reaches path before this call, so an exception in any earlier write leaves the old
    // file whole.
    stream.Commit();
}

} // namespace lv
