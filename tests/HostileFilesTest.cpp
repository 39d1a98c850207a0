// Files that never end, FIFOs, devices and directories in the places of the game's files, and
// the writers' handling of links, blocked names and directories that take no new file.
#include "Harness.h"

#include "base/Files.h"
#include "app/DisplayChoice.h"
#include "app/Globals.h"
#include "app/Settings.h"
#include "audio/Sound.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "packs/Par.h"
#include "packs/Progress.h"
#include "ui/Skins.h"
#include "world/PartKinds.h"
#include "world/PartList.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr unsigned ChildSeconds = 10;

enum ChildOutcome { ChildKeptItsPromise, ChildBrokeItsPromise, ChildHung, ChildCrashed };

// Runs check in a child process with an alarm, so that a reader that waits or loops forever
// fails the test instead of hanging it. The check answers whether the reader kept its promise.
ChildOutcome RunInChild(const std::function<bool()>& check)
{
    pid_t child = fork();
    if (child == 0) {
        alarm(ChildSeconds);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return ChildCrashed;
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? ChildHung : ChildCrashed;
    return WEXITSTATUS(status) == 0 ? ChildKeptItsPromise : ChildBrokeItsPromise;
}

const char* Describe(ChildOutcome outcome)
{
    switch (outcome) {
    case ChildKeptItsPromise:
        return "kept its promise";
    case ChildBrokeItsPromise:
        return "gave a wrong result";
    case ChildHung:
        return "hung";
    default:
        return "crashed";
    }
}

enum HostileKind { KindFifo, KindEndless, KindDirectory };

void MakeHostile(const std::string& path, HostileKind kind)
{
    fs::remove_all(path);
    if (kind == KindFifo)
        ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
    else if (kind == KindEndless)
        fs::create_symlink("/dev/zero", path);
    else
        fs::create_directory(path);
}

class HostileFilesTest : public GameDirTest {
protected:
    void SetUp() override
    {
        GameDirTest::SetUp();
        SavedSoundEnabled = SoundEnabled;
        SoundEnabled = false;  // the settings reader must not reach for a mixer
        fs::create_directories("levelpacks/Pack");
        CopyText(CurrentPackDir, PackNameSize, "Pack");
        CopyText(CurrentPackName, PackNameSize, "Pack");
    }
    void TearDown() override
    {
        SoundEnabled = SavedSoundEnabled;
        CurrentPackDir[0] = '\0';
        CurrentPackName[0] = '\0';
        WorldParts.RemoveAll();
        GameDirTest::TearDown();
    }
    bool SavedSoundEnabled = false;
};
}

TEST_F(HostileFilesTest, ReadersNeitherWaitNorLoopOnFilesThatNeverEnd)
{
    struct Reader {
        const char* Name;
        const char* Path;
        std::function<bool()> Check;  // runs the reader; true when it fell back as it should
    };
    const Reader readers[] = {
        {"level file", "levelpacks/Pack/level1.lev",
            [] {
                WorldParts.RemoveAll();
                WorldParts.Add(CreatePart(TypeBox, 4, 4));
                // Refused, and the list keeps what it had: the caller decides what to show.
                return !WorldParts.Load("./levelpacks/Pack/level1.lev") && WorldParts.ItemCount == 1;
            }},
        {"level count", "levelpacks/Pack/level1.lev",
            [] {
                CountLevels();
                return LevelCount == 1;
            }},
        {"settings", "settings.dat",
            [] {
                Volume = 7;
                LoadSettings();
                return Volume == 128;
            }},
        {"bindings", "joystick.def",
            [] {
                CButtonBindings bindings;
                bindings.DefineDefaults();
                return !bindings.LoadBindings("./joystick.def") && bindings.BoundKey(ActionUp) == SDLK_UP;
            }},
        {"progress", "Pack.dat",
            [] {
                LevelCount = 10;
                UnlockedLevel = 5;
                LoadProgress();
                return UnlockedLevel == 1;
            }},
        {"best counts", "Pack.best",
            [] {
                LoadBestCounts();
                return BestCount(1) == 0;
            }},
        {"par", "levelpacks/Pack/par.dat", [] { return LevelPar(1) == 0; }},
        {"display choice", "display.txt",
            [] {
                const SDisplayChoice choice = LoadDisplayChoice();
                return !choice.FullScreen && choice.Scale == 0;
            }},
        {"credits", "levelpacks/Pack/credits.dat",
            [] {
                char creator[CreatorSize];
                return !ReadPackCreator(creator) && creator[0] == '\0';
            }},
    };
    const HostileKind kinds[] = {KindFifo, KindEndless, KindDirectory};
    const char* kindNames[] = {"a FIFO", "a link to /dev/zero", "a directory"};
    for (const Reader& reader : readers) {
        for (HostileKind kind : kinds) {
            MakeHostile(reader.Path, kind);
            ChildOutcome outcome = RunInChild(reader.Check);
            EXPECT_EQ(outcome, ChildKeptItsPromise)
                << "the " << reader.Name << " reader " << Describe(outcome) << " on " << kindNames[kind];
            fs::remove_all(reader.Path);
        }
    }
}

