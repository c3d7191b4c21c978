// A busy city's whole frame on the main thread, as the window spends it before handing the draw
// lists to GL: the simulation's frame, the world painted through the camera and the main screen
// painted over it, with the upgrade sheet closed (0) or open and scrolled by the wheel every
// frame (1). The town's still part is kept from frame to frame, as the window keeps it. Reports
// the CPU per frame and the vertices handed to GL each frame, all and the screen's, and those of
// the still part (painted once while the camera stays).

#include "app/render/UiRenderer.h"
#include "app/render/WorldRenderer.h"
#include "app/window/Fonts.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/UiSystem.h"
#include "scenes/CityRun.h"
#include "shell/main/UpgradePanelHandler.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <filesystem>
#include <memory>

namespace omnibus {
namespace {

/// The first city at a busy moment: a big station, many passengers, buses at full speed.
CityRunSettings Busy() {
  CityRunSettings settings;
  settings.seed = 7;
  settings.adjust = [](NewGameDataModel& data) {
    NewCityModel& city = data.ActiveCity();
    city.Station.StationBuildingType = 4;
    city.Station.StationCapacityLevel = 30;
    city.People.DensityLevel = 60;
    city.Bus.CapacityLevel = 12;
    city.Bus.SpeedLevel = 12;
    city.Bus.TicketLevel = 25;
  };
  return settings;
}

struct BusyScreen {
  explicit BusyScreen(bool sheetOpen) : folder(std::filesystem::temp_directory_path() / "omnibus-screen-bench") {
    std::filesystem::remove_all(folder);
    DataFolder::SetOverride(folder);
    Screen::SetSize(540, 960);
    run = std::make_unique<CityRun>(Busy());
    run->Frames(60 * 30);  // the crowd gathered and the buses running
    if (sheetOpen) {
      UpgradePanelHandler* sheet = run->world().Find("MainScreen")->GetComponent<UpgradePanelHandler>();
      sheet->Open();
    }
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
    still = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    kept = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    ui = std::make_unique<UiRenderer>(fonts);
    this->sheetOpen = sheetOpen;
  }
  ~BusyScreen() {
    list.reset();
    still.reset();
    kept.reset();
    ImGui::EndFrame();
    ImGui::DestroyContext();
    run.reset();
    DataFolder::SetOverride({});
    std::filesystem::remove_all(folder);
  }

  void Frame() {
    // A notch of the wheel over the list, down for half a second, then back up.
    if (sheetOpen) run->world().system<UiSystem>().Wheel(frames_++ % 60 < 30 ? -1.0f : 1.0f, {270, 400, 0});
    run->Frame();
    list->_ResetForNewFrame();
    list->PushClipRectFullScreen();
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    // As the window draws it; without GL the sheet has no texture and the callbacks do nothing.
    worldRenderer.DrawLayers(run->world(), *Camera::main(), *still, *kept, {nullptr, {1080, 1920}, nullptr, nullptr},
                             *list, 540, 960);
    const int worldVertices = list->VtxBuffer.Size;
    ui->Draw(run->world(), *list, 540, 960);
    uiVertices = list->VtxBuffer.Size - worldVertices;
  }

  std::filesystem::path folder;
  std::unique_ptr<CityRun> run;
  GameFonts fonts;
  std::unique_ptr<ImDrawList> list;
  std::unique_ptr<ImDrawList> still;
  std::unique_ptr<ImDrawList> kept;
  WorldRenderer worldRenderer;
  std::unique_ptr<UiRenderer> ui;
  bool sheetOpen = false;
  int uiVertices = 0;  ///< Of the last frame's main screen.

 private:
  long frames_ = 0;
};

void BM_BusyScreenFrame(benchmark::State& state) {
  BusyScreen screen(state.range(0) != 0);
  for (auto _ : state) screen.Frame();
  state.counters["vertices"] = screen.list->VtxBuffer.Size;
  state.counters["ui_vertices"] = screen.uiVertices;
  state.counters["still_vertices"] = screen.still->VtxBuffer.Size;
  state.counters["kept_vertices"] = screen.kept->VtxBuffer.Size;
  state.counters["still_paints"] = static_cast<double>(screen.worldRenderer.stillPaints());
}
BENCHMARK(BM_BusyScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace omnibus
