// Every text of the dialogs and menus ends inside its box, measured with the game's own fonts:
// the fixed texts as the screens show them, and the widest names a player can give a pack.
#include "Harness.h"

#include "app/Game.h"
#include "app/Globals.h"
#include "editor/TestLevel.h"
#include "editor/KeptLevel.h"
#include "screens/LevelEditorScreen.h"
#include "input/Input.h"
#include "screens/KeySetupScreen.h"
#include "screens/PackScreens.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "screens/Screens.h"
#include "ui/Dialogs.h"
#include "ui/Legend.h"
#include "ui/Skins.h"
#include "ui/Text.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int KeyOk = SDLK_LCTRL, KeyCancel = SDLK_SPACE;

// Twenty of the widest letter: the longest pack name and creator there can be.
const std::string WideName(20, 'W');

// A pack whose levels have the player one step left of the exit, made current.
void MakePack(const std::string& dir, int levels, const std::string& creator = "")
{
    // Removes what an earlier scenario left under the same name, so that old levels, credits or
    // pars cannot count for this pack.
    fs::remove_all("levelpacks/" + dir);
    fs::create_directories("levelpacks/" + dir);
    for (int n = 1; n <= levels; ++n) {
        // The floor fills columns 0 to 7 of row 2, with the player at (1, 1) and the exit at (2,
        // 1) on top of it, so one step to the right solves the level.
        CWorldPartList list;
        for (int column = 0; column < 8; ++column)
            list.Add(CreatePart(TypeFloor, column, 2));
        list.Add(CreatePart(TypePlayer, 1, 1));
        list.Add(CreatePart(TypeExit, 2, 1));
        ASSERT_TRUE(list.Save(("levelpacks/" + dir + "/level" + std::to_string(n) + ".lev").c_str()));
    }
    if (!creator.empty())
        WriteTextFile("levelpacks/" + dir + "/credits.dat", "[Credits]\nCreator='" + creator + "'\n");
    ScanLevelPacks();
    // SelectPack changes CurrentPackDir, so the search selects one pack after another and stops at
    // the wanted one. Without a match the last pack stays selected and the ASSERT below reports
    // it.
    for (int index = 0; index < PackCount; ++index) {
        SelectPack(index);
        if (dir == CurrentPackDir)
            break;
    }
    ASSERT_EQ(dir, CurrentPackDir);
    CountLevels();
}

// A par.dat giving each of the current pack's levels the highest par there can be.
void WidestPar(const std::string& dir, int levels)
{
    // Each line holds the level number, the par and a digest of the level file's bytes, so the
    // files must be final before this is called. LevelFilePath follows the current pack, so dir
    // has to name that same pack.
    std::string par;
    for (int n = 1; n <= levels; ++n) {
        const std::string bytes = ReadTextFile(LevelFilePath(n));
        char line[48];
        snprintf(line, sizeof line, "%d %d %08x\n", n, MaxActionCount, LevelDigest(bytes.data(), bytes.size()));
        par += line;
    }
    WriteTextFile("levelpacks/" + dir + "/par.dat", par);
}

void RunFor(ScreenState state, unsigned limit = 2000)
{
    // Callers queue their keys before this call, so Start has to keep what is already queued.
    Script::Start(limit);
    RunScreen(state);
}

// Plays level n of the current pack, or test-plays it for the editor, to its end with Right held,
// answering with Select.
void SolveLevel(int level, int unlocked, bool editor = false)
{
    EditorMode = editor;
    SelectedLevel = level;
    UnlockedLevel = unlocked;
    // The screen is entered directly, not from stage select, so the level has to be loaded here
    // first.
    ASSERT_TRUE(WorldParts.Load(LevelFilePath(level)));
    // Right is held from frame 0 and walks the player into the exit; the tap at frame 30 answers
    // the dialog that follows.
    Script::Key(0, SDLK_RIGHT, true);
    Script::Tap(30, KeyOk);
    RunFor(StatePlay);
}

