#pragma once
// An ImGui frame without a backend, with the game's own font atlas built: labels can be drawn
// (and their link boxes filled) as the window draws them.

#include "app/window/Fonts.h"

#include <imgui.h>

namespace omnibus::test {

struct AtlasFrame {
  GameFonts fonts;
  ImDrawList* list = nullptr;

  AtlasFrame() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {540, 960};
    io.DeltaTime = 1.0f / 60;
    fonts = LoadGameFonts(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
    list = ImGui::GetForegroundDrawList();
  }
  ~AtlasFrame() {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  AtlasFrame(const AtlasFrame&) = delete;
  AtlasFrame& operator=(const AtlasFrame&) = delete;
};

}  // namespace omnibus::test
