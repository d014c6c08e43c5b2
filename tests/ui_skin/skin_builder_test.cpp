// Skin windows built from descriptions: properties reach their controls, hostile values are capped,
// wrong classes and properties are refused naming the component, the property and the line, and the
// bundled skins build.

#include "SkinTestSupport.h"
#include "platform/core/Bitmap.h"
#include "platform/picture/Picture.h"
#include "skin/Placeholders.h"
#include "skin/uLVForms.h"
#include "ui/skin/MyMemo.h"
#include "ui/skin/SkinFormBuilder.h"
#include "ui/skin/StandardControls.h"
#include "ui/skin/UjetButton.h"
#include "ui/skin/uLVThumbnail2.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace lv::ui {
namespace {

using test::qtApplication;

// Two upper-case hex digits per byte, high nibble first: 0x1A becomes "1A".
std::string hex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The comma operator appends the high digit, then the low one.
    for (const uint8_t b : bytes) out += kDigits[b >> 4], out += kDigits[b & 15];
    return out;
}

// A bitmap property's block: a byte count, then the BMP file.
std::string bitmapBlock(const Bitmap& bitmap) {
    // The 4-byte count is little-endian, low byte first. A BMP of 0x1234 bytes starts the block
    // with 34 12 00 00.
    const auto bmp = encodeBmp(bitmap);
    std::vector<uint8_t> block(4 + bmp.size());
    for (int i = 0; i < 4; ++i) block[size_t(i)] = uint8_t(bmp.size() >> (8 * i));
    std::copy(bmp.begin(), bmp.end(), block.begin() + 4);
    // The braces make the hex a binary property value in form text.
    std::string text = "{";
    text += hex(block);
    text += "}";
    return text;
}

// Looks up a component by name and casts its widget to T. It returns null when the name is missing
// or the widget is of another type.
template <typename T>
T* component(const TfmLVFormParent& window, const char* name) {
    const SkinComponent* c = window.findComponent(name);
    return c ? qobject_cast<T*>(c->widget) : nullptr;
}