void PutParts(std::initializer_list<int> types)
{
    // Replaces the current level with the parts side by side in row 10: a player and an exit land
    // at columns 10 and 11.
    WorldParts.RemoveAll();
    int column = 10;
    for (int type : types)
        WorldParts.Add(CreatePart(type, column++, 10));
}

// The lines of text drawn from x in font that reach the column end, each with where it ends.
std::vector<std::string> Overruns(TTF_Font* font, const std::string& text, int x, int end)
{
    std::vector<std::string> overruns;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A line that ends exactly at end still fits; only one pixel more is an overrun. The
        // widths are in this build's pixels, so x and end must be scaled by the caller.
        const int right = x + TextWidth(font, line.c_str());
        if (right > end)
            overruns.push_back("\"" + line + "\" ends at " + std::to_string(right));
    }
    return overruns;
}

// The message and question boxes shown while a scenario runs, with the column of their text.
struct SShown {
    std::string Text;
    int X;
};
std::vector<SShown> Shown;
std::string LastShown;

void RecordDialogs(unsigned)
{
    // This runs on each frame, so a dialog that stays open must be recorded only when its text
    // first appears. Two dialogs in a row with the same text therefore count as one.
    if (LastShown != LastDialogText()) {
        LastShown = LastDialogText();
        Shown.push_back({LastShown, LastDialogTextX()});
    }
}

// Runs a scenario and gives the overruns of every dialog it showed; shown counts the dialogs.
std::vector<std::string> DialogOverruns(void (*scenario)(), size_t& shown)
{
    Script::Clear();
    Shown.clear();
    // LastDialogText may still hold the text of the scenario before; taking it as already seen
    // keeps that one out of this count.
    LastShown = LastDialogText();
    Script::OnFrame(RecordDialogs);
    scenario();
    std::vector<std::string> overruns;
    for (const SShown& dialog : Shown)
        for (const std::string& overrun : Overruns(DialogFont, dialog.Text, dialog.X, DialogTextEnd * ScaleFactor))
            overruns.push_back(overrun);
    shown = Shown.size();
    return overruns;
}

// A box given in the handheld's pixels, in the pixels of this build.
SDL_Rect Scaled(SDL_Rect box)
{
    // With a factor of 2, {60, 80, 200, 80} becomes {120, 160, 400, 160}. The casts are needed
    // because SDL_Rect has 16-bit fields and braces do not allow narrowing.
    const int s = ScaleFactor;
    return {static_cast<Sint16>(box.x * s), static_cast<Sint16>(box.y * s), static_cast<Uint16>(box.w * s),
        static_cast<Uint16>(box.h * s)};
}

// The frame the screen composes: the title picture and the box, no text.
SDL_Surface* BoxOverTitle(SDL_Rect box)
{
    // The conversion serves to get a surface of the same size and pixel format; its content is
    // wiped next. The caller owns the result and must free it.
    SDL_Surface* picture = SDL_ConvertSurface(BackBuffer, BackBuffer->format, SDL_SWSURFACE);
    SDL_FillRect(picture, nullptr, 0);
    SDL_BlitSurface(Images[ImageTitleScreen], nullptr, picture, nullptr);
    // DrawMenuBox takes two corners, not a width and height. The box colours have to be set before
    // the picture is made, or it would not match the frames the screen draws.
    DrawMenuBox(picture, box.x, box.y, box.x + box.w, box.y + box.h);
    return picture;
}

