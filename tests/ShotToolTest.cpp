// stackwit-shot renders the title menu and a level's first faded-in frame to PNG files.
#include "Harness.h"

#include "app/Files.h"

#include <SDL/SDL_image.h>

#include <cstdlib>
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
        // The output name is relative, so the picture lands in the current directory, where
        // IMG_Load looks for it. The tool's error output is dropped.
        std::string command = std::string(STACKWIT_SHOT) + " " + item.Arguments + " " + item.Output + " 2>/dev/null";
        // A failed run ends the test here, before a picture that was not written is loaded.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        SDL_Surface* picture = IMG_Load(item.Output);
        ASSERT_NE(picture, nullptr) << item.Output;
        EXPECT_EQ(picture->w, 320);
        EXPECT_EQ(picture->h, 240);
        EXPECT_GT(ColourCount(picture), 12u) << item.Output;
        SDL_FreeSurface(picture);
    }
    // Checked after all three runs, so a settings file left by any of them fails the test.
    EXPECT_FALSE(FileExists("settings.dat"));
    EXPECT_FALSE(FileExists("joystick.def"));
    std::string missing = std::string(STACKWIT_SHOT) + " --level no-such.lev out.png 2>/dev/null";
    EXPECT_NE(std::system(missing.c_str()), 0);
}
