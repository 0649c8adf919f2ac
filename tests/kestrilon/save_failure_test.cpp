// A settings save that the disk stops part way: whatever step of the platform's file layer
// fails, the file is the previous one whole or the new one whole, and the list stays marked
// as changed, so that the next save writes it all.
#include "app_fixture.h"

#include "win16/kernel/file.h"

namespace apptest {
namespace {

// The file of an earlier run: its choice for Main, and a line for a group that is gone.
const char kPrevious[] =
    "[Window]\r\nPosition=24,24,504,384\r\nHide=0\r\n\r\n[Groups]\r\n"
    "Group1=\"Gone\",,-1\r\nGroup2=\"\x83\x81\x83\x43\x83\x93\",C:\\WINDOWS\\PROGMAN.EXE,1\r\n";

TEST_F(KestrilonAppTest, ASaveThatFailsAtAnyWriteLeavesThePreviousFileWholeAndIsTriedAgain)
{
    WriteDriveFile("WINDOWS/KESTRIL.INI", kPrevious);
    StartProgman();
    StartKestrilon();
    ASSERT_TRUE(progman::NewGroup("New", false));  // the list changed: "Groups" is rewritten
    win16::RunUntilIdle();

    // The save of the end of the session (called off, so Kestrilon stays) without failures.
    EXPECT_FALSE(win16::EndSession(true));
    win16::RunUntilIdle();
    const std::optional<std::string> saved = Settings();
    ASSERT_TRUE(saved && saved->find("=\"New\",,-1\r\n") != std::string::npos) << saved.value_or("(none)");
    ASSERT_EQ(saved->find("Gone"), std::string::npos);

    unsigned n = 1;
    for (;; ++n) {
        SCOPED_TRACE("the disk is full from write operation " + std::to_string(n));
        WriteDriveFile("WINDOWS/KESTRIL.INI", kPrevious);
        win16::dos::FailWritesFrom(n);
        EXPECT_FALSE(win16::EndSession(true));
        win16::RunUntilIdle();
        unsigned done = win16::dos::WriteOperations();
        win16::dos::FailWritesFrom(0);
        if (done < n) {  // no step reached the failure
            EXPECT_EQ(Settings(), saved);
            break;
        }
        EXPECT_EQ(Settings(), kPrevious);
        // The next save, with room on the disk, writes everything.
        EXPECT_FALSE(win16::EndSession(true));
        win16::RunUntilIdle();
        EXPECT_EQ(Settings(), saved);
    }
    EXPECT_GE(n, 5u);  // the temporary file, its sector, mode and sync, the rename
}

}  // namespace
}  // namespace apptest
