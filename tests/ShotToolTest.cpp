// stackwit-shot renders the title menu and a level's first faded-in frame to PNG files, and
// refuses what it cannot render or write without a wait.
#include "FifoGuard.h"
#include "Harness.h"

#include "base/Files.h"

#include <SDL/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {
// Distinct colours in a picture: a blank or half-faded frame has very few.
size_t ColourCount(SDL_Surface* picture)
{
    // Every third pixel in both directions is sampled, which is enough to tell a full picture from
    // a near-blank one.
    std::set<Uint32> colours;
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; y += 3)
        for (int x = 0; x < picture->w; x += 3) {
            const Uint8* pixel = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch
                + x * picture->format->BytesPerPixel;
            // The three low bytes of a pixel are packed in memory order. Which channel comes first
            // does not matter, because the values are only compared with one another. The pixels
            // must be at least three bytes wide.
            colours.insert(static_cast<Uint32>(pixel[0] | pixel[1] << 8 | pixel[2] << 16));
        }
    SDL_UnlockSurface(picture);
    return colours.size();
}
}

TEST_F(GameDirTest, ShotToolRendersTheTitleAndALevelWithoutTouchingTheGameFiles)
{
    struct Case {
        std::string Arguments;
        const char* Output;
    };
    const Case cases[] = {
        {"--title", "title.png"},
        {"--level levelpacks/Green_Hills/level1.lev", "level.png"},
        {"--skin Night --level levelpacks/Green_Hills/level2.lev", "night.png"},
    };
    for (const Case& item : cases) {
        std::string command = std::string(STACKWIT_SHOT) + " " + item.Arguments + " " + item.Output + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Surface* picture = IMG_Load(item.Output);
        ASSERT_NE(picture, nullptr) << item.Output;
        EXPECT_EQ(picture->w, 320);
        EXPECT_EQ(picture->h, 240);
        EXPECT_GT(ColourCount(picture), 12u) << item.Output;
        SDL_FreeSurface(picture);
    }
    EXPECT_FALSE(FileExists("settings.dat"));
    EXPECT_FALSE(FileExists("joystick.def"));
}

TEST_F(GameDirTest, ShotToolRefusesBadFilesAndUnknownSkinsWithOneLine)
{
    std::filesystem::create_directory("adir");
    WriteTextFile("afile", "");
    CFifoGuard fifos({"fifo.lev", "fifo.png"});
    const char* level = "--level levelpacks/Green_Hills/level1.lev";
    struct {
        std::string Arguments;
        const char* Says;
    } cases[] = {
        // Default pictures under the skin's name would pass for that skin.
        {std::string("--skin NoSuch ") + level + " out.png", "no skin NoSuch in ./skins (Dusk, Night)"},
        {"--skin ../skins/Night --title out.png", "no skin ../skins/Night"},
        {"--level fifo.lev out.png", "level file fifo.lev is not a regular file"},
        {"--level adir out.png", "level file adir is not a regular file"},
        {"--level no-such.lev out.png", "cannot read level file no-such.lev"},
        {"--title fifo.png", "cannot write fifo.png: not a regular file"},
        {"--title adir", "cannot write adir: not a regular file"},
        {"--title afile/out.png", "afile is not a folder"},
        {"--title no-such/out.png", "no-such is not a folder"},
        {"--title", "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        // A writer blocked on a FIFO is no reader the guard can free: the timeout ends that wait.
        SToolRun run = RunTool(std::string("timeout 20 ") + STACKWIT_SHOT + " " + c.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_FALSE(std::filesystem::exists("out.png"));
    }
    EXPECT_FALSE(fifos.Rescued());
}
