// The studio's video export dialog: its request from the controls, and a short clip written through it.

#include "studio/editor/FExportVideo.h"
#include "studio_editor/EditorFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace lv::test {
namespace {

TEST(ExportVideoDialog, BuildsItsRequestAndWritesAClip) {
    ensureEditorApplication();
    TProject project;
    makeProject(project, 16, 12, 0x3366AA);
    for (int32_t y = 6; y < 12; ++y)
        for (int32_t x = 0; x < 16; ++x) project.Mask.at(x, y) = AreaColors[0];
    ScriptedDialogs dialogs;
    TfmExportVideo dialog(project, dialogs, nullptr);
    EXPECT_EQ(dialog.txtWidth->value(), 16);
    EXPECT_FALSE(dialog.Request().Fit); // the project's own size
    dialog.cbFormat->setCurrentIndex(2);
    dialog.txtSeconds->setValue(0.5);
    dialog.txtWidth->setValue(8);
    dialog.txtHeight->setValue(6);
    const VideoRequest request = dialog.Request();
    EXPECT_EQ(request.Format, VideoFormat::Gif);
    ASSERT_TRUE(request.Fit);
    EXPECT_EQ(request.Fit->Width, 8);
    EXPECT_DOUBLE_EQ(request.CrossfadeSeconds, 0.5);

    TempDir dir;
    EXPECT_TRUE(dialog.Export(dir / "clip.gif"));
    EXPECT_GT(std::filesystem::file_size(dir / "clip.gif"), 0u);
    EXPECT_EQ(project.Picture.width(), 16); // the dialog's project is not fitted
    EXPECT_FALSE(dialog.Export(dir / "missing" / "clip.gif"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Error);
}

} // namespace
} // namespace lv::test
