/*
 * Checks the handover of frames from a game thread to a render thread through a mailbox with room
 * for one waiting packet. Latest replaces a packet not yet taken, while Every waits until there is
 * room; the tests also cover waiting for idle and closing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "frontend/FrameMailbox.h"

namespace {

FramePacket Frame(int n, bool capture = false) {
    FramePacket packet;
    packet.frame = n;
    packet.capture = capture;
    return packet;
}

}  // namespace

TEST(FrameMailboxTest, ALatestPostReplacesTheStalePacketAndKeepsItsPictureRequest) {
    FrameMailbox mailbox;
    EXPECT_EQ(mailbox.Post(Frame(1, true), FrameMailbox::Pace::Latest), 0.0);
    EXPECT_EQ(mailbox.Post(Frame(2), FrameMailbox::Pace::Latest), 0.0);
    EXPECT_EQ(mailbox.Dropped(), 1);
    FramePacket taken;
    ASSERT_TRUE(mailbox.Take(taken));
    EXPECT_EQ(taken.frame, 2);
    EXPECT_TRUE(taken.capture);  // F12 on frame 1 is answered by frame 2's picture
    mailbox.Close();
    // Closed and empty, Take reports failure instead of waiting for a packet.
    EXPECT_FALSE(mailbox.Take(taken));
}

TEST(FrameMailboxTest, AnEveryPostWaitsForRoomSoEveryFrameIsDrawnInOrder) {
    FrameMailbox mailbox;
    mailbox.Post(Frame(1), FrameMailbox::Pace::Every);
    std::atomic<bool> secondPosted{false};
    std::thread game([&] {
        mailbox.Post(Frame(2), FrameMailbox::Pace::Every);
        secondPosted = true;
        mailbox.Post(Frame(3), FrameMailbox::Pace::Every);
    });
    // Frame 1 still waits to be drawn: frame 2 has no room.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The pause gives a Post that wrongly does not wait time to set the flag. A slow thread start
    // cannot fail the test, since the flag is then still false.
    EXPECT_FALSE(secondPosted);
    FramePacket taken;
    for (int expected = 1; expected <= 3; ++expected) {
        // Take has to wait when the game thread has not posted the next frame yet, otherwise this
        // loop would fail on timing.
        ASSERT_TRUE(mailbox.Take(taken));
        EXPECT_EQ(taken.frame, expected);
    }
    game.join();
    EXPECT_TRUE(secondPosted);
    EXPECT_EQ(mailbox.Dropped(), 0);
}

TEST(FrameMailboxTest, IdleMeansDrawnAndBackForMore) {
    FrameMailbox mailbox;
    std::atomic<int> drawn{0};
    std::thread renderer([&] {
        FramePacket packet;
        while (mailbox.Take(packet)) {
            // Keeps a packet taken but not yet drawn for a while. If WaitUntilIdle returned as
            // soon as the mailbox was empty, drawn would still be 1 below.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            drawn = packet.frame;
        }
    });
    mailbox.Post(Frame(1), FrameMailbox::Pace::Every);
    mailbox.Post(Frame(2), FrameMailbox::Pace::Every);
    mailbox.WaitUntilIdle();
    EXPECT_EQ(drawn, 2);
    // Makes Take return false, which ends the renderer's loop; without it the join would never
    // return.
    mailbox.Close();
    renderer.join();
}

TEST(FrameMailboxTest, ClosingFreesAPostWaitingForRoom) {
    FrameMailbox mailbox;
    mailbox.Post(Frame(1), FrameMailbox::Pace::Every);
    std::thread game([&] { mailbox.Post(Frame(2), FrameMailbox::Pace::Every); });
    // May run before or after the thread reaches its Post; the join has to succeed either way, and
    // frame 2 is not kept.
    mailbox.Close();
    game.join();  // would hang if the post still waited
    FramePacket taken;
    EXPECT_TRUE(mailbox.Take(taken));  // what was posted can still be taken, then nothing
    EXPECT_FALSE(mailbox.Take(taken));
}