// Pixels of drawn that differ from the picture without text anywhere but inside the box's border,
// which is ScaleFactor + 1 pixels thick.
int ChangedOutside(SDL_Surface* drawn, SDL_Surface* picture, SDL_Rect box)
{
    int changed = 0;
    for (int y = 0; y < drawn->h; ++y)
        for (int x = 0; x < drawn->w; ++x) {
            const int border = ScaleFactor + 1;
            // With a factor of 1 the border is 2, so for a box from x 60 to 260 the columns 62 to
            // 258 may change and the rest may not.
            const bool inside = x >= box.x + border && x <= box.x + box.w - border && y >= box.y + border
                && y <= box.y + box.h - border;
            // pitch counts bytes and a pixel takes two, hence the division; SetUp checks that
            // pixel size.
            const Uint16 a = static_cast<Uint16*>(drawn->pixels)[y * drawn->pitch / 2 + x];
            const Uint16 b = static_cast<Uint16*>(picture->pixels)[y * picture->pitch / 2 + x];
            changed += !inside && a != b ? 1 : 0;
        }
    return changed;
}

// Compares every frame from frame From on with the picture without text.
struct SWatch {
    SDL_Rect Box;
    unsigned From;
    SDL_Surface* Picture;
    int Changed;
    // Counted so that a run which ended too early cannot pass with nothing compared.
    unsigned Frames;
} Watch;

void WatchFrames(unsigned frame)
{
    if (frame < Watch.From)
        return;
    Watch.Changed += ChangedOutside(BackBuffer, Watch.Picture, Watch.Box);
    ++Watch.Frames;
}

// Starts the game for each test, then sets colours that make stray text visible. The tests change
// global state such as the parts, the test level and the editor flag, so TearDown resets it before
// the base class does its own clean-up.
class TextFitTest : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        ASSERT_NE(Images[ImageTitleScreen], nullptr);
        ASSERT_EQ(BackBuffer->format->BytesPerPixel, 2);
        // A translucent box, so that text over the border or beside the box shows as a change.
        MenuBoxColor = {20, 40, 200, 160};
        MenuBoxBorderColor = {250, 250, 0, 255};
        TextColor = {255, 255, 255, 0};
    }
    void TearDown() override
    {
        WorldParts.RemoveAll();
        LevelChanged = false;
        ReleaseTestLevel();
        EditorMode = false;
        StartedGameTest::TearDown();
    }
};
}

