// A real headless controller whose relay board's USB adapter is pulled out and plugged back in:
// the board that comes back is set up afresh and told every lamp, without a restart.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessRun.h"
#include "TempStore.h"

namespace corvane::testing {
namespace {

constexpr std::string_view kSetUp = "CPA00000000\rF0\r";

// Whether `received` holds the board's set-up followed by eight messages that switch each of its
// eight terminals once, as the lamps of the three followed groups.
bool SetUpThenEveryTerminal(const std::string& received) {
    const std::size_t setUp = received.find(kSetUp);
    if (setUp == std::string::npos) {
        return false;
    }
    std::istringstream messages(received.substr(setUp + kSetUp.size()));
    std::set<std::string> terminals;
    std::string message;
    for (int i = 0; i < 8 && std::getline(messages, message, '\r') && !messages.eof(); ++i) {
        if (message.size() == 2 && (message[0] == 'N' || message[0] == 'F')) {
            terminals.insert(message.substr(1));
        }
    }
    return terminals == std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"};
}

TEST(HeadlessReplugTest, APulledAdapterPluggedBackInIsSetUpAndToldEveryLampAgain) {
    TempDir dir;
    const std::string adapter = dir.File("ttyRelay");
    const std::string storePath = dir.File("settings.db");
    PrepareHeadlessStore(storePath, adapter);
    auto first = std::make_unique<PluggedBoard>(adapter);
    const pid_t controller = StartHeadless(storePath);
    ASSERT_GT(controller, 0);

    const std::string started =
        first->ReadUntil([](const std::string& received) { return received.find(kSetUp) != std::string::npos; });
    first->PullOut();
    PluggedBoard second(adapter);
    const std::string restored = second.ReadUntil(SetUpThenEveryTerminal);
    EXPECT_TRUE(StopHeadless(controller));

    EXPECT_TRUE(started.starts_with(kSetUp)) << started;
    EXPECT_TRUE(SetUpThenEveryTerminal(restored)) << restored;
}

}  // namespace
}  // namespace corvane::testing