TEST(SkinBuilder, PropertiesReachTheirControls) {
    qtApplication();
    Bitmap up(12, 8);
    up.fill(rgb(255, 255, 255));
    up.at(6, 4) = rgb(10, 20, 30);
    // The text also tests the limits: ClientWidth is far above kSkinMaxSide and must be capped.
    // Font.Color $000000FF keeps red in the low byte, and Font.Height -20 stands for a pixel size
    // of 20.
    const std::string text =
        "object MainWindow: TfmLVConfigWindow\r\n"
        "  Caption = 'Settings'\r\n"
        "  ClientWidth = 2000000000\r\n"
        "  ClientHeight = 300\r\n"
        "  Color = clNavy\r\n"
        "  NoFrame = True\r\n"
        "  ShowButtons = True\r\n"
        "  object lblTitle: TLabel\r\n"
        "    Left = 5\r\n    Top = 6\r\n    Tag = 3\r\n"
        "    Caption = '&Title'\r\n"
        "    Font.Style = [fsBold, fsItalic]\r\n"
        "    Font.Height = -20\r\n"
        "    Font.Color = $000000FF\r\n"
        "  end\r\n"
        "  object pnlBottom: TPanel\r\n"
        "    Height = 40\r\n    Align = alBottom\r\n    Tag = 1\r\n"
        "    object cbSound: TCheckBox\r\n      Checked = True\r\n      Tag = 2\r\n    end\r\n"
        "  end\r\n"
        "  object btnNext: TJetButton\r\n"
        "    Width = 50\r\n    Tag = 1\r\n"
        "    BitmapUp.Data = " +
        bitmapBlock(up) +
        "\r\n"
        "  end\r\n"
        "  object pc: TPageControl\r\n"
        "    ActivePage = tsTwo\r\n    Tag = 1\r\n"
        "    object tsOne: TTabSheet\r\n      Caption = 'One'\r\n    end\r\n"
        "    object tsTwo: TTabSheet\r\n      Caption = 'Two'\r\n"
        "      object mm: TMyMemo\r\n        Text = 'a'#13#10'b'\r\n        Tag = 1\r\n      end\r\n"
        "    end\r\n"
        "    object tsThree: TTabSheet\r\n      TabVisible = False\r\n    end\r\n"
        "  end\r\n"
        "end\r\n";
    // Builds the whole window from the text in one call.
    const auto window = CreateFormFromText(text);
    EXPECT_EQ(window->windowTitle(), "Settings");
    EXPECT_EQ(window->width(), kSkinMaxSide);
    EXPECT_EQ(window->height(), 300);
    EXPECT_TRUE(window->NoFrame);
    EXPECT_TRUE(window->ShowButtons);
    // Sizeable is not set in the text, so it keeps its default of false.
    EXPECT_FALSE(window->Sizeable);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 0, 0x80));

    // The name is given in upper case but still finds lblTitle, so component names match
    // regardless of case.
    auto* title = component<SkinLabel>(*window, "LBLTITLE");
    ASSERT_NE(title, nullptr);
    // The & marks an accelerator and does not appear in the label's text.
    EXPECT_EQ(title->text(), "Title");
    EXPECT_EQ(title->pos(), QPoint(5, 6));
    EXPECT_TRUE(title->font().bold() && title->font().italic());
    EXPECT_EQ(title->font().pixelSize(), 20);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    auto* panel = component<SkinPanel>(*window, "pnlBottom");
    ASSERT_NE(panel, nullptr);
    // alBottom puts the 40-pixel panel at y = 300 - 40 = 260, across the capped width.
    EXPECT_EQ(panel->geometry(), QRect(0, 260, kSkinMaxSide, 40));
    EXPECT_TRUE(component<QCheckBox>(*window, "cbSound")->isChecked());

    auto* next = component<TJetButton>(*window, "btnNext");
    // The bitmap is 12x8, and that size wins over the stored Width of 50.
    EXPECT_EQ(next->size(), QSize(12, 8)); // the picture's size, not the stored width
    // (6,4) is the one coloured pixel and is hit; (0,7) is white and is not.
    EXPECT_TRUE(next->hitTest({6, 4}));
    EXPECT_FALSE(next->hitTest({0, 7}));

    auto* pages = component<QTabWidget>(*window, "pc");
    EXPECT_EQ(pages->count(), 3);
    // ActivePage tsTwo is the second sheet, so the current index is 1.
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(pages->tabText(1), "Two");
    EXPECT_FALSE(pages->isTabVisible(2));
    // #13#10 inside the quoted text becomes a single newline in the memo.
    EXPECT_EQ(component<TMyMemo>(*window, "mm")->toPlainText(), "a\nb");

    // Shown exactly when bit 0 of the Tag is set; tab sheets keep their own state.
    window->applyTagVisibility();
    // Tag 3 has bit 0 set, so the label stays shown. cbSound's Tag 2 does not, so it is hidden.
    // The panel's Tag 1 keeps it shown.
    EXPECT_FALSE(title->isHidden());
    EXPECT_TRUE(component<QCheckBox>(*window, "cbSound")->isHidden());
    EXPECT_FALSE(panel->isHidden());
}

