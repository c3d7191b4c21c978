#pragma once
// A frame's worth of ImGui without a backend: a built font atlas and a display size, so draw
// lists can be filled and read back in a test.

#include <imgui.h>

namespace omnibus::testing {

struct HeadlessImGui {
  explicit HeadlessImGui(ImVec2 size) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = size;
    io.DeltaTime = 1.0f / 60;
    io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
  }
  ~HeadlessImGui() {
    ImGui::EndFrame();
    ImGui::DestroyContext();
  }
  HeadlessImGui(const HeadlessImGui&) = delete;
  HeadlessImGui& operator=(const HeadlessImGui&) = delete;
};

}  // namespace omnibus::testing
