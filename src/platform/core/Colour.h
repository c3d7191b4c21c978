#pragma once
// Colours as the renderers take them.

namespace omnibus {

/// A colour with channels from 0 to 1.
struct Colour {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend constexpr bool operator==(Colour x, Colour y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

}  // namespace omnibus