TEST_F(HostileFilesTest, ALevelFileIsReadNoFurtherThanAnyLevelCanReach)
{
    // Junk records over a quarter of a megabyte, then a player: no level the game writes is that
    // long, and the reading stops before it. A 2 GB sparse file costs no more.
    std::string bytes(256 * 1024 + 3, '\0');
    bytes[bytes.size() - 3] = static_cast<char>(TypePlayer);
    WriteTextFile("levelpacks/Pack/level1.lev", bytes);
    ASSERT_TRUE(WorldParts.Load("./levelpacks/Pack/level1.lev"));
    EXPECT_EQ(WorldParts.ItemCount, 0);

    ASSERT_EQ(truncate("levelpacks/Pack/level1.lev", 2LL * 1024 * 1024 * 1024), 0);
    EXPECT_EQ(RunInChild([] { return WorldParts.Load("./levelpacks/Pack/level1.lev") && WorldParts.ItemCount == 0; }),
        ChildKeptItsPromise);
}

TEST_F(HostileFilesTest, WritesFollowLinksAndAreNotStoppedByBlockedNames)
{
    // A link keeps being a link; its target gets the new bytes.
    fs::create_directories("real");
    WriteTextFile("real/settings.dat", "old");
    fs::create_symlink("real/settings.dat", "settings.dat");
    ASSERT_TRUE(WriteFileAtomically("./settings.dat", "new", 3));
    EXPECT_TRUE(fs::is_symlink("settings.dat"));
    EXPECT_EQ(ReadTextFile("real/settings.dat"), "new");

    // Directories standing where a fixed temporary name would go change nothing.
    fs::create_directory("joystick.def.tmp");
    fs::create_directory(".joystick.def.tmp-XXXXXX");
    ASSERT_TRUE(WriteFileAtomically("./joystick.def", "bindings", 8));
    EXPECT_EQ(ReadTextFile("joystick.def"), "bindings");

    // Nothing is left beside the files, and the game would recognise any leftover.
    for (const auto& entry : fs::directory_iterator("real"))
        EXPECT_EQ(entry.path().filename(), "settings.dat");
    EXPECT_TRUE(IsTemporaryFileName(".settings.dat.tmp-a8Zq01"));
    const char* others[] = {"settings.dat", "level1.lev", "Pack.dat", ".tmp-abcdef", "x.tmp", "credits.dat.tmp"};
    for (const char* name : others)
        EXPECT_FALSE(IsTemporaryFileName(name)) << name;
}

TEST_F(HostileFilesTest, AWriteReplacesNothingButARegularFile)
{
    // The test's own nodes: a FIFO, and as root a character device (the numbers of the null
    // device, so that even a wrong write would go nowhere).
    ASSERT_EQ(mkfifo("fifo", 0666), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(mknod("device", S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    fs::create_directory("folder");
    fs::create_symlink("fifo", "to-fifo");
    fs::create_symlink("device", "to-device");
    fs::create_symlink("folder", "to-folder");
    fs::create_symlink("nowhere", "dangling");
    const char* refused[] = {"./fifo", "./to-fifo", "./folder", "./to-folder", "./dangling", "./device", "./to-device"};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        if (!root && strstr(path, "device"))
            continue;
        const fs::file_status before = fs::symlink_status(path);
        EXPECT_FALSE(WriteFileAtomically(path, "new", 3));
        EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    }
    EXPECT_TRUE(fs::is_fifo("fifo"));
    EXPECT_TRUE(!root || fs::is_character_file("device"));
    EXPECT_TRUE(fs::is_empty("folder"));
    EXPECT_FALSE(fs::exists(fs::symlink_status("nowhere")));
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().c_str())) << entry.path();
}

