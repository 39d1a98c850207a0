// Start-up and shut-down of the whole program.
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"

TEST_F(GameDirTest, StartsAndShutsDown)
{
    StartGame();
    EXPECT_NE(VideoSurface, nullptr);
    EXPECT_NE(BackBuffer, nullptr);
}
