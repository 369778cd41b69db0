// SPDX-License-Identifier: MIT
// The words of the warnings Qt's Wayland plugin gives just before it ends a program whose
// compositor connection broke: where Qt hands out no connection to ask (Qt 6.4), they are
// the only sign that the typed name must be saved now.

#include <gtest/gtest.h>

#include <QString>

#include "app/display_connection.h"

namespace {

struct TWarningCase {
  const char* Name;
  const char* Message;  // as Qt's message handler gets it
  bool Lost;
};

class LostWaylandWarning : public ::testing::TestWithParam<TWarningCase> {};

TEST_P(LostWaylandWarning, OnlyTheBrokenConnectionsWarningsSayTheDisplayIsLost) {
  const TWarningCase& c = GetParam();
  EXPECT_EQ(WarnsOfLostWaylandConnection(QString::fromUtf8(c.Message)), c.Lost) << c.Message;
}

INSTANTIATE_TEST_SUITE_P(
    Wordings, LostWaylandWarning,
    ::testing::Values(
        // A compositor that went away (a broken pipe, a reset connection).
        TWarningCase{"Broke", "The Wayland connection broke. Did the Wayland compositor die?", true},
        // Any other error on the connection; Qt 6.4's only words when weston is killed.
        TWarningCase{"FatalErrorBrokenPipe", "The Wayland connection experienced a fatal error: Broken pipe",
                     true},
        TWarningCase{"FatalErrorProtocol", "The Wayland connection experienced a fatal error: Protocol error",
                     true},
        // Warnings of a connection that still stands, or of another display's.
        TWarningCase{"ActivationRefused", "Wayland does not support QWindow::requestActivate()", false},
        TWarningCase{"NoCompositorAtStart", "Failed to create wl_display (No such file or directory)", false},
        TWarningCase{"X11Broke", "The X11 connection broke (error 1). Did the X11 server die?", false},
        TWarningCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