TEST_F(TextFitTest, EveryDialogTextEndsInsideTheDialogBox)
{
    struct Case {
        const char* Name;
        void (*Scenario)();
        // The expected number of dialogs; without it a scenario that opened no dialog would pass
        // with no overruns.
        size_t Dialogs;
    };
    const Case cases[] = {
        {"title menu, a pack without levels",
            [] {
                MakePack("Tiny_Pack", 0);
                // The first tap opens the message, the second closes it, and the quit ends the run
                // afterwards.
                Script::Tap(10, KeyOk);
                Script::Tap(20, KeyOk);
                Script::Quit(30);
                RunFor(StateTitleMenu);
            },
            1},
        {"pack manager, deleting a pack",
            [] {
                MakePack("Tiny_Pack", 1);
                // Down twice reaches the delete row, Select asks the question and Cancel declines
                // it.
                Script::Tap(10, SDLK_DOWN);
                Script::Tap(25, SDLK_DOWN);
                Script::Tap(40, KeyOk);
                Script::Tap(50, KeyCancel);
                Script::Quit(60);
                RunFor(StatePackManager);
            },
            1},
        {"stage select, a locked level",
            [] {
                MakePack("Tiny_Pack", 5);
                EditorMode = false;
                SelectedLevel = 5;
                UnlockedLevel = 3;
                Script::Tap(10, KeyOk);
                Script::Tap(20, KeyCancel);
                Script::Quit(30);
                RunFor(StateStageSelect);
            },
            1},
        {"stage select, deleting a level",
            [] {
                MakePack("Tiny_Pack", 5);
                EditorMode = true;
                SelectedLevel = 2;
                // In editor mode Cancel on a level asks whether to delete it; the second Cancel is
                // the answer no.
                Script::Tap(10, KeyCancel);
                Script::Tap(20, KeyCancel);
                Script::Quit(30);
                RunFor(StateStageSelect);
            },
            1},
        {"play, the next level unlocked", [] { MakePack("Tiny_Pack", 5); SolveLevel(3, 3); }, 1},
        {"play, the pack finished", [] { MakePack("Tiny_Pack", 5); SolveLevel(5, 5); }, 1},
        {"play, an earlier level again", [] { MakePack("Tiny_Pack", 5); SolveLevel(2, 4); }, 1},
        {"play, a pack with the widest par",
            [] {
                MakePack("Tiny_Pack", 5);
                // Comes after MakePack because the pars carry digests of the level files written
                // there.
                WidestPar("Tiny_Pack", 5);
                SolveLevel(5, 5);
            },
            1},
        {"test play solved",
            [] {
                MakePack("Tiny_Pack", 1);
                SolveLevel(1, 1, true);
            },
            1},
        {"editor, no player",
            [] {
                EditorMode = true;
                // With no player among the parts, Return brings up a message instead of a test
                // play, and the tap at frame 14 closes it.
                PutParts({TypeExit});
                Script::Tap(3, SDLK_RETURN);
                Script::Tap(14, KeyOk);
                Script::Quit(30);
                RunFor(StateLevelEditor);
            },
            1},
        {"editor, no exit",
            [] {
                EditorMode = true;
                PutParts({TypePlayer});
                Script::Tap(3, SDLK_RETURN);
                Script::Tap(14, KeyOk);
                Script::Quit(30);
                RunFor(StateLevelEditor);
            },
            1},
        // A level kept by a game that ended before it was saved, offered on entry and dropped.
        {"editor, a kept new level",
            [] {
                MakePack("Tiny_Pack", 5);
                EditorMode = true;
                PutParts({TypePlayer, TypeExit});
                // 0 keeps a level that has no number yet; the next scenario passes 5 for an
                // existing one.
                KeepLevel(0);
                Script::Tap(3, KeyCancel);
                Script::Quit(10);
                RunFor(StateLevelEditor);
            },
            1},
        {"editor, a kept level",
            [] {
                MakePack("Tiny_Pack", 5);
                EditorMode = true;
                PutParts({TypePlayer, TypeExit});
                KeepLevel(5);
                Script::Tap(3, KeyCancel);
                Script::Quit(10);
                RunFor(StateLevelEditor);
            },
            1},
        {"editor, erase all, leave unsaved, saving fails",
            [] {
                MakePack("Tiny_Pack", 1);
                // A pack directory that does not exist: the level cannot be saved.
                CopyText(CurrentPackDir, sizeof CurrentPackDir, "No_Such_Pack");
                EditorMode = true;
                SelectedLevel = 1;
                // Marks the level as changed, which is what makes leaving ask a question.
                LevelChanged = true;
                PutParts({TypePlayer, TypeExit});
                // Shift asks about erasing and Cancel declines; Escape asks about the unsaved
                // level and Select accepts; the save then fails, and Select closes that message.
                // That makes the three dialogs counted below.
                Script::Tap(3, SDLK_LSHIFT);
                Script::Tap(10, KeyCancel);
                Script::Tap(20, SDLK_ESCAPE);
                Script::Tap(25, KeyOk);
                Script::Tap(35, KeyOk);
                Script::Quit(45);
                RunFor(StateLevelEditor);
            },
            3},
    };
    for (const Case& item : cases) {
        size_t shown = 0;
        EXPECT_EQ(DialogOverruns(item.Scenario, shown), std::vector<std::string>()) << item.Name;
        EXPECT_EQ(shown, item.Dialogs) << item.Name;
    }
}

