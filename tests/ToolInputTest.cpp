// Bad input to the project's tools: a missing, oversized or odd file (a FIFO, a folder, a file
// where a folder belongs) gets one line on standard error and status 2, and never a wait.
#include "FifoGuard.h"
#include "Harness.h"

#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A whole map that builds: two R moves take the player from column 0 to the D in column 2, over a
// row of floor. Packs meant to be refused use it too, so the single thing wrong with them is the
// one their case names.
const char* const GoodMap = "solution: RR\nmap:\n@.D\n###\n";

// One command line and what its refusal must say. Command goes to RunTool as shell text, so a case
// can redirect input with < or pass an empty argument as ''.
struct SRefusal {
    const char* Name;
    std::string Command;
    const char* Says;  // words the one line must hold
};

// Runs the cases in order in the current folder, so files made before the call are shared by them.
// The checks don't stop at the first failure, and the trace names the case that failed.
void ExpectRefusals(const std::vector<SRefusal>& cases)
{
    for (const SRefusal& c : cases) {
        SCOPED_TRACE(c.Name);
        SToolRun run = RunTool(c.Command);
        EXPECT_EQ(run.Status, 2);
        // Needed beside the next check: with empty text, find gives npos and size() - 1 wraps
        // round to the same value, so silence would pass as one line.
        EXPECT_FALSE(run.Err.empty());
        // The first newline must also be the last character. Text such as "a\nb\n" fails, with 1
        // against 3, and so does a line that isn't ended.
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    }
}

std::string Levels(const std::string& arguments)
{
    return std::string(STACKWIT_LEVELS) + " " + arguments;
}

// A pack folder SOURCE/Pack holding the given files.
void MakePack(const std::string& source, const std::vector<std::pair<std::string, std::string>>& files)
{
    // Makes SOURCE and Pack in one call. With no files given the folder stays empty, which leaves
    // the name level1.txt free for a FIFO.
    fs::create_directories(source + "/Pack");
    for (const auto& [name, text] : files)
        WriteTextFile(source + "/Pack/" + name, text);
}
}

