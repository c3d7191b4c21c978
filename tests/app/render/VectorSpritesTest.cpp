// Every picture drawn into a draw list as the window draws it: something shows, nothing strays
// out of its box, the tint reaches every colour, and none costs more than a small budget.

#include "app/render/VectorSprites.h"

#include "HeadlessImGui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>

namespace omnibus::testing {
namespace {

/// Fits the round caps and the smoothed rim ImGui adds outside every filled shape.
constexpr float kFringe = 1.0f;  // Pixels.

struct Drawn {
  int vertices = 0;
  ImVec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  int maxAlpha = 0;
  bool coloured = false;  ///< Some vertex has red, green or blue.
};

class VectorSpritesTest : public ::testing::Test {
 protected:
  Drawn Draw(VectorSprite sprite, ImVec2 min, ImVec2 max, ImU32 colour) {
    ImDrawList list(ImGui::GetDrawListSharedData());
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(ImGui::GetIO().Fonts->TexID);
    list.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                 ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    DrawVectorSprite(list, sprite, min, max, colour);
    Drawn drawn;
    drawn.vertices = list.VtxBuffer.Size;
    for (const ImDrawVert& v : list.VtxBuffer) {
      drawn.min = {std::min(drawn.min.x, v.pos.x), std::min(drawn.min.y, v.pos.y)};
      drawn.max = {std::max(drawn.max.x, v.pos.x), std::max(drawn.max.y, v.pos.y)};
      drawn.maxAlpha = std::max(drawn.maxAlpha, static_cast<int>((v.col >> IM_COL32_A_SHIFT) & 0xFF));
      if ((v.col & 0x00FFFFFF) != 0) drawn.coloured = true;
    }
    return drawn;
  }

  HeadlessImGui imgui_{{1920, 1080}};
};

std::string Name(VectorSprite sprite) { return VectorSpriteName(sprite); }

// Square pictures sit in the middle square of a box of any shape; cards and bubbles fill it.
TEST_F(VectorSpritesTest, EveryPictureDrawsInsideItsBox) {
  struct Box {
    ImVec2 min, max;
  };
  const Box boxes[] = {
      {{10, 10}, {106, 106}},  // the smallest touch target at the reference size
      {{50, 40}, {350, 340}},  // a picture on a panel
      {{20, 30}, {420, 150}},  // wide: a bubble, a row
      {{30, 20}, {110, 260}},  // tall: a day cell
  };
  std::set<std::string> names;
  for (int i = 1; i < kVectorSpriteCount; ++i) {
    const auto sprite = static_cast<VectorSprite>(i);
    EXPECT_TRUE(names.insert(Name(sprite)).second) << "two pictures are named " << Name(sprite);
    for (const Box& box : boxes) {
      const Drawn drawn = Draw(sprite, box.min, box.max, IM_COL32_WHITE);
      ASSERT_GT(drawn.vertices, 0) << Name(sprite);
      ImVec2 min = box.min, max = box.max;
      if (!VectorSpriteFillsBox(sprite)) {
        const float side = std::min(max.x - min.x, max.y - min.y);
        const ImVec2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
        min = {centre.x - side / 2, centre.y - side / 2};
        max = {centre.x + side / 2, centre.y + side / 2};
      }
      const std::string where = Name(sprite) + " in a box " + std::to_string(box.max.x - box.min.x) + " x " +
                                std::to_string(box.max.y - box.min.y);
      EXPECT_GE(drawn.min.x, min.x - kFringe) << where;
      EXPECT_GE(drawn.min.y, min.y - kFringe) << where;
      EXPECT_LE(drawn.max.x, max.x + kFringe) << where;
      EXPECT_LE(drawn.max.y, max.y + kFringe) << where;
      if (VectorSpriteFillsBox(sprite)) {  // and reaches every edge
        EXPECT_LE(drawn.min.x, min.x + kFringe) << where;
        EXPECT_LE(drawn.min.y, min.y + kFringe) << where;
        EXPECT_GE(drawn.max.x, max.x - kFringe) << where;
        EXPECT_GE(drawn.max.y, max.y - kFringe) << where;
      }
    }
  }
}

// A greyed or fading button tints its picture: no colour of the picture's own gets past it.
TEST_F(VectorSpritesTest, TheTintReachesEveryColour) {
  const ImVec2 min{10, 10}, max{160, 160};
  for (int i = 0; i < kVectorSpriteCount; ++i) {
    const auto sprite = static_cast<VectorSprite>(i);
    const Drawn black = Draw(sprite, min, max, IM_COL32(0, 0, 0, 128));
    EXPECT_FALSE(black.coloured) << Name(sprite) << " keeps a colour of its own under a black tint";
    EXPECT_LE(black.maxAlpha, 128) << Name(sprite) << " is more opaque than its tint";
    EXPECT_EQ(Draw(sprite, min, max, IM_COL32(255, 255, 255, 0)).vertices, 0) << Name(sprite);
  }
}

// Every vertex costs the software rasteriser, and a panel shows dozens of pictures at once.
TEST_F(VectorSpritesTest, EveryPictureStaysWithinItsVertexBudget) {
  constexpr int kBudget = 450;  // vertices, at the smallest touch target
  int most = 0;
  VectorSprite costliest = VectorSprite::None;
  for (int i = 0; i < kVectorSpriteCount; ++i) {
    const auto sprite = static_cast<VectorSprite>(i);
    const int vertices = Draw(sprite, {0, 0}, {96, 96}, IM_COL32_WHITE).vertices;
    EXPECT_LE(vertices, kBudget) << Name(sprite);
    if (vertices > most) most = vertices, costliest = sprite;
  }
  std::cout << "costliest picture at 96 px: " << Name(costliest) << ", " << most << " vertices\n";
}

}  // namespace
}  // namespace omnibus::testing
