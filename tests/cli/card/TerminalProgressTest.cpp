// A stop (Ctrl+C, SIGTERM, a closed terminal) that comes between two steps of
// a command — after the card is made, before it is written — is kept for the
// next step rather than forgotten when that step's bar appears.
#include "cli/TerminalProgress.h"

#include <gtest/gtest.h>

#include <csignal>

namespace vexa::cli {
namespace {

TEST(TerminalProgress, AStopBetweenTwoBarsIsHeardByTheSecond) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        {
            TerminalProgress creation;
            EXPECT_FALSE(creation.stopRequested() && signal == SIGINT);
        }
        ::raise(signal);  // between the bars: the process goes on
        TerminalProgress write;
        EXPECT_TRUE(write.stopRequested());
        EXPECT_EQ(write.stopSignalNumber(), signal);
    }
}

}  // namespace
}  // namespace vexa::cli
