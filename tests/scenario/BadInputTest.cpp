/*
 * Feeds the game damaged saves, stored values of the wrong type, bad options documents and a
 * shifted clock, and checks that it keeps running and loses no more than it must. A case usually
 * makes a folder, prepares a save or a changed copy of the content in it, runs the game there with
 * a script, and reads the last dump line and the log. The folder is what links one run to the
 * next: MakeSave leaves a good save in it, and the following run starts from that save or from
 * what the test made of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "game/scenes/GameContent.h"
#include "scenario/ScenarioSupport.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Needed where the terms are still unanswered: on a new folder, or after the save was lost. Runs
// that go on from a good save leave it out.
const char* kFirstLaunch = "wait 1.2\ntap TermsAcceptButton\ntap ConsentAcceptButton\nwait 1\n";

// The last dump line of a run, or null when there is none.
json LastDump(const std::string& output) {
    std::istringstream in(output);
    std::string line;
    json last;
    // Log lines share this output, so a dump is recognised by its opening brace and its "scene"
    // key. A malformed one makes json::parse throw, which fails the test.
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{' && line.find("\"scene\":") != std::string::npos) last = json::parse(line);
    return last;
}

// A save with progress in it: the wallet, the level and an attribute all away from their defaults.
json MakeSave(const std::string& folder) {
    const ScenarioRun run = RunScenario(folder, std::string(kFirstLaunch) +
                                                    "debug money 777\ndebug gems 5\ndebug level 4\n"
                                                    "debug attribute Speed 6\ndump\n");
    // ASSERT cannot be used in a function that returns a value, so after a failed run the caller
    // still gets the last dump, or null.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return LastDump(run.output);
}

std::string ReadFile(const std::string& path) {
    // Binary mode, so that the bytes can be compared and written back unchanged.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game is started on it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The content folder with startup.json's options document replaced by `document` (raw JSON text).
std::string ContentWithOptions(const std::string& folder, const std::string& document) {
    // Works on a copy, which leaves the default content as it is for other tests.
    const std::string content = folder + "/content";
    fs::copy(DefaultContentFolder(), content, fs::copy_options::recursive);
    json startup = json::parse(ReadFile(content + "/startup.json"));
    // The document is spliced in as text, so it never has to become a json tree here, even at
    // 100000 levels. Setting the key to null first gives a known spot to replace: dump() without
    // indentation writes exactly "optionsDocument":null. If that text were not found, replace
    // would throw.
    startup["optionsDocument"] = nullptr;
    std::string text = startup.dump();
    const std::string slot = "\"optionsDocument\":null";
    text.replace(text.find(slot), slot.size(), "\"optionsDocument\":" + document);
    WriteFile(content + "/startup.json", text);
    return content;
}

// A warning or error line of the log that names `word`.
bool HasLogLine(const std::string& output, const std::string& word) {
    std::istringstream in(output);
    std::string line;
    // rfind with position 0 can match only at the start of the line, so a level tag further along
    // does not count.
    while (std::getline(in, line))
        if ((line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) && line.find(word) != std::string::npos)
            return true;
    return false;
}

// Nested("[", "1", "]", 3) gives [[[1]]].
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; i++) s += open;
    s += inner;
    for (int i = 0; i < depth; i++) s += close;
    return s;
}
}  // namespace

TEST(BadInput, DamagedSaveIsKeptAsideAndANewSaveWorks) {
    // The damage lambdas capture nothing, which is what lets them convert to a plain function
    // pointer.
    struct Case { const char* name; std::string (*damage)(const std::string&); };
    const Case cases[] = {
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"zero-filled", [](const std::string& good) { return std::string(good.size(), '\0'); }},
        {"random bytes", [](const std::string& good) {
             // The fixed seed gives the same bytes on every run.
             std::mt19937 r(42);
             std::string bytes(good.size(), '\0');
             for (char& c : bytes) c = static_cast<char>(r());
             return bytes;
         }},
    };
    for (const Case& c : cases) {
        const std::string folder = ScenarioFolder();
        MakeSave(folder);
        const std::string save = folder + "/save.db";
        // SQLite's companion files go too: a leftover write-ahead log could be applied to the
        // damaged database and blur what is being tested. Removing a file that does not exist is
        // no error.
        fs::remove(save + "-wal");
        fs::remove(save + "-shm");
        const std::string damaged = c.damage(ReadFile(save));
        WriteFile(save, damaged);

        // The terms have to be accepted again, because the answer was in the damaged save. After
        // the restart nothing is tapped, so reaching the game scene shows that the new save was
        // read back.
        const ScenarioRun run = RunScenario(folder, std::string(kFirstLaunch) + "debug money 55\nrestart\nwait 3\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("is damaged"), std::string::npos) << c.name << "\n" << run.output;
        // The new save holds what this run earned across a restart.
        const json dump = LastDump(run.output);
        EXPECT_EQ(dump["scene"], "Game") << c.name;
        EXPECT_EQ(dump["money"], 55) << c.name;
        // The damaged file is kept byte for byte beside the new one, for rescue.
        int keptCopies = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("save.db.damaged-", 0) != 0) continue;
            // A set-aside write-ahead log would carry the same prefix but is not the database.
            if (entry.path().string().find("-wal") != std::string::npos) continue;
            keptCopies++;
            // EXPECT_TRUE instead of EXPECT_EQ keeps the raw bytes out of the failure message.
            EXPECT_TRUE(ReadFile(entry.path().string()) == damaged) << c.name << ": the kept copy differs";
        }
        EXPECT_EQ(keptCopies, 1) << c.name;
    }
}

TEST(BadInput, StoredValuesOfTheWrongTypeFallBackAndTheRestIsKept) {
    const std::string folder = ScenarioFolder();
    const json before = MakeSave(folder);
    // Well-formed JSON, so syntax is not what is wrong with it.
    const std::string deep = Nested("[", "1", "]", 5000);
    const ScenarioRun run = RunScenario(folder, "debug set money string lots\n"
                                                "debug set Speed float 2.5\n"
                                                "debug set gameOptionsJSON string " + deep + "\n"
                                                "restart\nwait 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json after = LastDump(run.output);
    // The terms stay answered, so the game scene comes up by itself; the other progress is untouched.
    EXPECT_EQ(after["scene"], "Game") << run.output;
    EXPECT_EQ(after["level"], before["level"]);
    EXPECT_EQ(after["diamonds"], before["diamonds"]);
    EXPECT_EQ(after["attributes"]["Size"]["level"], before["attributes"]["Size"]["level"]);
    // The unreadable ones start again from nothing rather than from garbage.
    EXPECT_TRUE(after["money"].is_number_integer());
    // A range rather than exactly 0 leaves room for coins earned between the restart and the dump.
    // Staying below the old amount shows that the text did not bring the earlier wallet back.
    EXPECT_GE(after["money"].get<int>(), 0);
    EXPECT_LT(after["money"].get<int>(), before["money"].get<int>());
    EXPECT_EQ(after["attributes"]["Speed"]["level"], 0);
}

TEST(BadInput, AWalletStoredAsTextIsLogged) {
    const std::string folder = ScenarioFolder();
    MakeSave(folder);
    const ScenarioRun run = RunScenario(folder, "debug set money string lots\nrestart\nwait 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Looks only for the key's name, so the message can be reworded freely.
    EXPECT_TRUE(HasLogLine(run.output, "money")) << "reading \"money\" stored as text says nothing:\n" << run.output;
}

TEST(BadInput, BadOptionsDocumentsAreLoggedAndTheDefaultsKept) {
    struct Case { const char* name; std::string document; const char* logged; };
    // Each document is well-formed JSON; the trouble lies in types, shape, range or depth. 1e300,
    // for example, fits a double but is far beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"wrong types", R"({"DefaultValues":{"Tutorial":"yes","Boss":[1],"Boss_Timer":"soon"}})",
         "'Tutorial' should be true or false"},
        {"missing keys", "{}", ""},
        {"huge numbers", R"({"DefaultValues":{"Boss_Timer":1e300,"XP_multiplier":-1e300}})",
         "'Boss_Timer' is out of range"},
        {"variants not a list", R"({"ABTests":5})", "ABTests is not a list"},
        {"a variant not an object", R"({"ABTests":[1,{"id":7}]})", "an ABTests entry is not an object"},
        {"deep nesting", "{\"DefaultValues\":" + Nested("[", "", "]", 300) + "}", "nests deeper than"},
    };
    for (const Case& c : cases) {
        const std::string folder = ScenarioFolder();
        // Each case gets its own folder, so neither the save nor the changed content carries over
        // to the next.
        const std::string content = ContentWithOptions(folder, c.document);
        const ScenarioRun run = RunScenario(folder, std::string(kFirstLaunch) + "debug money 9\nrestart\nwait 3\ndump\n",
                                            "--content " + content);
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        if (*c.logged) {
            EXPECT_TRUE(HasLogLine(run.output, c.logged)) << c.name << "\n" << run.output;
        }
        const json dump = LastDump(run.output);
        EXPECT_EQ(dump["scene"], "Game") << c.name;
        EXPECT_EQ(dump["money"], 9) << c.name;
    }
}

TEST(BadInput, AnOptionsDocumentNestedTooDeepFallsBackWithoutACrash) {
    // Deep enough to exhaust the stack of anything that walks the document recursively.
    const std::string folder = ScenarioFolder();
    // Each level adds six characters, so the document is about 600 KB long.
    const std::string document = "{\"DefaultValues\":" + Nested("{\"a\":", "1", "}", 100000) + "}";
    const std::string content = ContentWithOptions(folder, document);
    const ScenarioRun run = RunScenario(folder, std::string(kFirstLaunch) + "dump\n", "--content " + content);
    // The options are the game's to fall back from, like any other bad options document.
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    // The output is cut to 2000 characters in case the log repeats the document.
    EXPECT_TRUE(HasLogLine(run.output, "nest")) << "no log line about the nesting:\n" << run.output.substr(0, 2000);
}

TEST(BadInput, TheClockMovedTenYearsEitherWayKeepsTheProgress) {
    const std::string folder = ScenarioFolder();
    const json before = MakeSave(folder);
    // 315360000 seconds are 3650 days of 86400. The second step is twice that, so it undoes the
    // ten years forward and goes ten years further back.
    const ScenarioRun run = RunScenario(folder, "clock +315360000\nwait 2\nrestart\nwait 3\ndump\n"
                                                "clock -630720000\nwait 2\nrestart\nwait 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream in(run.output);
    std::string line;
    int dumps = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '{') continue;
        const json d = json::parse(line);
        dumps++;
        EXPECT_EQ(d["scene"], "Game");
        // Money may grow during the waits, while the level, diamonds and attributes must match
        // exactly.
        EXPECT_GE(d["money"].get<int>(), before["money"].get<int>()) << line;
        EXPECT_EQ(d["level"], before["level"]);
        EXPECT_EQ(d["diamonds"], before["diamonds"]);
        EXPECT_EQ(d["attributes"], before["attributes"]);
    }
    // Without this count, a run that printed no dump would pass, since the checks sit inside the
    // loop.
    EXPECT_EQ(dumps, 2) << run.output;
}
