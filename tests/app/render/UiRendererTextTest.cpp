// Labels drawn by the window where the platform's text layout puts them, measured with the same
// glyph advances as the font atlas the window draws with.

#include "../../platform/ui/UiFixture.h"
#include "app/render/AtlasFrame.h"
#include "app/render/UiRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>

namespace omnibus::test {
namespace {

TEST(UiRendererText, TheTextMeasureAgreesWithTheAtlasForEveryFace) {
  AtlasFrame frame;
  const char* const strings[] = {
      "Upgrade", "Bus Ticket Value", "1.5K/min", "WAVE wave AVA", "升级车站", "每分钟收入100金币",
      "Hello, 世界!", "tab\there", "\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80",  // outside the glyph set
      " ",
      // Broken UTF-8: each broken sequence is one stand-in, as long as the atlas reads it.
      "ab\xC3\x28", "\xC0\x80x", "x\xE2\x82", "\xED\xA0\x80", "\xFF\xFEz", "\x80\x80", "\xF4\x90\x80\x80",
  };
  UiScene scene;
  Text& text = scene.Widget("Label", scene.canvasObject, {540, 960}, {100, 100}).AddComponent<Text>();
  text.richText = false;
  text.bestFit = false;
  for (const FontFace face : {FontFace::Latin, FontFace::Chinese}) {
    for (const bool bold : {false, true}) {
      for (const float size : {64.0f, 40.0f, 23.5f}) {
        for (const char* s : strings) {
          text.text = s;
          text.font = face;
          text.bold = bold;
          text.fontSize = size;
          const float measured = LayOutText(text, {FLT_MAX, FLT_MAX}).width;
          const float drawn = frame.fonts.Face(face, bold)->CalcTextSizeA(size, FLT_MAX, 0, s).x;
          EXPECT_NEAR(measured, drawn, drawn * 1e-5f) << '"' << s << "\" face " << static_cast<int>(face)
                                                       << (bold ? " bold" : "") << " at " << size;
        }
      }
    }
  }
}

/// A label centred on the canvas (1080 x 1920 on a 540 x 960 screen: half a pixel per unit).
struct DrawnLabel {
  AtlasFrame frame;
  UiScene scene;
  GameObject& holder = scene.Widget("Holder", scene.canvasObject, {540, 960}, {600, 300});
  GameObject& object = scene.Widget("Label", holder, {300, 150}, {600, 300});
  Text& text = object.AddComponent<Text>();
  UiRenderer renderer{frame.fonts};

  void Draw() { renderer.Draw(scene.world, *frame.list, 540, 960); }
};

TEST(UiRendererText, AWrappedLinkIsDrawnOnTheLinesTheLayoutBrokeItInto) {
  DrawnLabel label;
  label.text.text = "Read the <link=\"terms\">terms of service and the privacy policy</link> first.";
  label.text.fontSize = 48;
  label.text.wordWrap = true;
  const TextLayout& layout = LayOutText(label.text);
  ASSERT_GE(layout.lines.size(), 2u) << layout.WrappedText();
  const int before = label.frame.list->VtxBuffer.Size;
  label.Draw();
  ASSERT_GT(label.frame.list->VtxBuffer.Size, before);

  // One box for each line the link runs over, where the layout placed its pieces.
  std::size_t linked = 0;
  for (const TextPiece& piece : layout.pieces) linked += layout.runs[piece.run].link.empty() ? 0 : 1;
  ASSERT_GE(linked, 2u);
  ASSERT_EQ(label.text.linkBoxes.size(), linked);
  const UiRect rect = label.object.GetComponent<RectTransform>()->canvasRect();
  std::size_t box = 0;
  for (const TextPiece& piece : layout.pieces) {
    if (layout.runs[piece.run].link.empty()) continue;
    const UiRect& drawn = label.text.linkBoxes[box++].rect;
    EXPECT_NEAR(drawn.x, rect.x + piece.x, 1e-2f);
    EXPECT_NEAR(drawn.y + drawn.height, rect.y + rect.height - piece.top, 1e-2f);
    EXPECT_NEAR(drawn.width, piece.width, 1e-2f);
    EXPECT_GE(drawn.x, rect.x - 1e-2f);
    EXPECT_LE(drawn.x + drawn.width, rect.x + rect.width + 1e-2f);
    EXPECT_EQ(label.text.LinkAt(drawn.Center()), "terms");
  }
  // Drawn again unchanged, the same boxes.
  const std::vector<LinkBox> first = label.text.linkBoxes;
  label.Draw();
  ASSERT_EQ(label.text.linkBoxes.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(label.text.linkBoxes[i].rect.x, first[i].rect.x);
}

TEST(UiRendererText, ALabelShrunkWithItsParentIsDrawnShrunkByTheSameShare) {
  // A label with a quarter of room to spare: its parent squashed to half (as a button is on a
  // click) must draw it at half its size, not shrink it again to fit a box it already fits.
  DrawnLabel label;
  label.text.text = "<link=\"terms\">Terms of Service</link>";
  label.text.fontSize = 60;
  const float width = LayOutText(label.text, {FLT_MAX, FLT_MAX}).width;
  label.holder.GetComponent<RectTransform>()->sizeDelta = {width * 1.25f, 300};
  label.object.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {width * 1.25f, 300});
  label.Draw();
  ASSERT_EQ(label.text.linkBoxes.size(), 1u);
  const UiRect whole = label.text.linkBoxes[0].rect;
  EXPECT_NEAR(whole.height, 60, 1e-2f);

  label.holder.transform().localScale = {0.5f, 0.5f, 1};
  label.Draw();
  ASSERT_EQ(label.text.linkBoxes.size(), 1u);
  EXPECT_NEAR(label.text.linkBoxes[0].rect.height, whole.height * 0.5f, 1e-2f);
  EXPECT_NEAR(label.text.linkBoxes[0].rect.width, whole.width * 0.5f, 1e-2f);
}

}  // namespace
}  // namespace omnibus::test