TEST_F(TextFitTest, TheKeyLegendFitsItsBoxOnBothBuilds)
{
    const bool saved = KeyboardPrompts;
    const int s = ScaleFactor;
    for (bool keyboard : {false, true}) {
        KeyboardPrompts = keyboard;
        char text[LegendTextSize];
        BuildLegendText(text, sizeof text, true);
        for (const std::string& overrun : Overruns(DialogFont, text, LegendTextX * s, (LegendBoxRight - 1) * s))
            ADD_FAILURE() << (keyboard ? "keyboard: " : "pad: ") << overrun;
        // Starts at 1 because newlines only separate lines: two of them make three lines.
        int lines = 1;
        for (const char* c = text; *c; ++c)
            lines += *c == '\n' ? 1 : 0;
        // The first line starts 6 handheld pixels below the top of the box, and each line takes
        // the font's line skip, which is already in this build's pixels.
        const int bottom = (LegendBoxTop + 6) * s + lines * TTF_FontLineSkip(DialogFont);
        EXPECT_LE(bottom, (LegendBoxBottom - 2) * s) << lines << " lines";
    }
    // Only EXPECT and ADD_FAILURE are used above, so no failure can leave the test before the flag
    // is put back.
    KeyboardPrompts = saved;
}

TEST_F(TextFitTest, TheWidestNamesAreCutToTheirBoxes)
{
    struct Case {
        const char* Name;
        void (*Scenario)();
    };
    const Case dialogs[] = {
        {"title menu, a pack without levels",
            [] {
                MakePack(WideName, 0);
                Script::Tap(10, KeyOk);
                Script::Tap(20, KeyOk);
                Script::Quit(30);
                RunFor(StateTitleMenu);
            }},
        {"pack manager, deleting the pack",
            [] {
                MakePack(WideName, 1);
                Script::Tap(10, SDLK_DOWN);
                Script::Tap(25, SDLK_DOWN);
                Script::Tap(40, KeyOk);
                Script::Tap(50, KeyCancel);
                Script::Quit(60);
                RunFor(StatePackManager);
            }},
        {"stage select, deleting a level",
            [] {
                MakePack(WideName, 5);
                EditorMode = true;
                SelectedLevel = 2;
                Script::Tap(10, KeyCancel);
                Script::Tap(20, KeyCancel);
                Script::Quit(30);
                RunFor(StateStageSelect);
            }},
        {"play, the pack finished", [] { MakePack(WideName, 2); SolveLevel(2, 2); }},
    };
    for (const Case& item : dialogs) {
        size_t shown = 0;
        EXPECT_EQ(DialogOverruns(item.Scenario, shown), std::vector<std::string>()) << item.Name;
        EXPECT_EQ(shown, 1u) << item.Name;
        // Ten letters must survive the cut. If no dialog appeared, npos makes the check fail
        // instead of reading an empty vector.
        EXPECT_NE(Shown.empty() ? std::string::npos : Shown[0].Text.find(WideName.substr(0, 10)), std::string::npos)
            << item.Name << ": the name is shown, whole or cut";
    }

    MakePack(WideName, 5, WideName);
    char text[512];
    BuildCreditsText(text, sizeof text);
    EXPECT_EQ(Overruns(DialogFont, text, 65 * ScaleFactor, DialogTextEnd * ScaleFactor), std::vector<std::string>());
    EXPECT_NE(std::strstr(text, "W... was created\nby WWWW"), nullptr) << text;

    // The status line keeps its button hints and gives up the end of the name.
    struct Status {
        bool Editor;
        int Selected, Unlocked;
        const char* End;
    };
    const Status statuses[] = {
        {true, 0, 1, " -> 5 Levels - (A) Create New Level"},
        {true, 4, 1, "... Level:4/5 - (A) Edit Level (X) Delete Level"},
        {false, 3, 3, " Level:3/5 - (A) Play Level"},
        {false, 4, 3, " Level:4/5 - Level is locked!"},
    };
    for (const Status& item : statuses) {
        EditorMode = item.Editor;
        SelectedLevel = item.Selected;
        UnlockedLevel = item.Unlocked;
        FormatStageStatus(text, sizeof text);
        EXPECT_EQ(Overruns(DialogFont, text, 2 * ScaleFactor, ScreenWidth - 1), std::vector<std::string>());
        const std::string status = text;
        // Compares only the tail, as the length of the name left depends on the font. min keeps
        // the start from wrapping below zero when the status is shorter than the expected end.
        EXPECT_EQ(status.substr(status.size() - std::min(status.size(), std::strlen(item.End))), item.End);
    }

    // The widest best count and par there can be: the name gives way to them too.
    WidestPar(WideName, 5);
    // Only level 3 gets a best count, so the locked level 4 shows the par alone. 99999 in the
    // expected texts is MaxActionCount.
    RecordBestCount(3, MaxActionCount);
    const Status counted[] = {
        {false, 3, 3, " Level:3/5 - Best 99999 Par 99999 - (A) Play Level"},
        {false, 4, 3, " Level:4/5 - Par 99999 - Level is locked!"},
    };
    for (const Status& item : counted) {
        SelectedLevel = item.Selected;
        UnlockedLevel = item.Unlocked;
        FormatStageStatus(text, sizeof text);
        EXPECT_EQ(Overruns(DialogFont, text, 2 * ScaleFactor, ScreenWidth - 1), std::vector<std::string>());
        const std::string status = text;
        EXPECT_EQ(status.substr(status.size() - std::min(status.size(), std::strlen(item.End))), item.End);
    }
}

