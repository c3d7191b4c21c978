// Painting a busy screen, the world and the main screen over it, asks the heap for nothing once
// the first frames have grown the renderers' lists; ImGui's own draw buffers are counted apart.

#include "app/render/UiRenderer.h"
#include "app/render/WorldRenderer.h"
#include "app/window/Fonts.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/memory/HeapCount.h"
#include "platform/ui/UiSystem.h"
#include "scenes/CityPlay.h"
#include "shell/main/UpgradePanelHandler.h"
#include "state/persistence/PersistData.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace omnibus::testing {
namespace {

long gImGuiAllocations = 0;

void* CountedImGuiAlloc(std::size_t size, void*) {
  ++gImGuiAllocations;
  return std::malloc(size);
}
void* ImGuiAlloc(std::size_t size, void*) { return std::malloc(size); }
void ImGuiFree(void* block, void*) { std::free(block); }

/// ImGui with the game's fonts and a draw list to paint into, its allocations counted.
struct PaintTarget {
  PaintTarget() {
    ImGui::SetAllocatorFunctions(CountedImGuiAlloc, ImGuiFree);
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {540, 960};
    fonts = LoadGameFonts(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
    list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
  }
  ~PaintTarget() {
    list.reset();
    ImGui::EndFrame();
    ImGui::DestroyContext();
    ImGui::SetAllocatorFunctions(ImGuiAlloc, ImGuiFree);  // as ImGui's own, malloc and free
  }
  GameFonts fonts;
  std::unique_ptr<ImDrawList> list;
};

TEST(ScreenPaint, ABusyScreenIsPaintedWithoutAllocatingWithTheUpgradeSheetClosedOrOpen) {
  for (const bool sheetOpen : {false, true}) {
    SCOPED_TRACE(sheetOpen ? "sheet open and scrolled" : "sheet closed");
    CityPlay city(BusyCity());
    World& world = city.run->world();
    PersistData::instance->CancelInvoke("Save");
    LiveEconomy().SetBalance(123456789);
    if (sheetOpen) world.Find("MainScreen")->GetComponent<UpgradePanelHandler>()->Open();
    PaintTarget target;
    WorldRenderer worldRenderer;
    UiRenderer ui(target.fonts);
    long allocations = 0;
    long imguiAllocations = 0;
    std::string sites;
    for (long i = 0; i < 60 * 30; ++i) {
      if (sheetOpen) world.system<UiSystem>().Wheel(i % 60 < 30 ? -1.0f : 1.0f, {270, 400, 0});
      city.run->Frame();
      const bool measured = i >= 60 * 25;  // after the crowd gathered and every list grew
      const long imguiBefore = gImGuiAllocations;
      HeapTrace trace;
      ImDrawList& list = *target.list;
      list._ResetForNewFrame();
      list.PushClipRectFullScreen();
      list.PushTextureID(ImGui::GetIO().Fonts->TexID);
      worldRenderer.Draw(world, *Camera::main(), list, 540, 960);
      ui.Draw(world, list, 540, 960);
      if (!measured) continue;
      allocations += trace.Allocations();
      imguiAllocations += gImGuiAllocations - imguiBefore;
      if (trace.Allocations() != 0 && sites.empty()) sites = trace.Sites();
    }
    // ImGui's own, a figure and not a rule: its buffers are the library's business.
    RecordProperty(sheetOpen ? "imgui_allocations_sheet_open" : "imgui_allocations_sheet_closed",
                   std::to_string(imguiAllocations));
    EXPECT_EQ(allocations, 0) << allocations / 300.0 << " allocations a painted frame (ImGui's own "
                              << imguiAllocations / 300.0 << "), the first from:\n" << sites;
  }
}

}  // namespace
}  // namespace omnibus::testing
