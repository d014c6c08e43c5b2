/*
 * Builds a screensaver by copying the saver template into the work folder, setting its icon, then
 * gathering the project's pictures, water-project sounds, music and preview file into a media
 * package and appending the packed project, name list, media package and GUI file to the template
 * copy at the target. Missing media never stop the build: each becomes a warning line, written to
 * a warnings file that BuildFromProject counts for its closing message. Cleanup objects remove the
 * work-folder files on every exit, exceptions included. A Gauge reports progress against a maximum
 * of the file-list size plus kFixedSteps.
 */
#include "creator/uBuildSaver.h"

#include "creator/BuildChecks.h"
#include "formats/IconSlot.h"
#include "formats/SaverPayload.h"
#include "formats/uConfig.h"
#include "formats/uCreatorProject.h"
#include "formats/uLVProject.h"
#include "formats/uProjectExtractor.h"
#include "platform/core/Errors.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {
namespace fs = std::filesystem;
namespace {

// Added to the file-list size to give the gauge's maximum.
constexpr int kFixedSteps = 13;

// Keeps a reference to the caller's callback, so the BuildProgress must outlive the Gauge; start
// resets the position to 0 and every call reports at once.
class Gauge {
  public:
    explicit Gauge(const BuildProgress& progress) : progress_(progress) {}
    void start(int maximum) {
        maximum_ = maximum;
        position_ = 0;
        report();
    }
    void step() {
        ++position_;
        report();
    }

  private:
    void report() const {
        // An empty callback makes progress reporting a no-op.
        if (progress_) progress_(maximum_, position_);
    }
    const BuildProgress& progress_;
    int maximum_ = 0;
    int position_ = 0;
};

// Removes the listed files whatever ends the build.
class Cleanup {
  public:
    void add(fs::path path) { paths_.push_back(std::move(path)); }
    // Uses the error_code overload so the destructor never throws; files that were never created
    // are passed over.
    ~Cleanup() {
        std::error_code ignored;
        for (const fs::path& path : paths_) fs::remove(path, ignored);
    }

