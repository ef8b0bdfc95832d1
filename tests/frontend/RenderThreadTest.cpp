// The render thread against a real (offscreen) window: pictures come back from the frame that
// asked for them, and the context goes back to the thread that opened the window.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

#include "frontend/RenderThread.h"
#include "frontend/Screenshot.h"
#include "frontend/Window.h"
#include "support/DriverLeaks.h"

TEST(RenderThreadTest, APictureComesFromItsOwnFrameAndTheContextComesBack) {
    [[maybe_unused]] const DriverLeaksIgnored driverLeaks;
    std::unique_ptr<Window> window = Window::Open("render thread", 64, 48, false, true);
    if (!window) GTEST_SKIP() << "no window on this machine";
    {
        RenderThread renderer(*window);
        ASSERT_TRUE(renderer.Running());
        for (int frame = 0; frame < 4; ++frame) {
            FramePacket packet;
            packet.frame = frame;
            packet.size = window->DrawableSize();
            packet.bare = true;
            packet.capture = frame == 2;
            renderer.Submit(std::move(packet), FrameMailbox::Pace::Every);
        }
        renderer.WaitUntilIdle();
        const std::vector<RenderThread::Picture> pictures = renderer.TakePictures();
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].frame, 2);
        ASSERT_EQ(pictures[0].size, glm::ivec2(64, 48));
        ASSERT_EQ(pictures[0].bottomUpRgba.size(), 64u * 48u * 4u);
        // The bare frame's clear colour, (0.5, 0.7, 0.9).
        EXPECT_NEAR(pictures[0].bottomUpRgba[0], 128, 1);
        EXPECT_NEAR(pictures[0].bottomUpRgba[1], 179, 1);
        EXPECT_NEAR(pictures[0].bottomUpRgba[2], 230, 1);
        const RenderThread::Totals totals = renderer.Counters();
        EXPECT_EQ(totals.drawn, 4);
        EXPECT_EQ(totals.dropped, 0);
    }
    // This thread draws again once the render thread is gone.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<uint8_t> pixels = Screenshot::ReadPixels(64, 48);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    window.reset();
}