TEST(SkinBuilder, RefusalsNameTheComponentThePropertyAndTheLine) {
    qtApplication();
    struct Case {
        const char* name;
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {"class outside the list", "  object grid: TStringGrid\r\n  end\r\n",
         "line 2: Class TStringGrid not found (component grid)"},
        {"property the class lacks", "  object lbl: TLabel\r\n    Glyph.Data = {00}\r\n  end\r\n",
         "line 3: Error reading lbl.Glyph.Data: Property Glyph.Data does not exist"},
        {"unknown property", "  object e: TEdit\r\n    Colour = clRed\r\n  end\r\n",
         "line 3: Error reading e.Colour: Property Colour does not exist"},
        {"wrong kind of value", "  object e: TEdit\r\n    Width = 'wide'\r\n  end\r\n",
         "line 3: Error reading e.Width: Invalid property value"},
        {"unknown colour name", "  object p: TPanel\r\n    Color = clSunset\r\n  end\r\n",
         "line 3: Error reading p.Color: Invalid property value"},
        {"picture claiming a huge size",
         "  object i: TImage\r\n    Picture.Data = {07544269746D6170" // TBitmap
         "1A000000424D1A000000000000001A0000000C00000030750000307500000100180000}\r\n  end\r\n",
         "line 3: Error reading i.Picture.Data: "},
        {"unknown picture class", "  object i: TImage\r\n    Picture.Data = {0554576D6600}\r\n  end\r\n",
         "line 3: Error reading i.Picture.Data: Unknown picture class TWmf"},
        {"bad PicSeries", "  object j: TJetButton\r\n    PicSeries = 'Up;Pressed'\r\n  end\r\n",
         "line 3: Error reading j.PicSeries: \"PRESSED\" is not a valid PicSeries value"},
        {"tab sheet outside a page control", "  object ts: TTabSheet\r\n  end\r\n",
         "line 2: ts (TTabSheet) must stand in"},
    };
    // A real JPEG whose header then claims 30000 x 30000: refused before anything is decoded.
    auto jpeg = encodeJpeg(Bitmap(8, 8), 90);
    // Finds the 0xFFC0 frame header. Its height and width start 5 bytes after the marker, and the
    // bound i + 8 < size keeps all four bytes in range.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            const uint8_t side[] = {0x75, 0x30, 0x75, 0x30}; // 30000
            std::copy(std::begin(side), std::end(side), jpeg.begin() + i + 5);
        }
    // The class name comes with its length, 10, followed by a 4-byte little-endian byte count.
    // Only the low two bytes of the count are filled; the top two are zero.
    std::vector<uint8_t> block{
        10, 'T', 'J', 'P', 'E', 'G', 'I', 'm', 'a', 'g', 'e', uint8_t(jpeg.size()), uint8_t(jpeg.size() >> 8),
        0,  0};
    block.insert(block.end(), jpeg.begin(), jpeg.end());
    const std::string hugeJpeg = "  object i: TImage\r\n    Picture.Data = {" + hex(block) + "}\r\n  end\r\n";

    std::string many;
    for (size_t i = 0; i <= kSkinMaxComponents; ++i) many += "  object TShape\r\n  end\r\n";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({"too many components", many, "line 10002: the window has more than 5000 components"});
    all.push_back(
        {"JPEG claiming a huge size", hugeJpeg,
         "line 3: Error reading i.Picture.Data: A picture of 30000 x 30000 is larger than a skin may hold"});
    // Every case must throw SkinBuildError. rfind(message, 0) == 0 is a prefix check, so text may
    // follow the expected message, as in the huge-bitmap case.
    for (const auto& c : all) {
        SCOPED_TRACE(c.name);
        try {
            CreateFormFromText("object W: TfmLVConfigWindow\r\n" + c.body + "end\r\n");
            ADD_FAILURE() << "accepted";
        } catch (const SkinBuildError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// Builds every window of each staged skin after preparing it and filling in placeholders. Every
// control that has an action must exist and stay visible once the Tag rules are applied.
TEST(SkinBuilder, BundledSkinsBuildWithTheirControls) {
    qtApplication();
    const std::filesystem::path stage = LV_STAGE_PATH;
    for (const char* name : {"Classic.lui", "Night.lui"}) {
        SCOPED_TRACE(name);
        TLVForms skin;
        skin.LoadFromFile(stage / "GUI" / name);
        // The first value carries an apostrophe and a CRLF. The title label shows the CRLF as a
        // single newline.
        const PlaceholderValues values{"Jo's\r\nSea", "Acme", "http://example.org/"};
        for (const auto& form : skin.Forms) {
            const auto window = CreateFormFromText(ReplacePlaceholders(PrepareFormText(*form), values));
            window->applyTagVisibility();
            for (const auto& [control, action] : form->Actions.Items) {
                const SkinComponent* bound = window->findComponent(control);
                ASSERT_NE(bound, nullptr) << control;
                EXPECT_FALSE(bound->widget->isHidden()) << control;
            }
        }
        const auto main =
            CreateFormFromText(ReplacePlaceholders(PrepareFormText(skin.FindForm("MainWindow")), values));
        EXPECT_EQ(component<SkinLabel>(*main, "lblTitle")->text(), "Jo's\nSea");
        EXPECT_NE(component<TLVThumbnail2>(*main, "tnPictures"), nullptr);
        EXPECT_TRUE(component<TLVThumbnail2>(*main, "tnPictures")->ShowCheckBox());
        // The main window is 600x420 in both skins.
        EXPECT_EQ(main->size(), QSize(600, 420));
    }
}

} // namespace
} // namespace lv::ui
