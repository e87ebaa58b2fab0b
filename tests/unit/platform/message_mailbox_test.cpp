/*
 * Checks a mailbox that queues messages by window and wakes a window once for all that arrives
 * before it collects. Post queues and may call the wake callback; Collect hands over the queue in
 * order and lets the next Post wake again. The fixture's callback records each wake-up or refuses
 * it.
 */
#include "platform/message_mailbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace klikzo::platform {
namespace {

struct Mailbox : ::testing::Test {
    std::vector<WindowHandle> wakes;
    bool windowTakesWakes = true;
    // The callback uses wakes and windowTakesWakes, so both are declared before mailbox and
    // outlive it.
    MessageMailbox mailbox{[this](WindowHandle window) {
        if (!windowTakesWakes) return false;
        wakes.push_back(window);
        return true;
    }};

    static std::vector<std::uint32_t> Numbers(const std::vector<PostedMessage>& messages) {
        std::vector<std::uint32_t> numbers;
        for (const PostedMessage& m : messages) numbers.push_back(m.message);
        return numbers;
    }
};

TEST_F(Mailbox, OneWakeUpForWhatArrivesBeforeTheWindowCollectsThenOneMore) {
    EXPECT_TRUE(mailbox.Post(1, 11, 0, 0));
    EXPECT_TRUE(mailbox.Post(1, 12, 0, 0));
    EXPECT_TRUE(mailbox.Post(2, 21, 0, 0));
    EXPECT_EQ(wakes, (std::vector<WindowHandle>{1, 2}));
    EXPECT_EQ(Numbers(mailbox.Collect(1)), (std::vector<std::uint32_t>{11, 12}));
    EXPECT_TRUE(mailbox.Collect(1).empty());  // a second wake-up, or one from outside, finds nothing
    EXPECT_TRUE(mailbox.Post(1, 13, 7, 8));
    EXPECT_EQ(wakes, (std::vector<WindowHandle>{1, 2, 1}));
    const std::vector<PostedMessage> later = mailbox.Collect(1);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].wParam, 7u);
    EXPECT_EQ(later[0].lParam, 8);
    // Message 21 has waited through the collections for window 1, as each window has its own
    // queue.
    EXPECT_EQ(Numbers(mailbox.Collect(2)), (std::vector<std::uint32_t>{21}));
}

TEST_F(Mailbox, AWindowThatCannotBeWokenGetsNothingAndTheCallerKeepsThePayload) {
    windowTakesWakes = false;
    EXPECT_FALSE(mailbox.Post(1, 11, 0, 0));
    EXPECT_FALSE(mailbox.Post(0, 11, 0, 0));  // no window at all
    // The refused message 11 must not stay queued: the caller still owns its payload, and a later
    // delivery would use it twice.
    windowTakesWakes = true;
    EXPECT_TRUE(mailbox.Collect(1).empty());
    EXPECT_TRUE(mailbox.Post(1, 12, 0, 0));
    EXPECT_EQ(Numbers(mailbox.Collect(1)), (std::vector<std::uint32_t>{12}));
}

}  // namespace
}  // namespace klikzo::platform
