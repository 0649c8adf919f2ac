// Program Manager started on a 640 x 480 screen with a fresh platform, and ended after the test.
#pragma once

#include "platform/progman/control.h"
#include "win16/gdi/screen.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

class RunningProgman : public testing::Test {
protected:
    void SetUp() override {
        win16::ResetPlatform();
        win16::SetScreenSize(640, 480);
        ASSERT_TRUE(progman::RegisterModule());
        ASSERT_NE(progman::Start(1), 0);
        win16::RunUntilIdle();
    }
    void TearDown() override {
        progman::Exit();
        win16::RunUntilIdle();
        win16::ResetPlatform();
    }
};
