#pragma once
// Where things stand in every city, in world units (y up; the road runs along x at the bottom of
// the screen, the town lies towards +z). The cities share this plan and differ in their look
// (CityLooks.h).

#include "platform/core/Vector3.h"

namespace omnibus::layout {

// The ground slab, and the walkable part of it north of the road.
inline constexpr Vector3 kGroundCenter{0, -0.5f, 15};
inline constexpr Vector3 kGroundSize{90, 1, 110};
inline constexpr Vector3 kWalkableCenter{0, -0.5f, 31.5f};
inline constexpr Vector3 kWalkableSize{88, 1, 73};

// The road: two lanes along x; buses use the one by the station, traffic the far one.
inline constexpr float kRoadZ = -9;
inline constexpr float kRoadWidth = 8;
inline constexpr float kBusLaneZ = -7;
inline constexpr float kTrafficLaneZ = -11;

// The bus route, in clip seconds at playback speed 1: in from off-screen, the stop at 10 s, out
// of sight at 20 s.
inline constexpr float kRouteStopTime = 10;
inline constexpr float kRouteEndTime = 20;
inline constexpr Vector3 kRouteStart{-60, 0, -8.5f};
inline constexpr Vector3 kStopPosition{0, 0, kBusLaneZ};
inline constexpr Vector3 kRouteEnd{60, 0, -8.5f};

// The station (every grade stands on the same footprint) and its doors.
inline constexpr Vector3 kStationCenter{0, 0, 6};
inline constexpr Vector3 kStationFootprint{14, 5, 8};
inline constexpr Vector3 kStationEnter{0, 0.5f, 11.2f};  ///< The yard door.
inline constexpr Vector3 kStationExit{0, 0.5f, 0.5f};    ///< The road door.
inline constexpr Vector3 kBusPoint{0, 0.5f, -3.8f};      ///< At the kerb by the stop.

// The waiting area in front of the station, and the yard entrance the pedestrians head for.
inline constexpr Vector3 kWaitingAreaCenter{0, -0.25f, 20};
inline constexpr Vector3 kWaitingAreaSize{24, 0.5f, 9};
inline constexpr Vector3 kYardEntrance{11, 0.5f, 15};

// The passengers' spawn points, out of the starting view to the left, right and back.
inline constexpr Vector3 kSpawners[] = {{-18, 0, 30}, {18, 0, 30}, {0, 0, 38}};

// The camera: orthographic, 70 degrees down from the horizon, over the station. It starts a little
// in front of the station, so the road and the stop stay clear of the main screen's bottom bar.
inline constexpr float kCameraPitch = 70;
inline constexpr Vector3 kCameraStart{0, 40, -12};

}  // namespace omnibus::layout
