// The widgets painted into an ImGui draw list without a window: what groups, switches and masks
// do to the vertices and clip rectangles.

#include "app/render/UiRenderer.h"

#include "app/window/Fonts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>

namespace omnibus::test {
namespace {

// One ImGui frame on the fixture's 540 x 960 screen, with the default font for the labels.
class Painted {
 public:
  // All painting happens inside this constructor, so the scene must be complete before a Painted
  // is made; later changes to the world don't reach the list.
  explicit Painted(World& world) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from reading or writing its settings file during a test.
    io.IniFilename = nullptr;
    io.DisplaySize = {540, 960};
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Asked for its side effect: this builds the atlas, which NewFrame needs when no backend does
    // it. The pixels themselves go unused.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
    list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    list_->_ResetForNewFrame();
    // A fresh list has no clip rectangle or texture of its own, so both are pushed before anything
    // is drawn. This full-screen rectangle is also the one that widgets outside every mask end up
    // with.
    list_->PushClipRectFullScreen();
    list_->PushTextureID(io.Fonts->TexID);
    GameFonts fonts;
    UiRenderer(fonts).Draw(world, *list_, 540, 960);
  }
  ~Painted() {
    // The list points at shared data owned by the context, so it has to go before the context
    // does.
    list_.reset();
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  const ImDrawList& list() const { return *list_; }
  /// The largest of one channel (0 red ... 3 alpha) over every vertex, 0 to 255.
  int Highest(int channel) const {
    int highest = 0;
    // Red is the lowest byte of ImGui's default packed colour and alpha the highest, so channel 3
    // shifts by 24. An empty list gives 0, which is why the cases that draw nothing expect 0 for
    // both channels.
    for (const ImDrawVert& v : list_->VtxBuffer) highest = std::max(highest, static_cast<int>((v.col >> (8 * channel)) & 0xff));
    return highest;
  }

 private:
  std::unique_ptr<ImDrawList> list_;
};

TEST(UiRenderer, GroupsSwitchesAndButtonsColourWhatIsDrawn) {
  struct Case {
    const char* what;
    std::function<void(UiScene&, GameObject& inside)> build;
    int vertices;  // -1: some
    int red;
    int alpha;
  };
  const auto image = [](UiScene& s, GameObject& in) -> Image& { return s.ImageWidget("Image", in, {100, 100}, {200, 200}); };
  const std::vector<Case> cases = {
      {"an image", [&](UiScene& s, GameObject& in) { image(s, in); }, -1, 255, 255},
      {"groups multiply", [&](UiScene& s, GameObject& in) {
         // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2, and 0.2 * 255 =
         // 51.
         in.AddComponent<CanvasGroup>().alpha = 0.5f;
         GameObject& inner = s.Widget("Inner", in, {0, 0}, {1000, 1000});
         inner.AddComponent<CanvasGroup>().alpha = 0.5f;
         image(s, inner).color.a = 0.8f;
       }, -1, 255, 51},
      {"a label in a group", [&](UiScene& s, GameObject& in) {
         // 0.25 * 255 = 63.75, expected rounded to 64 and not cut to 63.
         in.AddComponent<CanvasGroup>().alpha = 0.25f;
         Text& text = s.Widget("Label", in, {100, 100}, {400, 100}).AddComponent<Text>();
         text.text = "Hello";
       }, -1, 255, 64},
      {"an image switched off", [&](UiScene& s, GameObject& in) { image(s, in).enabled = false; }, 0, 0, 0},
      {"a label switched off", [&](UiScene& s, GameObject& in) {
         Text& text = s.Widget("Label", in, {100, 100}, {400, 100}).AddComponent<Text>();
         text.text = "Hello";
         text.enabled = false;
       }, 0, 0, 0},
      {"a group faded out", [&](UiScene& s, GameObject& in) {
         in.AddComponent<CanvasGroup>().alpha = 0;
         image(s, in);
       }, 0, 0, 0},
      {"a greyed button", [&](UiScene& s, GameObject& in) {
         // Greying scales the colour as well as the opacity of the white image: 153 is 0.6 of 255,
         // and 179 is 0.7 of it, rounded.
         image(s, in).gameObject().AddComponent<Button>().interactable = false;
       }, -1, 153, 179},
      {"a button switched off is not greyed", [&](UiScene& s, GameObject& in) {
         Button& button = image(s, in).gameObject().AddComponent<Button>();
         button.interactable = false;
         button.enabled = false;
       }, -1, 255, 255},
  };
  for (const Case& c : cases) {
    UiScene s;
    c.build(s, s.Widget("Holder", s.canvasObject, {540, 960}, {1080, 1920}));
    Painted painted(s.world);
    if (c.vertices >= 0) {
      EXPECT_EQ(painted.list().VtxBuffer.Size, c.vertices) << c.what;
    } else {
      EXPECT_GT(painted.list().VtxBuffer.Size, 0) << c.what;
    }
    EXPECT_EQ(painted.Highest(0), c.red) << c.what;
    EXPECT_EQ(painted.Highest(3), c.alpha) << c.what;
  }
}

TEST(UiRenderer, MasksClipTheirWidgetsAndSkipThoseTheyHideWhole) {
  UiScene s;
  // The viewport: canvas x 240..840, y 560..1360; pixels x 120..420, y 280..680 from the top.
  GameObject& viewport = s.Widget("Viewport", s.canvasObject, {540, 960}, {600, 800});
  viewport.AddComponent<RectMask>();
  // Centred on the viewport's lower edge, canvas y 460..660, so only its upper half lies inside
  // the mask and it must still be drawn.
  s.ImageWidget("Straddling", viewport, {300, 0}, {200, 200});
  GameObject& inner = s.Widget("Inner", viewport, {600, 400}, {400, 400});  // x 640..1040, y 760..1160
  inner.AddComponent<RectMask>();
  // Larger than its mask on every side (canvas x 540..1140, y 660..1260), so the clip comes from
  // the masks and not from the image.
  s.ImageWidget("InInner", inner, {200, 200}, {600, 600});
  s.ImageWidget("Out", s.canvasObject, {100, 100}, {100, 100});  // after the masks: the whole screen
  Painted painted(s.world);
  std::vector<ImVec4> clips;
  for (const ImDrawCmd& cmd : painted.list().CmdBuffer) {
    // Changing the clip rectangle can leave a command with no elements, which draws nothing and
    // would upset the count.
    if (cmd.ElemCount > 0) clips.push_back(cmd.ClipRect);
  }
  ASSERT_EQ(clips.size(), 3u);
  // In drawing order. The second is the overlap of both masks: canvas x 640..840, y 760..1160,
  // halved to pixels and with y flipped, so (1920 - 1160) / 2 = 380 and (1920 - 760) / 2 = 580.
  const std::vector<ImVec4> expected = {{120, 280, 420, 680}, {320, 380, 420, 580}, {0, 0, 540, 960}};
  for (std::size_t i = 0; i < clips.size(); ++i) {
    EXPECT_FLOAT_EQ(clips[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(clips[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(clips[i].z, expected[i].z) << i;
    EXPECT_FLOAT_EQ(clips[i].w, expected[i].w) << i;
  }
}

TEST(UiRenderer, RowsScrolledOutOfTheMaskAddNoVertices) {
  UiScene s;
  GameObject& viewport = s.Widget("Viewport", s.canvasObject, {540, 960}, {600, 800});
  viewport.AddComponent<RectMask>();
  // Spans canvas y 160..360, wholly below the viewport's lower edge at 560.
  s.ImageWidget("Below", viewport, {300, -300}, {600, 200});
  Text& label = s.Widget("Label", viewport, {300, -300}, {600, 200}).AddComponent<Text>();
  label.text = "Hidden";
  Painted painted(s.world);
  // Clipping alone would hide the image but leave its vertices in the buffer; zero shows that the
  // renderer skipped both widgets.
  EXPECT_EQ(painted.list().VtxBuffer.Size, 0);
}

}  // namespace
}  // namespace omnibus::test
