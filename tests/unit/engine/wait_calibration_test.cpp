#include "engine/wait_calibration.h"

#include <gtest/gtest.h>

#include <random>

namespace klikzo {
namespace {

// Until a length of wait has a few waits behind it, the margin is the safe one; then it
// covers the 99th percentile of how late the recent ones ended, within its floor and
// ceiling, each length of wait on its own.
TEST(WaitCalibration, TheMarginCoversHowLateTheRecentWaitsOfThatLengthEnded) {
    WaitCalibration calibration;
    EXPECT_DOUBLE_EQ(calibration.Margin(0.005), WaitCalibration::kUnlearnedMargin);
    std::mt19937 generator(3);
    std::uniform_real_distribution<double> late(0.0002, 0.0004);
    for (size_t i = 0; i + 1 < WaitCalibration::kLearnAfter; ++i) calibration.Record(0.005, late(generator));
    EXPECT_DOUBLE_EQ(calibration.Margin(0.005), WaitCalibration::kUnlearnedMargin);
    for (size_t i = 0; i < WaitCalibration::kRemembered; ++i) calibration.Record(0.005, late(generator));
    EXPECT_NEAR(calibration.Margin(0.005), 0.0004 + 0.0001, 0.00002);
    EXPECT_DOUBLE_EQ(calibration.Margin(0.004), calibration.Margin(0.005));  // the same length
    EXPECT_DOUBLE_EQ(calibration.Margin(0.050), WaitCalibration::kUnlearnedMargin);  // another

    // Waits that turn worse: the margin follows within the waits it remembers.
    for (size_t i = 0; i < WaitCalibration::kRemembered; ++i) calibration.Record(0.005, 0.0012);
    EXPECT_NEAR(calibration.Margin(0.005), 0.0013, 1e-9);
    // Never past the ceiling, never below the floor.
    for (size_t i = 0; i < WaitCalibration::kRemembered; ++i) calibration.Record(0.005, 0.02);
    EXPECT_DOUBLE_EQ(calibration.Margin(0.005), WaitCalibration::kCeiling);
    for (size_t i = 0; i < WaitCalibration::kRemembered; ++i) calibration.Record(0.005, -0.0005);
    EXPECT_DOUBLE_EQ(calibration.Margin(0.005), WaitCalibration::kFloor);
}

// One wait in a hundred may still end beyond the margin; more than that are allowed for.
// Another percentile and ceiling: a stage whose margin the rare stall must not move.
TEST(WaitCalibration, AFewLateWaitsRaiseTheMarginOnlyWhenTheyAreMoreThanItsShare) {
    WaitCalibration calibration;
    for (size_t i = 0; i < WaitCalibration::kRemembered; ++i) calibration.Record(0.1, i < 2 ? 0.0025 : 0.0003);
    EXPECT_NEAR(calibration.Margin(0.1), 0.0004, 1e-9);
    for (int i = 0; i < 4; ++i) calibration.Record(0.1, 0.0025);  // 4 of 256 now
    EXPECT_NEAR(calibration.Margin(0.1), 0.0026, 1e-9);

    WaitCalibration naps(0.95, 0.0015);
    for (size_t i = 0; i < WaitCalibration::kRemembered; ++i) naps.Record(0.0005, i % 25 == 0 ? 0.002 : 0.0001);
    EXPECT_NEAR(naps.Margin(0.0005), 0.0002, 1e-9);  // one in 25 is beyond the 95th percentile
    for (size_t i = 0; i < WaitCalibration::kRemembered; ++i) naps.Record(0.0005, 0.002);
    EXPECT_DOUBLE_EQ(naps.Margin(0.0005), 0.0015);  // its own ceiling
}

}  // namespace
}  // namespace klikzo
