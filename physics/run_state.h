// The run-state values that sit beside the body table and that every pass reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace physics {

struct RunState {
    std::int16_t TopIndex = 0;      ///< highest row in use
    std::int16_t AttractorTop = 0;  ///< highest row that exerts gravity
    std::int16_t ReserveCount = 0;  ///< reserve rows for nova children
    std::int32_t Iteration = 0;
    double TimeStep = 0;
    std::int16_t GravStrength = 10;
    double ForceSetting = 0;
    std::int32_t StepImpulse = 0;
    double GravExponent = 0;
    double ContactScale = 0;  ///< 0 until the first "Go", then 1
    std::int16_t Focus = 0;
    std::int16_t TagIndex = 0;
    std::int16_t Scenario = 0;
    std::int32_t LaunchCount = 0;
    std::int16_t FocusQuadrant = 0;
    std::int16_t PrevQuadrant = 0;
    std::int32_t OrbitCount = 0;
    std::int32_t OrbitIterations = 0;
    double OrbitPeriod = 0;
    std::int32_t ElapsedSeconds = 0;
    std::int16_t LiveCount = 0;
    double MainScale = 0;
    std::int16_t MarkerPeriod = 0;
    std::int16_t LabelPass = 0;   ///< 7 = label during the next gravity pass
    std::int16_t BlinkPhase = 0;  ///< 1 or 2: colour of craft markers
    double MinSurfaceGap = 0;     ///< km
    double FocusRadiusKm = 0;
    double TagRadiusKm = 0;
    std::string LastMessage;
    std::array<std::int16_t, 6> BurstSlots{};
    std::int16_t NovaChild = 0;  ///< row of the latest nova's new world, -2 when none was found
    double LaunchDirX = 0;       ///< 4 x cos of the launch angle
    double LaunchDirY = 0;       ///< 4 x sin of the launch angle
    std::string StartClock;  ///< "hh:mm:ss" at the last "Go"
    std::string StopText;    ///< the main loop runs while this is empty
};

}  // namespace physics