TEST_F(TextFitTest, MenusAndTheTextEntryDrawNothingOnOrBeyondTheirBorders)
{
    struct Case {
        const char* Name;
        SDL_Rect Box;  // the box's corner, and its far corner less the near one
        void (*Scenario)();
    };
    const Case cases[] = {
        {"title menu, the widest pack name", {60, 70, 200, 95},
            [] {
                MakePack(WideName, 1);
                Script::Quit(30);
                RunFor(StateTitleMenu);
            }},
        // Twenty characters in the name entry, then the creator entry.
        {"pack manager and its text entries", {60, 80, 200, 80},
            [] {
                MakePack(WideName, 1);
                Script::Tap(10, KeyOk);
                // Nineteen presses, 15 frames apart from frame 20 to 290, leave time before the
                // confirmation at 310.
                for (unsigned press = 0; press < 19; ++press)
                    Script::Tap(20 + press * 15, SDLK_RIGHT);
                Script::Tap(310, KeyOk);
                Script::Tap(330, KeyCancel);
                Script::Quit(340);
                RunFor(StatePackManager);
            }},
        // The marker "<<" on every row in turn.
        {"key setup", {45, 44, 250, 139},
            [] {
                for (unsigned press = 0; press < ActionCount; ++press)
                    Script::Tap(10 + press * 12, SDLK_DOWN);
                // Twelve frames after the last press, so the marker's last position is drawn and
                // compared too.
                Script::Quit(10 + ActionCount * 12);
                RunFor(StateKeySetup);
            }},
    };
    for (const Case& item : cases) {
        Script::Clear();
        // The screens have faded in from frame 8 on.
        const SDL_Rect box = Scaled(item.Box);
        Watch = {box, 9, BoxOverTitle(box), 0, 0};
        Script::OnFrame(WatchFrames);
        item.Scenario();
        EXPECT_GT(Watch.Frames, 10u) << item.Name;
        EXPECT_EQ(Watch.Changed, 0) << item.Name;
        SDL_FreeSurface(Watch.Picture);
    }
}