  private:
    std::vector<fs::path> paths_;
};

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The extension of a stored path with its dot and letter case; empty when the file name has none.
std::string extensionOf(std::string_view path) {
    const std::string_view name = storedFileName(path);
    const size_t dot = name.rfind('.');
    // The last dot wins: "Photo.tar.JPG" gives ".JPG", and a name without a dot gives "".
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

fs::path defaultSound(const fs::path& folder) {
    return findCaseInsensitive(findCaseInsensitive(folder, "sounds"), "default.wav");
}

// The sound file of a water project, looked up where the studio and the creator keep sounds.
fs::path resolveSound(const std::string& sound, const BuildFolders& folders) {
    // An empty name means the studio's default sound, a bare name is looked up in the studio's
    // sounds folder, and a name with a folder is taken as it stands. Each failure then falls back
    // to the creator folder by file name, then the studio's default, then the creator's default;
    // the result may still be missing, which the caller checks.
    fs::path path = sound;
    if (sound.empty())
        path = defaultSound(folders.studioFolder);
    else if (!storedPathHasFolder(sound))
        path = findCaseInsensitive(findCaseInsensitive(folders.studioFolder, "sounds"), sound);
    if (!fileExists(path)) path = folders.creatorFolder / std::string(storedFileName(sound));
    if (!fileExists(path)) path = defaultSound(folders.studioFolder);
    if (!fileExists(path)) path = defaultSound(folders.creatorFolder);
    return path;
}

// Replaces each "%s" in turn with the next value and skips its "s"; once the values run out, any
// further "%s" stays as text. Example: "'%s' by '%s'" with {"a", "b"} gives "'a' by 'b'".
std::string format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    auto value = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.substr(i, 2) == "%s" && value != values.end()) {
            text += *value++;
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

// A file the build makes is made new: whatever held the name goes first (a link is removed, never
// followed) and the file is created exclusively, so nothing planted there is ever written through.
FileDescriptor createExclusive(const fs::path& path, mode_t mode = 0600) {
    std::error_code ignored;
    fs::remove(path, ignored);
    FileDescriptor fd(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    if (!fd.valid())
        throw IoError(path.string(), "Cannot create file (" + std::string(std::strerror(errno)) + ")");
    return fd;
}

void writeAll(const FileDescriptor& fd, std::string_view bytes, const fs::path& path) {
    // write may take fewer bytes than asked, so the loop continues from where it stopped; EINTR is
    // retried, while a zero return is treated as a failure so the loop cannot spin.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw IoError(path.string(), "Cannot write file (" + std::string(std::strerror(errno)) + ")");
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

void writeLines(const fs::path& path, const std::vector<std::string>& lines) {
    const FileDescriptor fd = createExclusive(path, 0666); // less the umask, as any new file
    std::string text;
    // Every line, the last included, ends in CRLF.
    for (const std::string& line : lines) text += line + "\r\n";
    writeAll(fd, text, path);
}

// The template copy: the template's bytes and permissions in a file made new in the work folder.
void copyTemplate(const fs::path& templatePath, const fs::path& copy) {
    const FileDescriptor from(templatePath, O_RDONLY);
    // The template's mode is read here so the copy can take its permission bits after all its
    // bytes are written.
    struct stat info {};
    if (!from.valid() || ::fstat(from.get(), &info) != 0)
        throw IoError(templatePath.string(),
                      "Cannot copy the template (" + std::string(std::strerror(errno)) + ")");
    // The copy starts as 0600 and keeps those bits until the fchmod after the loop.
    const FileDescriptor to = createExclusive(copy, 0600);
    std::vector<char> buffer(size_t{1} << 20);
    for (;;) {
        const ssize_t n = ::read(from.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw IoError(templatePath.string(),
                          "Cannot copy the template (" + std::string(std::strerror(errno)) + ")");
        if (n == 0) break;
        writeAll(to, std::string_view(buffer.data(), static_cast<size_t>(n)), copy);
    }
    ::fchmod(to.get(), info.st_mode & 0777); // the built screensaver takes these from the copy
}

// A path that would break the line structure of the name list is treated as missing.
bool fitsOnOneLine(std::string_view path) {
    // The name list is CRLF-separated text, so a CR or LF inside a path would split one entry into
    // two.
    return path.find_first_of("\r\n") == std::string_view::npos;
}

// pictures and pictureFlags are parallel, sharing one index; sounds holds no two paths equal
// ignoring case.
struct MediaSets {
    std::vector<std::string> pictures, pictureFlags, sounds, music, extra;
    std::vector<std::string> warnings;
};

void addWaterProjectSound(const std::string& projectPath, const BuildFolders& folders, MediaSets& sets) {
    TProject water;
    water.LoadFromFile(projectPath);
    // A project without a sound adds nothing and gives no warning.
    if (water.Sound == TProject::kNoSound) return;
    const fs::path sound = resolveSound(water.Sound, folders);
    const std::string soundPath = sound.string();
    // A missing sound is reported with the project that uses it and is left out of the package.
    if (!fileExists(sound) || !fitsOnOneLine(soundPath)) {
        sets.warnings.push_back(
            format("Sound : File '%s' that is used by '%s' not found.", {soundPath, projectPath}));
        return;
    }
    for (const std::string& known : sets.sounds)
        if (sameIgnoringCase(known, soundPath)) return;
    sets.sounds.push_back(soundPath);
}

void collectPictures(const TLVCProject& project, const BuildFolders& folders, MediaSets& sets, Gauge& gauge) {
    const TLVCFileList& list = project.FileList;
    // Missing files are skipped with a warning, but the gauge steps for every entry, found or not,
    // so it always advances by the list size.
    for (size_t i = 0; i < list.Files.size(); ++i) {
        const std::string& path = list.Files[i];
        if (!fileExists(path)) {
            sets.warnings.push_back(format("Images : File '%s' not found.", {path}));
        } else {
            if (sameIgnoringCase(extensionOf(path), ".lvp")) addWaterProjectSound(path, folders, sets);
            sets.pictures.push_back(path);
            // An entry with no flag of its own gets kFlagFalse, keeping pictureFlags the same
            // length as pictures.
            sets.pictureFlags.push_back(i < list.Flags.size() ? list.Flags[i] : std::string(kFlagFalse));
        }
        gauge.step();
    }
}

void collectMusic(const TLVCProject& project, MediaSets& sets) {
    for (const std::string& file : splitMusicFiles(project.Setting.MusicFile)) {
        if (fileExists(file) && fitsOnOneLine(file))
            sets.music.push_back(file);
        else
            sets.warnings.push_back(format("Music : File '%s' not found.", {file}));
    }
}

// Clears a missing preview in the project itself, so the saved packed project never names a file
// the package lacks; this is why the project is not const.
void collectPreview(TLVCProject& project, MediaSets& sets) {
    std::string& preview = project.Setting.PreviewFile;
    if (preview.empty()) return;
    if (fileExists(preview) && fitsOnOneLine(preview)) {
        sets.extra.push_back(preview);
    } else {
        sets.warnings.push_back(format("Settings-Preview : File '%s' not found.", {preview}));
        preview.clear();
    }
}

// The packed project refers to the media by packed names; returns the name list, in media order.
std::vector<std::string> packNames(TLVCProject& packed, const MediaSets& sets) {
    // The names must follow the media order mainBuild packs: pictures, sounds, music, then extra.
    // Pictures become LVImage<n> and music LVMusic<n>, each keeping its extension; sounds and the
    // preview keep their full paths.
    std::vector<std::string> names;
    packed.FileList.Clear();
    for (size_t n = 0; n < sets.pictures.size(); ++n) {
        std::string name = "LVImage" + std::to_string(n) + extensionOf(sets.pictures[n]);
        packed.FileList.Add(name, sets.pictureFlags[n]);
        names.push_back(std::move(name));
    }
    names.insert(names.end(), sets.sounds.begin(), sets.sounds.end());
    packed.Setting.MusicFile.clear();
    for (size_t n = 0; n < sets.music.size(); ++n) {
        std::string name = "LVMusic" + std::to_string(n) + extensionOf(sets.music[n]);
        // Music files "a.mp3" and "b.ogg" become "LVMusic0.mp3;LVMusic1.ogg;", with a trailing
        // semicolon.
        packed.Setting.MusicFile += name + ";";
        names.push_back(std::move(name));
    }
    names.insert(names.end(), sets.extra.begin(), sets.extra.end());
    return names;
}

std::vector<std::string> mainBuild(const fs::path& templateCopy, const fs::path& target, TLVCProject& project,
                                   const BuildFolders& folders, Gauge& gauge) {
    std::error_code ignored;
    const fs::path warnings = warningsFile(folders.creatorFolder);
    // The old warnings file goes first, so the count read afterwards belongs to this build alone.
    fs::remove(warnings, ignored);
    gauge.start(static_cast<int>(project.FileList.Files.size()) + kFixedSteps);

    const fs::path packedProject = folders.workFolder / kPackedProjectName;
    const fs::path mediaPackage = folders.workFolder / kMediaPackageName;
    const fs::path nameList = folders.workFolder / kNameListName;
    Cleanup cleanup;
    // Leftovers from an earlier build are removed, and each name is registered for removal however
    // this build ends.
    for (const fs::path& file : {packedProject, mediaPackage, nameList}) {
        fs::remove(file, ignored);
        cleanup.add(file);
    }
    MediaSets sets;
    gauge.step();

    collectPictures(project, folders, sets, gauge);
    gauge.step();
    collectMusic(project, sets);
    gauge.step();
    collectPreview(project, sets);
    gauge.step();
    // Saved after collectPreview so a cleared preview is already in the file; it is then reloaded
    // as packed and rewritten with packed names.
    project.SaveToFile(packedProject);
    gauge.step();

    std::vector<fs::path> media;
    for (const auto* set : {&sets.pictures, &sets.sounds, &sets.music, &sets.extra})
        media.insert(media.end(), set->begin(), set->end());
    gauge.step();
    AppendPackageFresh({}, mediaPackage, media);
    gauge.step();

    TLVCProject packed;
    packed.LoadFromFile(packedProject);
    gauge.step();
    const std::vector<std::string> names = packNames(packed, sets);
    gauge.step();
    gauge.step();
    writeLines(nameList, names);
    gauge.step();
    packed.SaveToFile(packedProject);
    gauge.step();

    // The GUI file is packed under its own path; the order here is the order of entries in the
    // target.
    const std::vector<fs::path> entries{packedProject, nameList, mediaPackage, packed.UISetting.UIFile};
    AppendPackageFresh(templateCopy, target, entries);
    // The warnings file is written only when there are warnings; countFileLines then reads 0 for
    // its absence.
    if (!sets.warnings.empty()) writeLines(warnings, sets.warnings);
    return sets.warnings;
}

} // namespace

BuildFolders buildFoldersFor(const fs::path& creatorFolder, const fs::path& programPath,
                             const fs::path& studioFolder) {
    // Without a program file the work folder is named after the creator.
    const fs::path program = programPath.empty() ? fs::path("LVCreator") : programPath;
    return {creatorFolder, GetSaverTempDir(program.string()), studioFolder};
}

fs::path buildIconFor(std::string_view chosen, const fs::path& creatorFolder) {
    if (!chosen.empty()) return fs::path(chosen);
    return findCaseInsensitive(findCaseInsensitive(creatorFolder, "images"), "Default.ico");
}

std::vector<std::string> BuildSaver(TLVCProject& project, const fs::path& target, const fs::path& iconFile,
                                    const BuildFolders& folders, const BuildProgress& progress) {
    const fs::path templatePath = folders.creatorFolder / kSaverTemplateName;
    // Fails before anything is created in the work folder.
    if (!fileExists(templatePath)) throw Error("File " + std::string(kSaverTemplateName) + " not found.");
    const fs::path templateCopy = folders.workFolder / kTemplateCopyName;
    // The copy is removed after mainBuild has appended it to the target, whether or not the build
    // succeeded.
    Cleanup cleanup;
    cleanup.add(templateCopy);
    copyTemplate(templatePath, templateCopy);
    SetProgramIcon(templateCopy, iconFile); // a failure keeps the template's icon, as intended
    Gauge gauge(progress);
    return mainBuild(templateCopy, target, project, folders, gauge);
}

fs::path warningsFile(const fs::path& creatorFolder) {
    // An installed creator's folder belongs to root: the user's own settings folder takes the file.
    const bool writable = ::access(creatorFolder.c_str(), W_OK) == 0;
    return (writable ? creatorFolder : windowsDirectory()) / kWarningsName;
}

int countFileLines(const fs::path& path) {
    try {
        const std::vector<uint8_t> bytes = readFile(path);
        return static_cast<int>(
            textLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).size());
    } catch (const std::exception&) {
        // A missing or unreadable file counts as zero lines.
        return 0;
    }
}

BuildResult BuildFromProject(const TLVCProject& project, const fs::path& directory, std::string_view fileName,
                             const fs::path& iconFile, const BuildFolders& folders,
                             const BuildProgress& progress) {
    // The project goes through a saved copy, so BuildSaver's changes, such as a cleared preview,
    // never reach the caller's const project.
    const fs::path projectCopyFile = folders.workFolder / kProjectCopyName;
    Cleanup cleanup;
    cleanup.add(projectCopyFile);
    std::error_code ignored;
    fs::remove(projectCopyFile, ignored); // the save then makes the name anew
    project.SaveToFile(projectCopyFile);
    TLVCProject copy;
    copy.LoadFromFile(projectCopyFile);

    BuildResult result;
    // Any exception becomes the failure message, whose second line is the exception text.
    try {
        BuildSaver(copy, directory / std::string(fileName), iconFile, folders, progress);
        result.succeeded = true;
    } catch (const std::exception& e) {
        result.message = "Build " + std::string(fileName) + " failed.\n" + e.what();
    }
    // Warnings are counted even after a failure, from whatever warnings file is there.
    result.warnings = countFileLines(warningsFile(folders.creatorFolder));
    if (result.succeeded)
        result.message = "File " + std::string(fileName) + " succesfully created with " +
                         std::to_string(result.warnings) + " warnings.";
    return result;
}

} // namespace lv
