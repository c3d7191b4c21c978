// A long panel of upgrade-like rows in a clipped scroll view, scrolled by the wheel every frame:
// the CPU cost of laying out and painting the widgets into an ImGui draw list (no GL), and the
// heap allocations of the painting, labels and without labels.

#include "AllocationCounter.h"
#include "app/render/UiRenderer.h"
#include "app/window/Fonts.h"
#include "platform/camera/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>
#include <string>

namespace omnibus {
namespace {

/// Twelve rows of a card, an icon, a title, a value and a buy button with its price, in an 800
/// unit tall viewport on a 1080 x 1920 canvas.
struct ScrollingPanel {
  explicit ScrollingPanel(bool labels) {
    Screen::SetSize(1080, 1920);
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& viewport = world.CreateGameObject("Viewport", &canvas.transform());
    viewport.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {1000, 1400});
    viewport.AddComponent<Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<RectMask>();
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    GameObject& content = world.CreateGameObject("Content", &viewport.transform());
    scroll.content = &content.AddComponent<RectTransform>();
    scroll.content->Place({0.5f, 1}, {1000, 12 * 260.0f}, {0, -12 * 130.0f});
    for (int i = 0; i < 12; ++i) {
      GameObject& row = world.CreateGameObject("Row", &content.transform());
      row.AddComponent<RectTransform>().Place({0.5f, 1}, {960, 240}, {0, -130.0f - 260.0f * i});
      Image& card = row.AddComponent<Image>();
      card.cornerRadius = 30;
      card.shadow = 8;
      Child(row, {0.12f, 0.5f}, {160, 160}).AddComponent<Image>().sprite = VectorSprite::Bus;
      GameObject& buy = Child(row, {0.8f, 0.5f}, {300, 140});
      Image& button = buy.AddComponent<Image>();
      button.cornerRadius = 40;
      buy.AddComponent<Button>();
      if (labels) {
        Label(Child(row, {0.45f, 0.7f}, {400, 70}), "Bus capacity");
        Label(Child(row, {0.45f, 0.3f}, {400, 60}), "12 → 14");
        Label(Child(buy, {0.5f, 0.5f}, {260, 100}), "<sprite=0>1.25K");
      }
    }
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {1080, 1920};
    fonts = LoadGameFonts(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
    list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    renderer = std::make_unique<UiRenderer>(fonts);
    world.Frame(1.0 / 60);
  }
  ~ScrollingPanel() {
    list.reset();
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  GameObject& Child(GameObject& parent, Vector2 anchor, Vector2 size) {
    GameObject& object = world.CreateGameObject("Part", &parent.transform());
    object.AddComponent<RectTransform>().Place(anchor, size);
    return object;
  }
  static void Label(GameObject& object, const char* text) { object.AddComponent<Text>().text = text; }

  /// One frame: a notch of the wheel (back up every 20 frames), the frame, the painting.
  void Frame() {
    world.system<UiSystem>().Wheel(frames_++ % 40 < 20 ? -1.0f : 1.0f, {540, 960, 0});
    world.Frame(1.0 / 60);
    Paint();
  }
  void Paint() {
    list->_ResetForNewFrame();
    list->PushClipRectFullScreen();
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    renderer->Draw(world, *list, 1080, 1920);
  }

  World world;
  GameFonts fonts;
  std::unique_ptr<ImDrawList> list;
  std::unique_ptr<UiRenderer> renderer;

 private:
  long frames_ = 0;
};

void BM_ScrollingPanelFrame(benchmark::State& state) {
  ScrollingPanel panel(true);
  for (auto _ : state) panel.Frame();
  state.counters["vertices"] = panel.list->VtxBuffer.Size;
}
BENCHMARK(BM_ScrollingPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_AllocationsPerPanelPaint(benchmark::State& state) {
  ScrollingPanel panel(state.range(0) != 0);
  for (int i = 0; i < 10; ++i) panel.Frame();  // the lists' storage grown
  long paints = 0;
  const long before = bench::Allocations();
  for (auto _ : state) {
    panel.Paint();
    ++paints;
  }
  state.counters["allocs_per_paint"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(paints);
}
BENCHMARK(BM_AllocationsPerPanelPaint)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace omnibus
