// The buildings a station can have: its next building, the gas tank, the bank, the food stall,
// the billboard, the trees and the fountain. Drawn face on, each in the colours the town shows.

#include "app/render/sprites/Drawings.h"

namespace omnibus::sprites {

void StationBuilding(const Pen& p) {
  p.Box(-0.42f, 0.34f, 0.42f, 0.42f, p.C(0xC9B89A), 0.02f);  // the kerb
  p.Box(-0.38f, -0.1f, 0.38f, 0.36f, p.C(0xFFF1D6));
  p.Box(0.16f, -0.1f, 0.38f, 0.36f, p.C(0xF1DDB8));  // the side in shade
  for (int i = 0; i < 3; ++i) {
    const float x = -0.32f + 0.22f * static_cast<float>(i);
    p.Box(x, -0.02f, x + 0.15f, 0.1f, p.C(0x8FD3F4), 0.02f);
  }
  p.Box(-0.09f, 0.16f, 0.09f, 0.36f, p.C(0x6FB7DE), 0.02f);
  p.Box(-0.46f, -0.2f, 0.46f, -0.08f, p.C(0xD9534F), 0.04f);
  p.Box(-0.46f, -0.12f, 0.46f, -0.08f, p.C(0xB83B3B), 0.02f, ImDrawFlags_RoundCornersBottom);
  // The sign with its clock on the roof.
  p.Box(-0.2f, -0.34f, 0.12f, -0.19f, p.C(0xB83B3B), 0.04f);
  p.Disc(-0.04f, -0.27f, 0.06f, p.C(0xFFFFFF));
  p.Line(-0.04f, -0.27f, -0.04f, -0.31f, p.C(0x2D3A4A), 0.02f, false);
  p.Line(-0.04f, -0.27f, -0.01f, -0.27f, p.C(0x2D3A4A), 0.02f, false);
  // The next grade: a green arrow up.
  p.Disc(0.31f, -0.3f, 0.17f, p.C(0x2E8B3A));
  p.Disc(0.31f, -0.31f, 0.15f, p.C(0x5BD15B));
  p.Poly({{0.31f, -0.42f}, {0.41f, -0.31f}, {0.21f, -0.31f}}, p.C(0xFFFFFF));
  p.Box(0.27f, -0.32f, 0.35f, -0.2f, p.C(0xFFFFFF), 0.015f);
}

void GasTank(const Pen& p) {
  p.Box(-0.38f, 0.34f, 0.22f, 0.44f, p.C(0x4A5568), 0.03f);  // the island it stands on
  p.Box(-0.3f, -0.36f, 0.16f, 0.36f, p.C(0xB3262E), 0.08f);
  p.Box(-0.32f, -0.38f, 0.12f, 0.36f, p.C(0xEF4B4B), 0.08f);
  p.Box(-0.22f, -0.28f, 0.04f, -0.08f, p.C(0xE6F6FF), 0.04f);  // the price display
  p.Box(-0.18f, -0.22f, 0.0f, -0.18f, p.C(0x45D16B), 0.01f);
  p.Box(-0.18f, -0.15f, -0.06f, -0.12f, p.C(0x45D16B), 0.01f);
  // A drop of fuel on the front.
  p.Disc(-0.09f, 0.15f, 0.08f, p.C(0xFFFFFF));
  p.Poly({{-0.09f, -0.02f}, {-0.016f, 0.12f}, {-0.164f, 0.12f}}, p.C(0xFFFFFF));
  p.Arc(-0.24f, -0.16f, 0.12f, kPi * 1.1f, kPi * 1.4f, p.C(0xFFFFFF, 0.45f), 0.04f);
  // The hose and the nozzle in its holster.
  p.Line(0.12f, 0.14f, 0.32f, 0.14f, p.C(0x2D3A4A), 0.06f);
  p.Line(0.32f, 0.14f, 0.32f, -0.14f, p.C(0x2D3A4A), 0.06f);
  p.Box(0.24f, -0.3f, 0.4f, -0.14f, p.C(0x3B4A66), 0.04f);
  p.Box(0.36f, -0.26f, 0.46f, -0.2f, p.C(0x3B4A66), 0.02f);
}

void Bank(const Pen& p) {
  p.Box(-0.47f, 0.35f, 0.47f, 0.44f, p.C(0xA9B7C9), 0.02f);  // the steps
  p.Box(-0.41f, 0.28f, 0.41f, 0.36f, p.C(0xCDD7E4), 0.02f);
  p.Box(-0.36f, -0.06f, 0.36f, 0.28f, p.C(0x7F9BC0));  // the hall behind the columns
  for (int i = 0; i < 4; ++i) {
    const float x = -0.27f + 0.18f * static_cast<float>(i);
    p.Box(x - 0.05f, -0.04f, x + 0.05f, 0.28f, p.C(0xFFFFFF));
    p.Box(x + 0.015f, -0.04f, x + 0.05f, 0.28f, p.C(0xDCE4EE));
    p.Box(x - 0.07f, -0.06f, x + 0.07f, -0.02f, p.C(0xF2F5FA), 0.01f);
    p.Box(x - 0.07f, 0.25f, x + 0.07f, 0.29f, p.C(0xF2F5FA), 0.01f);
  }
  p.Box(-0.44f, -0.13f, 0.44f, -0.05f, p.C(0x3F69A3), 0.02f);
  p.Poly({{-0.47f, -0.12f}, {0.47f, -0.12f}, {0, -0.44f}}, p.C(0x3F69A3));
  p.Poly({{-0.36f, -0.155f}, {0.36f, -0.155f}, {0, -0.38f}}, p.C(0x5C8BD0));
  p.Disc(0, -0.235f, 0.075f, p.C(0xE9A21B));
  p.Disc(0, -0.235f, 0.055f, p.C(0xFFD75E));
}

void FoodStall(const Pen& p) {
  p.Box(-0.38f, 0.02f, 0.38f, 0.42f, p.C(0x2BB1A6), 0.03f);
  p.Box(-0.3f, 0.02f, 0.3f, 0.16f, p.C(0x8A5A3C));  // the hatch, cups waiting in it
  const unsigned cups[3] = {0xFF8FB1, 0xFFD54A, 0xFFFFFF};
  for (int i = 0; i < 3; ++i) {
    const float x = -0.18f + 0.18f * static_cast<float>(i);
    p.Box(x - 0.035f, 0.09f, x + 0.035f, 0.16f, p.C(cups[i]), 0.015f, ImDrawFlags_RoundCornersBottom);
  }
  p.Box(-0.4f, 0.16f, 0.4f, 0.21f, p.C(0xFFF4E0), 0.02f);  // the counter
  p.Box(0.12f, 0.21f, 0.38f, 0.42f, p.C(0x23968D), 0.02f);
  p.Box(-0.4f, -0.2f, 0.4f, -0.13f, p.C(0xEF4B4B), 0.03f);  // the roof
  // The striped awning with its scalloped edge.
  constexpr int kStripes = 6;
  const float width = 0.88f / kStripes;
  for (int i = 0; i < kStripes; ++i) {
    const float x0 = -0.44f + width * static_cast<float>(i);
    const unsigned colour = i % 2 == 0 ? 0xEF4B4B : 0xFFFFFF;
    p.Box(x0, -0.14f, x0 + width, 0.0f, p.C(colour));
    p.Disc(x0 + width * 0.5f, 0.0f, width * 0.5f, p.C(colour));
  }
  // An ice cream on a round board on the roof.
  p.Disc(0, -0.32f, 0.135f, p.C(0xFF8FB1));
  p.Disc(0, -0.32f, 0.11f, p.C(0xFFFFFF));
  p.Poly({{-0.055f, -0.32f}, {0.055f, -0.32f}, {0, -0.22f}}, p.C(0xE0A458));
  p.Disc(0, -0.35f, 0.06f, p.C(0xFF8FB1));
  p.Disc(-0.02f, -0.37f, 0.018f, p.C(0xFFFFFF, 0.8f));
}

void Billboard(const Pen& p) {
  for (float x : {-0.26f, 0.26f}) p.Box(x - 0.035f, 0.1f, x + 0.035f, 0.46f, p.C(0x7D8CA3), 0.02f);
  p.Line(-0.26f, 0.2f, 0.26f, 0.38f, p.C(0x7D8CA3), 0.035f, false);
  p.Line(0.26f, 0.2f, -0.26f, 0.38f, p.C(0x7D8CA3), 0.035f, false);
  p.Box(-0.44f, -0.36f, 0.48f, 0.2f, p.C(0x1E3550), 0.06f);  // its shade below the board
  p.Box(-0.47f, -0.38f, 0.46f, 0.16f, p.C(0x2F4A6B), 0.06f);
  // The advert: a bus going over a green hill under a blue sky.
  p.Box(-0.41f, -0.32f, 0.4f, 0.1f, p.C(0x8ED6FF), 0.03f);
  p.Segment(0, 0.61f, 0.6f, kPi + 0.985f, 2 * kPi - 0.985f, p.C(0x6CCB5F));
  p.Disc(-0.25f, -0.17f, 0.07f, p.C(0xFFD43B));
  p.Box(-0.02f, -0.15f, 0.24f, -0.04f, p.C(0xFFC53A), 0.025f);
  p.Box(0.01f, -0.13f, 0.21f, -0.09f, p.C(0x3F8FC4), 0.01f);
  for (float x : {0.04f, 0.18f}) p.Disc(x, -0.035f, 0.027f, p.C(0x2E3440));
}

void Trees(const Pen& p) {
  p.Box(-0.46f, 0.34f, 0.46f, 0.44f, p.C(0x7CCB6B), 0.05f);  // the lawn
  // The small one behind.
  p.Box(0.22f, 0.1f, 0.3f, 0.38f, p.C(0x8B5A2B), 0.02f);
  p.Disc(0.26f, -0.02f, 0.19f, p.C(0x4EA84A));
  p.Disc(0.21f, -0.08f, 0.08f, p.C(0x7AD069));
  // The big one in front.
  p.Box(-0.17f, 0.02f, -0.05f, 0.38f, p.C(0x9C6633), 0.03f);
  p.Disc(-0.11f, -0.14f, 0.26f, p.C(0x2E8B3A));
  p.Disc(-0.24f, -0.04f, 0.16f, p.C(0x2E8B3A));
  p.Disc(0.03f, -0.03f, 0.15f, p.C(0x2E8B3A));
  p.Disc(-0.12f, -0.17f, 0.21f, p.C(0x45A848));
  p.Disc(-0.2f, -0.24f, 0.08f, p.C(0x6FCB64));
}

void Decorations(const Pen& p) {
  // A fountain: the basin with its water, the column and bowl, and the jets falling back.
  p.Box(-0.44f, 0.16f, 0.44f, 0.42f, p.C(0x9FB2C8), 0.1f);
  p.Box(-0.46f, 0.1f, 0.46f, 0.2f, p.C(0xD7E0EA), 0.05f);
  p.Box(-0.38f, 0.12f, 0.38f, 0.17f, p.C(0x6EC3F5), 0.025f);
  p.Box(-0.05f, -0.08f, 0.05f, 0.14f, p.C(0xB9C6D6));
  p.Segment(0, -0.12f, 0.19f, 0, kPi, p.C(0xB9C6D6));
  p.Box(-0.21f, -0.15f, 0.21f, -0.1f, p.C(0xD7E0EA), 0.025f);
  const ImU32 water = p.C(0x4FB6F2);
  p.Line(0, -0.16f, 0, -0.34f, water, 0.05f);
  p.Arc(0, -0.1f, 0.24f, kPi * 1.5f, kPi * 2.0f, water, 0.04f);
  p.Arc(0, -0.1f, 0.24f, kPi * 1.0f, kPi * 1.5f, water, 0.04f);
  for (float side : {-1.0f, 1.0f}) {
    p.Disc(side * 0.3f, 0.0f, 0.025f, water);
    p.Disc(side * 0.34f, 0.07f, 0.02f, water);
  }
  p.Disc(-0.02f, -0.36f, 0.015f, p.C(0xFFFFFF, 0.9f));
}

}  // namespace omnibus::sprites
