/*
 * Fills a TProject in three ways: from a picture file, or from a .lvp file read by TFileLoader,
 * whose mask, picture, thumbnail, areas and weather are handed into the project's own objects,
 * either whole or as header only. SaveToFile goes the other way, handing the same parts and texts
 * to TFileSaver. Each .lvp load first calls recreateObjects and sets Loaded only after every step
 * has returned.
 */
#include "formats/uLVProject.h"

#include "formats/FileLoader.h"
#include "formats/FileSaver.h"
#include "platform/core/Errors.h"
#include "platform/picture/Picture.h"

namespace lv {

TProject::TProject() {
    recreateObjects();
}

void TProject::LoadPicture(const std::filesystem::path& path, bool newMask) {
    Saved = false;
    Picture = loadPicture(path);
    // Without newMask the old Mask keeps its size, and SaveToFile throws while it differs from the
    // picture's.
    if (newMask) Mask.setSize(Picture.width(), Picture.height());
    Loaded = true;
}

void TProject::LoadFromFile(const std::filesystem::path& path) {
    recreateObjects();
    TFileLoader loader;
    loader.LoadFromFile(path);
    Saved = true;
    loader.GiveMask(Mask);
    loader.GivePicture(Picture);
    loader.GiveThumbnail(Thumbnail);
    loader.GiveAreas(Areas);
    loader.GiveWeather(Weather);
    FileName = path.string();
    Title = loader.Title();
    Description = loader.Description();
    Sound = loader.Sound();
    Loaded = true;
    // LoadedSpeeds keeps each area's speed as read from the file, after GiveAreas has filled
    // Areas.
    for (int i = 0; i < kAreaCount; ++i)
        LoadedSpeeds[static_cast<size_t>(i)] = Areas[static_cast<size_t>(i)].Speed;
}

void TProject::LoadHeader(const std::filesystem::path& path) {
    recreateObjects();
    TFileLoader loader;
    loader.LoadHeader(path);
    Saved = true;
    loader.GiveThumbnail(Thumbnail);
    FileName = path.string();
    Title = loader.Title();
    Description = loader.Description();
    Loaded = true;
}

void TProject::SaveToFile(const std::filesystem::path& path) const {
    // Both checks come before any TFileSaver work, so a bad project writes nothing.
    if (Picture.empty()) throw Error("The project has no picture");
    if (Mask.width() != Picture.width() || Mask.height() != Picture.height())
        throw Error("The project's mask does not match its picture");
    TFileSaver saver;
    saver.SetMask(Mask);
    saver.SetPicture(Picture);
    saver.SetAreas(Areas);
    saver.SetWeather(Weather);
    saver.SetStrings(Title, Description, Sound);
    saver.SaveToFile(path);
}

} // namespace lv