TEST_F(TextFitTest, ADialogCutsALineThatWouldRunPastItsBorder)
{
    // A long button label from a hand-made bindings file, say.
    const std::string text = "Short line\n" + std::string(40, 'W') + "\nPress (A) to continue";
    for (bool question : {false, true}) {
        // The picture is a copy of the cleared back buffer, so both start from the same black and
        // differ only by the dialog's text.
        SDL_FillRect(BackBuffer, nullptr, 0);
        const SDL_Rect box = Scaled({60, 80, 200, 80});
        SDL_Surface* picture = SDL_ConvertSurface(BackBuffer, BackBuffer->format, SDL_SWSURFACE);
        DrawDialogBox(picture);
        Script::Clear();
        // The quit ends the dialog's wait without an answer; its last drawn frame stays in
        // BackBuffer for the comparison.
        Script::Quit(1);
        Script::Start(10);
        if (question)
            AskQuestion(text.c_str());
        else
            ShowMessage(text.c_str());
        EXPECT_EQ(ChangedOutside(BackBuffer, picture, box), 0) << question;
        // The recorded text is the uncut one. DialogOverruns depends on this: were the cut text
        // recorded, a fixed text too long for its box would never be reported.
        EXPECT_EQ(LastDialogText(), text) << question;
        EXPECT_EQ(LastDialogTextX(), (question ? QuestionTextX : MessageTextX) * ScaleFactor);
        SDL_FreeSurface(picture);
    }
    CurrentScreen = StateTitleMenu;
}

TEST_F(TextFitTest, FitTextCutsTheTextWithAMarkOrLeavesItWhole)
{
    // The exact width of ten letters is the turning point: at this width the text stays whole, at
    // one pixel less it is cut.
    const int wide = TextWidth(DialogFont, "WWWWWWWWWW");
    ASSERT_GT(wide, 50);
    struct Case {
        const char* Text;
        int MaxWidth;
        const char* Before;
        const char* After;
        const char* Expected;  // nullptr: a cut text that fits, ending in "..."
    };
    // The text before and after counts towards the width, so adding < and > at the exact width
    // forces a cut. Where not even the mark fits, as with the width of two dots, the result is
    // empty.
    const Case cases[] = {
        {"WWWWWWWWWW", wide, "", "", "WWWWWWWWWW"},
        {"WWWWWWWWWW", wide - 1, "", "", nullptr},
        {"WWWWWWWWWW", wide, "<", ">", nullptr},
        {"WWWW WWWWW", TextWidth(DialogFont, "WWWW ..."), "", "", "WWWW..."},  // no space before the mark
        {"WWWWWWWWWW", TextWidth(DialogFont, ".."), "", "", ""},
        {"", 0, "", "", ""},
    };
    for (const Case& item : cases) {
        char out[32];
        FitText(out, sizeof out, DialogFont, item.Text, item.MaxWidth, item.Before, item.After);
        if (item.Expected) {
            EXPECT_STREQ(out, item.Expected) << item.Text << " in " << item.MaxWidth;
            continue;
        }
        const std::string cut = out;
        ASSERT_GT(cut.size(), 3u) << item.Text << " in " << item.MaxWidth;
        const std::string line = item.Before + cut + item.After;
        EXPECT_LE(TextWidth(DialogFont, line.c_str()), item.MaxWidth) << line;
        EXPECT_EQ(cut.substr(cut.size() - 3), "...") << cut;
        // One more letter would not have fitted.
        const std::string longer = item.Before + std::string(cut.size() - 2, 'W') + "..." + item.After;
        // cut has size - 3 letters, so size - 2 is one more: nine characters are six letters and
        // the mark, and the longer line has seven.
        EXPECT_GT(TextWidth(DialogFont, longer.c_str()), item.MaxWidth) << longer;
    }
    char out[32];
    EXPECT_STREQ(FitText(out, sizeof out, nullptr, "no font, no cut", 1), "no font, no cut");

    char line[128];
    // The limit is the width of the expected line itself, so the fixed words and both numbers take
    // their share first and two letters of the name remain.
    FormatFitted(line, sizeof line, DialogFont, TextWidth(DialogFont, "Pack: WW... level 12 of 30"),
        "Pack: %s level %d of %d", "WWWWWWWWWW", 12, 30);
    EXPECT_STREQ(line, "Pack: WW... level 12 of 30");
    FormatFitted(line, sizeof line, DialogFont, 1000, "Pack: %s level %d", "Hills", 3);
    EXPECT_STREQ(line, "Pack: Hills level 3");
}
