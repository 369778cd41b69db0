// SPDX-License-Identifier: MIT
#pragma once

// The program's own windows for a test: created as start-up creates them, in a
// temporary current directory (so "hs.dat" lands there), with a clock the test drives
// and a fixed maze seed, which is printed when the test fails.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/startup.h"
#include "common/main_window_probe.h"
#include "windows/game_flow_test_support.h"
#include "windows/main_window.h"

class TWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Previous = std::filesystem::current_path();
    std::filesystem::current_path(Dir.path().toStdString());
    TWindowEnv env;
    static_cast<TGameEnv&>(env) = TestEnv(Clock.Source(), [this] { return Seed; });
    Windows = std::make_unique<TWindows>(env);
  }

  void TearDown() override {
    Windows.reset();
    std::filesystem::current_path(Previous);
    if (HasFailure()) std::cerr << "maze seed: " << Seed << "\n";
  }

  TFMain& Main() { return *Windows->FMain; }

  QTemporaryDir Dir;
  std::filesystem::path Previous;
  TDrivenClock Clock;
  uint32_t Seed = 1;
  std::unique_ptr<TWindows> Windows;
};
