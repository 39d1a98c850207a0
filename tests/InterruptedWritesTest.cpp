// Level and pack deletions cut short by a kill after any rename or removal, the leftovers of killed saves, and saves
// on a storage with no room left, through the editor's real screen.
#include "Harness.h"

#include "base/Files.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "app/Settings.h"
#include "editor/TestLevel.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "ui/Dialogs.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Renames the program may still make before it is killed: -1 for no kill, 0 for a kill at the
// next rename, before it is made.
int RenamesBeforeKill = -1;
// The same for the removals of entries relative to a directory (a pack's deletion).
int RemovalsBeforeKill = -1;
}

extern "C" int unlinkat(int directory, const char* name, int flags) noexcept
{
    if (RemovalsBeforeKill == 0)
        raise(SIGKILL);
    int result = static_cast<int>(syscall(SYS_unlinkat, directory, name, flags));
    if (RemovalsBeforeKill > 0 && --RemovalsBeforeKill == 0)
        raise(SIGKILL);
    return result;
}

// Every rename of this test program passes here, so that a child process can be killed after
// any number of them, as a kill at a random moment would stop it.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (RenamesBeforeKill == 0)
        raise(SIGKILL);
    int result = renameat(AT_FDCWD, from, AT_FDCWD, to);
    if (RenamesBeforeKill > 0 && --RenamesBeforeKill == 0)
        raise(SIGKILL);
    return result;
}

namespace {
// Runs step in a child process that is killed after the given number of renames; true when
// the kill came, false when the step ended before it.
bool KilledAfterRenames(int renames, const std::function<void()>& step)
{
    pid_t child = fork();
    if (child == 0) {
        RenamesBeforeKill = renames;
        step();
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Every regular file under the current directory with its bytes, except the filler.
std::map<std::string, std::string> Snapshot()
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("."))
        if (entry.is_regular_file() && entry.path().filename() != "fill")
            files[entry.path().string()] = ReadTextFile(entry.path().string());
    return files;
}

std::set<std::string> Names(const std::string& directory)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

class InterruptedWritesTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        fs::remove_all("levelpacks");
        fs::create_directories("levelpacks/Pack");
    }
    void TearDown() override
    {
        PackCount = 0;
        CurrentPackName[0] = '\0';
        CurrentPackDir[0] = '\0';
        LevelCount = 0;
        GameDirTest::TearDown();
    }
    // The pack "Pack" with levels 1..count, each file naming its original number; counted.
    static void MakePack(int count)
    {
        fs::remove_all("levelpacks/Pack");
        fs::create_directories("levelpacks/Pack");
        for (int n = 1; n <= count; ++n)
            WriteTextFile(LevelPath(n), "level " + std::to_string(n));
        ScanLevelPacks();
        CountLevels();
        ASSERT_EQ(LevelCount, count);
    }
    static std::string LevelPath(int n)
    {
        return "levelpacks/Pack/level" + std::to_string(n) + ".lev";
    }
};
}

TEST_F(InterruptedWritesTest, ADeletionKilledAfterAnyRenameIsFinishedByTheNextCount)
{
    struct Case {
        int Levels;
        int Deleted;
    };
    // Level 26 is a probe of the count: a gap there would hide every level above it.
    const Case cases[] = {{4, 2}, {4, 4}, {27, 1}, {27, 26}};
    for (const Case& c : cases) {
        // One rename takes the level away, one more per level above it moves that level down.
        const int renames = 1 + c.Levels - c.Deleted;
        for (int kill = 0; kill <= renames; ++kill) {
            SCOPED_TRACE("level " + std::to_string(c.Deleted) + " of " + std::to_string(c.Levels) + ", killed after "
                + std::to_string(kill) + " renames");
            MakePack(c.Levels);
            ASSERT_TRUE(KilledAfterRenames(kill, [&c] { DeleteLevel(c.Deleted); }));
            // The finishing can itself be killed; the count after it finishes the rest.
            if (kill >= 1 && kill < renames) {
                ASSERT_TRUE(KilledAfterRenames(1, [] { CountLevels(); }));
            }
            LevelCount = 0;
            CountLevels();

            std::vector<int> expected;
            for (int n = 1; n <= c.Levels; ++n)
                if (kill == 0 || n != c.Deleted)
                    expected.push_back(n);
            ASSERT_EQ(LevelCount, static_cast<int>(expected.size()));
            std::set<std::string> files;
            for (int n = 1; n <= LevelCount; ++n) {
                EXPECT_EQ(ReadTextFile(LevelPath(n)), "level " + std::to_string(expected[n - 1])) << "level " << n;
                files.insert("level" + std::to_string(n) + ".lev");
            }
            EXPECT_EQ(Names("levelpacks/Pack"), files) << "no duplicate above the last level, nothing else left";
        }
    }
}

