/*
 * Checks the size FitWindow gives a 540 x 960 window in rooms of several shapes.
 */
#include "app/window/WindowFit.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

TEST(WindowFit, TheFirstWindowShrinksIntoTheRoomKeepingItsShapeAndNeverGrows) {
  // The tighter side sets the scale and fractions are dropped: 740 high gives 740 * 540 / 960 =
  // 416.25, so 416 wide, and 300 wide gives 533.3, so 533 high.
  const struct {
    WindowSize room, fitted;
    const char* name;
  } cases[] = {
      {{1366, 740}, {416, 740}, "a laptop's screen above its panel"},
      {{1920, 1050}, {540, 960}, "room to spare: as large as it wants, no larger"},
      {{300, 2000}, {300, 533}, "narrow room: the width decides"},
      {{540, 960}, {540, 960}, "exactly the room"},
      {{0, 0}, {540, 960}, "the screen did not say"},
  };
  for (const auto& c : cases) {
    const WindowSize fitted = FitWindow({540, 960}, c.room);
    EXPECT_EQ(fitted.width, c.fitted.width) << c.name;
    EXPECT_EQ(fitted.height, c.fitted.height) << c.name;
  }
}

}  // namespace
}  // namespace omnibus