TEST_F(GameDirTest, LevelCompilerRefusesWhatIsNoPackFolderOrMapWithOneLine)
{
    MakePack("good", {{"level1.txt", GoodMap}, {"credits.dat", "[Credits]\nCreator='Me'\n"}});
    WriteTextFile("afile", "");
    // Blank lines before "map:" are allowed, so only the size makes this map too large.
    MakePack("big-map", {{"level1.txt", std::string(70000, '\n') + GoodMap}});
    // 5000 spaces pass the 4096-byte bound, and the map beside them is good, so the refusal has to
    // come from credits.dat.
    MakePack("big-credits", {{"level1.txt", GoodMap}, {"credits.dat", std::string(5000, ' ')}});
    MakePack("fifo-map", {});
    MakePack("fifo-credits", {{"level1.txt", GoodMap}});
    // The last part of the path becomes a folder as well, so the name of a map belongs to
    // something that can't be read as one.
    fs::create_directories("folder-map/Pack/level1.txt");
    // Comes after the MakePack calls because both FIFOs lie inside pack folders, which must exist
    // first.
    CFifoGuard fifos({"fifo-map/Pack/level1.txt", "fifo-credits/Pack/credits.dat"});

    ExpectRefusals({
        {"a missing source", Levels("missing out"), "missing is not a folder"},
        {"a file as the source", Levels("afile out"), "afile is not a folder"},
        {"a file as the output folder", Levels("good afile"), "cannot make the folder afile/Pack"},
        {"a FIFO map", Levels("fifo-map out"), "fifo-map/Pack/level1.txt is not a regular file"},
        {"a folder named like a map", Levels("folder-map out"), "level1.txt is not a regular file"},
        {"a map over the bound", Levels("big-map out"), "larger than 65536 bytes"},
        {"a FIFO credits.dat", Levels("fifo-credits out"), "credits.dat is not a regular file"},
        {"a credits.dat larger than the game reads", Levels("big-credits out"), "larger than 4096 bytes"},
        {"an empty output path", Levels("good ''"), "usage"},
    });
    // Asked after the commands have run, since those runs are what could get stuck on a FIFO.
    EXPECT_FALSE(fifos.Rescued());
    // The same packs without their faults build.
    SToolRun run = RunTool(Levels("good out"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(fs::is_regular_file("out/Pack/level1.lev"));
    // The credits must arrive byte for byte, not just exist.
    EXPECT_EQ(ReadTextFile("out/Pack/credits.dat"), "[Credits]\nCreator='Me'\n");
}

TEST_F(GameDirTest, SimulatorAndSolverNeverWaitOnAFifoOrAnEndlessLine)
{
    // Standard input for the simulator's FIFO case: it ends at once, so a wait there could come
    // from the level file alone.
    WriteTextFile("empty.txt", "");
    // 70004 characters before the newline, over the bound of 65536. The newline is there, so
    // length is what is wrong with the line, not a missing end.
    WriteTextFile("long.txt", "dump" + std::string(70000, ' ') + "\n");
    // A proper level, so the simulator gets past loading and on to the long script line.
    WriteMapLevel("step.lev", {"..D", "@.#", "###"});
    fs::create_directories("pack");
    CFifoGuard fifos({"fifo", "pack/level1.lev"});
    const std::string sim = STACKWIT_SIM, solve = STACKWIT_SOLVE;
    ExpectRefusals({
        {"the simulator on a FIFO level", sim + " fifo < empty.txt", "cannot read level file fifo"},
        {"a script line longer than any script needs", sim + " step.lev < long.txt", "longer than 65536"},
        {"the solver on a FIFO level", solve + " fifo", "cannot read level file fifo"},
        {"the solver on a pack whose first level is a FIFO", solve + " --pack pack", "level1.lev"},
    });
    EXPECT_FALSE(fifos.Rescued());
}

TEST_F(GameDirTest, AssetGeneratorRefusesAFileForItsFolderAndAFifoForAnOutput)
{
    const std::string assets = (fs::path(STACKWIT_SIM).parent_path() / "stackwit-assets").string();
    WriteTextFile("afile", "");
    fs::create_directories("out/graphics");
    // mkfifo doesn't make parent folders, hence out/graphics above. If the generator did wait,
    // timeout would end it after 60 seconds with status 124, which fails the check for 2.
    ASSERT_EQ(mkfifo("out/graphics/icon.png", 0666), 0);
    // A plain open of the FIFO for writing would wait for a reader for ever: the timeout makes
    // such a wait a wrong status instead of a hung test.
    ExpectRefusals({
        {"a file as the game folder", "timeout 60 " + assets + " afile", "cannot create directory afile"},
        {"a FIFO as an output", "timeout 60 " + assets + " out", "out/graphics/icon.png is not a regular file"},
    });
    // Still a FIFO: the refused output was neither replaced by a regular file nor removed.
    EXPECT_TRUE(fs::is_fifo("out/graphics/icon.png"));
}

TEST_F(GameDirTest, CrashToolRefusesBadTrialsAndAScratchFolderItDoesNotOwn)
{
    const std::string crash = (fs::path(STACKWIT_SIM).parent_path() / "stackwit-crash").string();
    // Skips instead of failing, as a build may leave this tool out. The path is taken from the
    // simulator's folder.
    if (!fs::exists(crash))
        GTEST_SKIP() << "stackwit-crash is not built";
    WriteTextFile("afile", "");
    fs::create_directories("used");
    // Even an empty file makes the folder count as used.
    WriteTextFile("used/settings.dat", "");
    CFifoGuard fifos({"fifo"});
    // The first three cases name a scratch folder that doesn't exist, so the argument before it
    // must be what is refused. The last three give a good kind and 3 trials, which leaves the
    // folder as the reason.
    ExpectRefusals({
        {"trials that are no number", crash + " settings x scratch", "TRIALS must be a whole number"},
        {"no trials", crash + " settings 0 scratch", "TRIALS must be a whole number"},
        {"an unknown kind", crash + " nosuch 3 scratch", "unknown kind nosuch"},
        {"a file as the folder", crash + " settings 3 afile", "must be an empty folder"},
        {"a FIFO as the folder", crash + " settings 3 fifo", "must be an empty folder"},
        {"a folder holding files", crash + " settings 3 used", "must be an empty folder"},
    });
    EXPECT_FALSE(fifos.Rescued());
    // Bad arguments must be refused before the folder is made, or the first three cases would
    // leave it behind.
    EXPECT_FALSE(fs::exists("scratch"));
}