TEST_F(InterruptedWritesTest, APackDeletionKilledAfterAnyRemovalIsFinishedByTheNextOne)
{
    // Five levels, the credits, a renumbering's marker and a save's leftover: eight removals.
    const int removals = 8;
    for (int kill = 0; kill <= removals; ++kill) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + " removals");
        MakePack(5);
        WriteTextFile("levelpacks/Pack/credits.dat", "[Credits]\nCreator='Me'\n");
        WriteTextFile("levelpacks/Pack/.renumbering", "level 6");
        WriteTextFile("levelpacks/Pack/.level2.lev.tmp-a1B2c3", "partial");
        pid_t child = fork();
        if (child == 0) {
            RemovalsBeforeKill = kill;
            DeleteLevelPack();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) || kill == removals);
        // Whatever is left is still listed, and one more deletion takes all of it.
        ScanLevelPacks();
        ASSERT_EQ(PackCount, 1);
        DeleteLevelPack();
        EXPECT_FALSE(fs::exists("levelpacks/Pack"));
        EXPECT_EQ(PackCount, 0);
        fs::create_directories("levelpacks/Pack");
    }
}

TEST_F(InterruptedWritesTest, LeftoversOfKilledSavesGoAtTheNextSaveOfTheSameFile)
{
    const char* gone[] = {".settings.dat.tmp-a1B2c3", ".settings.dat.tmp-Zz9876"};
    // Another file's leftovers, names that only look alike, and a directory of a leftover's name.
    const char* kept[] = {".joystick.def.tmp-a1B2c3", "settings.dat.tmp-a1B2c3", ".settings.dat.tmp-a1B2c",
        ".settings.dat.tmp-a1B2c3x", "x.settings.dat.tmp-a1B2c3"};
    for (const char* name : gone)
        WriteTextFile(name, "partial");
    for (const char* name : kept)
        WriteTextFile(name, "partial");
    fs::create_directory(".settings.dat.tmp-d1r3c7");
    WriteTextFile("levelpacks/Pack/.level2.lev.tmp-q1w2e3", "partial");
    WriteTextFile("levelpacks/Pack/.level1.lev.tmp-q1w2e3", "partial");

    ASSERT_TRUE(WriteFileAtomically("./settings.dat", "new", 3));
    ASSERT_TRUE(WriteFileAtomically("./levelpacks/Pack/level2.lev", "2", 1));
    EXPECT_EQ(ReadTextFile("settings.dat"), "new");
    for (const char* name : gone)
        EXPECT_FALSE(fs::exists(name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory(".settings.dat.tmp-d1r3c7"));
    EXPECT_EQ(Names("levelpacks/Pack"), (std::set<std::string>{"level2.lev", ".level1.lev.tmp-q1w2e3"}));
}

namespace {
constexpr int KeyPlace = SDLK_LCTRL, KeyBack = SDLK_ESCAPE;

std::string LevelBytes(int floorColumn)
{
    const unsigned char records[] = {TypePlayer, 1, 1, TypeExit, 3, 1, TypeFloor,
        static_cast<unsigned char>(floorColumn), 2};
    return std::string(reinterpret_cast<const char*>(records), sizeof records);
}

// Writes a file until the storage takes no byte more.
void FillToTheBrim(const char* path)
{
    int descriptor = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(descriptor, 0);
    static const char block[65536] = {};
    for (size_t size = sizeof block; size >= 1; size /= 2)
        while (write(descriptor, block, size) > 0) {
        }
    close(descriptor);
    int probe = open("probe", O_WRONLY | O_CREAT, 0644);
    bool refused = probe < 0 || write(probe, "x", 1) != 1 || fsync(probe) != 0;
    if (probe >= 0)
        close(probe);
    fs::remove("probe");
    ASSERT_TRUE(refused) << "the storage still takes bytes";
}

// The started game working in a small memory file system of its own, mounted for the test.
class FullStorageTest : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a memory file system needs root";
        fs::create_directory("store");
        if (mount("tmpfs", "store", "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "a memory file system cannot be mounted here: " << strerror(errno);
        Mounted = true;
        // From here on the screens read only level files, and those come from the store.
        ASSERT_EQ(chdir("store"), 0);
        EditorMode = true;
        ReleaseTestLevel();
    }
    void TearDown() override
    {
        WorldParts.RemoveAll();
        LevelChanged = false;
        ReleaseTestLevel();
        if (chdir(Dir.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << Dir;
        if (Mounted && umount("store") != 0)
            ADD_FAILURE() << "cannot unmount " << Dir << "/store";
        StartedGameTest::TearDown();
    }
    bool Mounted = false;
};
}

TEST_F(FullStorageTest, SavesFailKeepingEveryFileAndTheEditorSaysSo)
{
    // What an earlier run left in the store: a pack of three levels, settings and bindings.
    fs::create_directories("levelpacks/Full");
    for (int n = 1; n <= 3; ++n)
        WriteTextFile("levelpacks/Full/level" + std::to_string(n) + ".lev", LevelBytes(n));
    WriteTextFile("settings.dat", "Volume=40\nStartScreenX=20\nStartScreenY=24\nSkin=\n");
    WriteTextFile("joystick.def", "34 273 UP\n");
    ScanLevelPacks();
    ASSERT_STREQ(CurrentPackDir, "Full");
    CountLevels();
    FillToTheBrim("fill");
    const std::map<std::string, std::string> before = Snapshot();

    struct Case {
        const char* Name;
        int Selected;       // 0 for a new level
        int Key;            // back, then confirm the save
        const char* Message;
    };
    const Case cases[] = {
        {"saving level 2", 2, KeyBack, "The level could not be saved!\n"},
        {"saving a new level", 0, KeyBack, "The level could not be saved!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WorldParts.RemoveAll();
        ASSERT_TRUE(WorldParts.Load("./levelpacks/Full/level2.lev"));
        WorldParts.Add(CreatePart(TypeBox, 5, 1));
        const int parts = WorldParts.ItemCount;
        SelectedLevel = c.Selected;
        LevelChanged = true;
        Script::Clear();
        Script::Tap(3, c.Key);
        Script::Tap(8, KeyPlace);      // save it
        Script::Tap(14, KeyPlace);     // closes the message
        Script::Quit(30);
        CurrentScreen = StateLevelEditor;
        Script::Start(100);
        RunScreen(StateLevelEditor);
        EXPECT_EQ(Script::Frame(), 31u) << "the editor stays open until the quit";
        EXPECT_EQ(std::strncmp(LastDialogText(), c.Message, std::strlen(c.Message)), 0) << LastDialogText();
        EXPECT_TRUE(LevelChanged);
        EXPECT_FALSE(TestLevelHeld());
        EXPECT_EQ(SelectedLevel, c.Selected);
        EXPECT_EQ(WorldParts.ItemCount, parts);
        EXPECT_EQ(LevelCount, 3);
        EXPECT_EQ(Snapshot(), before);
    }

    // Quitting writes the settings and the bindings: neither fits, and both stay as they were.
    Volume = 96;
    StopGame();
    EXPECT_EQ(Snapshot(), before);

    // When leftovers of killed saves are what fills the storage, the next save clears them first.
    fs::remove("fill");
    WriteTextFile(".settings.dat.tmp-k1ll3d", std::string(64 * 1024, 'x'));
    FillToTheBrim("fill");
    SaveSettings();
    EXPECT_EQ(ReadTextFile("settings.dat"), "Volume=96\nStartScreenX=20\nStartScreenY=24\nSkin=\n");
    EXPECT_FALSE(fs::exists(".settings.dat.tmp-k1ll3d"));
}

TEST_F(FullStorageTest, ABestCountThatFindsNoRoomKeepsTheOldFileAndIsWrittenOnceThereIs)
{
    fs::create_directories("levelpacks/Full");
    WriteTextFile("levelpacks/Full/level1.lev", LevelBytes(1));
    WriteTextFile("Full.best", "1 30\n");
    ScanLevelPacks();
    ASSERT_STREQ(CurrentPackDir, "Full");
    FillToTheBrim("fill");
    const std::map<std::string, std::string> before = Snapshot();
    RecordBestCount(1, 12);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(BestCount(1), 12) << "the game still knows the count it could not store";
    fs::remove("fill");
    RecordBestCount(1, 20);
    EXPECT_EQ(ReadTextFile("Full.best"), "1 12\n");
}