TEST_F(HostileFilesTest, WritesIntoAPackFollowNoLink)
{
    // What an unpacked archive may plant: a level and the credits linked out of the pack, a
    // level linked to a device, and a whole pack that is a link.
    fs::create_directories("outside");
    WriteTextFile("outside/dotfile", "mine");
    ASSERT_EQ(mkfifo("outside/fifo", 0666), 0);
    fs::create_symlink("../../outside/dotfile", "levelpacks/Pack/level1.lev");
    fs::create_symlink("../../outside/fifo", "levelpacks/Pack/level2.lev");
    fs::create_symlink("../../outside/dotfile", "levelpacks/Pack/credits.dat");
    fs::create_directory_symlink("../outside", "levelpacks/Linked");

    CWorldPartList& list = WorldParts;
    list.RemoveAll();
    list.Add(CreatePart(TypePlayer, 1, 1));
    // A link at a level's own name is replaced by the level; the file it led to stays as it was.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(list.Save(LevelFilePath(n), PacksDir));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(LevelFilePath(n))));
        EXPECT_EQ(fs::file_size(LevelFilePath(n)), 3u);
    }
    CreateLevelPack("Pack", "Someone");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("levelpacks/Pack/credits.dat")));
    EXPECT_EQ(ReadTextFile("outside/dotfile"), "mine");
    EXPECT_TRUE(fs::is_fifo("outside/fifo"));

    // A pack that is a link takes no write at all: the editor then tells of a failed save.
    CopyText(CurrentPackDir, PackNameSize, "Linked");
    EXPECT_FALSE(list.Save(LevelFilePath(1), PacksDir));
    CreateLevelPack("Linked", "Someone");
    // Nor does a path that climbs out of the packs.
    EXPECT_FALSE(WriteFileAtomically("./levelpacks/../outside/level1.lev", "x", 1, PacksDir));
    EXPECT_FALSE(WriteFileAtomically("./levelpacks/Pack/../../outside/level1.lev", "x", 1, PacksDir));
    EXPECT_FALSE(fs::exists("outside/level1.lev"));
    EXPECT_FALSE(fs::exists("outside/credits.dat"));
    for (const auto& entry : fs::directory_iterator("outside"))
        EXPECT_FALSE(IsTemporaryFileName(entry.path().filename().c_str())) << entry.path();
}

TEST_F(HostileFilesTest, AFileInADirectoryThatTakesNoNewFileIsRewrittenInPlace)
{
    fs::create_directories("locked");
    WriteTextFile("locked/settings.dat", "an older and longer text");
    // The directory takes no new file for the writer, but the file itself is the writer's.
    const uid_t nobody = 65534;
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown("locked/settings.dat", nobody, nobody), 0);
        ASSERT_EQ(chmod(".", 0711), 0);  // the test's own directory is private
    }
    ASSERT_EQ(chmod("locked", 0555), 0);
    ChildOutcome outcome = RunInChild([root, nobody] {
        if (root && (setgid(nobody) != 0 || setuid(nobody) != 0))
            return false;
        return WriteFileAtomically("locked/settings.dat", "new", 3);
    });
    chmod("locked", 0755);
    chmod(".", 0700);
    EXPECT_EQ(outcome, ChildKeptItsPromise) << Describe(outcome);
    EXPECT_EQ(ReadTextFile("locked/settings.dat"), "new");
}

// The scans read a real directory's entries by what they lead to: links are followed, a link
// that leads nowhere has no type, and a FIFO is only looked at, never opened.
TEST_F(HostileFilesTest, ScansSeeEachEntryAsWhatItLeadsTo)
{
    fs::create_directories("odd/.hidden");
    fs::create_directories("odd/pack");
    fs::create_symlink("pack", "odd/link-to-pack");
    fs::create_symlink("no-such-entry", "odd/dangling");
    fs::create_symlink("loop", "odd/loop");
    ASSERT_EQ(mkfifo("odd/fifo", 0666), 0);
    WriteTextFile("odd/file", "x");
    const std::map<std::string, mode_t> expected = {{".", S_IFDIR}, {"..", S_IFDIR}, {".hidden", S_IFDIR},
        {"pack", S_IFDIR}, {"link-to-pack", S_IFDIR}, {"dangling", 0}, {"loop", 0}, {"fifo", S_IFIFO},
        {"file", S_IFREG}};

    ChildOutcome outcome = RunInChild([&expected] {
        std::map<std::string, mode_t> seen;
        CDirectoryReader reader("odd");
        SEntrySource entries = reader.Entries();
        const char* name;
        mode_t type;
        while (entries.Next(entries.Context, &name, &type))
            seen[name] = type;
        return seen == expected;
    });
    EXPECT_EQ(outcome, ChildKeptItsPromise) << "the listing " << Describe(outcome);

    ScanLevelPacksIn("odd");
    ScanSkinsIn("odd");
    int taken = ScanMusicFiles("odd", [](int, const char*) {});
    const std::set<std::string> directories = {"pack", "link-to-pack"};
    EXPECT_EQ(std::set<std::string>(PackNames, PackNames + PackCount), directories);
    EXPECT_EQ(std::set<std::string>(SkinNames, SkinNames + SkinCount), directories);
    EXPECT_EQ(taken, 2);  // the FIFO and the file

    // A directory that does not open lists nothing.
    ScanLevelPacksIn("no-such-directory");
    EXPECT_EQ(PackCount, 0);
    EXPECT_STREQ(CurrentPackName, "");
}
