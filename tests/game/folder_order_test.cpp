// The declared order of the game's folders (game/folder_order.txt): no file includes a folder above its own,
// every folder is in the order, and no two folders include each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The repository's root, from this file's own path (tests/game/folder_order_test.cpp).
fs::path RepositoryRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// The folder names of the order file, floor first; comments (#) and blank lines skipped.
std::vector<std::string> ReadOrder(std::istream& in) {
    std::vector<std::string> order;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find returns npos and substr keeps the whole line. With one, "core  #
        // base" becomes "core  ", which the two erases below cut to "core".
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t\r"));
        // On a blank line both searches return npos. The erase above has then already emptied the
        // string, and npos + 1 wraps round to 0, so this one removes nothing from an empty string
        // and the line is dropped below.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty()) order.push_back(line);
    }
    return order;
}

// Plain data with no tie to the disk, so that OrderFaults can be run on made-up sources as well as
// on the real tree.
struct Source {
    std::string path;    // relative to the repository, "game/player/player_manager.cpp"
    std::string folder;  // "player"
    std::string text;
};

// One line per fault: an include of an unlisted or higher folder, or a pair of folders including each other.
std::vector<std::string> OrderFaults(const std::vector<std::string>& order,
                                     const std::vector<Source>& sources) {
    std::map<std::string, size_t> rank;
    // A folder's rank is its position in the order, so a larger number sits higher. If a name were
    // listed twice the later position would win, which is why the real order is tested for
    // duplicates.
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    std::vector<std::string> faults;
    std::set<std::pair<std::string, std::string>> edges;
    // The capture is the first folder after game/, so "game/a/b/c.h" gives "a", while a header
    // directly in game/ has no second slash and does not match. The anchor at the line's start
    // keeps out includes behind a // mark.
    static const std::regex include(R"re(^\s*#\s*include\s*"game/([^/"]+)/[^"]*")re");
    for (const Source& source : sources) {
        // An unlisted folder has no rank to compare with, so the file gets this one fault and its
        // includes are not looked at.
        if (!rank.count(source.folder)) {
            faults.push_back(source.path + ": folder game/" + source.folder +
                             " is not in game/folder_order.txt");
            continue;
        }
        std::istringstream lines(source.text);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target == source.folder) continue;
            // The set keeps one edge however many files repeat the include. Downward includes are
            // stored too, since one of them is half of a mutual pair.
            edges.insert({source.folder, target});
            if (!rank.count(target))
                faults.push_back(source.path + ": " + line + " names game/" + target +
                                 ", which is not in game/folder_order.txt");
            else if (rank[target] > rank[source.folder])
                faults.push_back(source.path + ": " + line + " reaches up: game/" + target +
                                 " sits above game/" + source.folder);
        }
    }
    // A mutual pair is in the set in both directions. Asking for from < to reports it once, as
    // "level and player" and not again as "player and level".
    for (const auto& [from, to] : edges)
        if (from < to && edges.count({to, from}))
            faults.push_back("game/" + from + " and game/" + to + " include each other");
    return faults;
}

std::vector<Source> GameSources(const fs::path& root) {
    std::vector<Source> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const fs::path relative = fs::relative(entry.path(), root);
        auto part = relative.begin();
        ++part;                                           // "game"
        // The path is relative to the root, so part now names the folder: "player" for
        // game/player/sub/x.cpp, however deep the file lies. For game/x.h it is the file name
        // itself, with nothing after it.
        if (std::next(part) == relative.end()) continue;  // a file directly in game/ belongs to no folder
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources.push_back({relative.generic_string(), part->string(), text.str()});
    }
    // The directory walk has no specified order. Sorting by path keeps the list of faults the same
    // from run to run.
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.path < b.path; });
    return sources;
}

TEST(FolderOrder, EveryGameFileIncludesOnlyItsOwnFolderAndTheFoldersBelow) {
    const fs::path root = RepositoryRoot();
    std::ifstream file(root / "game" / "folder_order.txt");
    ASSERT_TRUE(file) << "cannot read " << (root / "game" / "folder_order.txt");
    const std::vector<std::string> order = ReadOrder(file);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), order.size())
        << "a folder is listed twice in game/folder_order.txt";

    // OrderFaults learns of folders from source files alone, so a folder without any .h or .cpp
    // file would go unnoticed there. This loop checks the directories themselves.
    for (const auto& entry : fs::directory_iterator(root / "game")) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename().string();
        EXPECT_NE(std::find(order.begin(), order.end(), folder), order.end())
            << "game/" << folder << " is not in game/folder_order.txt";
    }

    const std::vector<Source> sources = GameSources(root);
    // An empty or nearly empty list would produce no faults and let the test pass without having
    // checked anything.
    ASSERT_GT(sources.size(), 50u) << "the game's sources were not found under " << root;
    for (const std::string& fault : OrderFaults(order, sources)) ADD_FAILURE() << fault;
}

TEST(FolderOrder, TheCheckNamesUpwardIncludesUnlistedFoldersAndPairs) {
    const std::vector<std::string> order = {"util", "core", "player", "level"};
    const std::vector<Source> sources = {
        {"game/core/a.cpp", "core", "#include \"game/util/x.h\"\n#include \"game/core/b.h\"\n"},
        {"game/player/p.cpp", "player",
         "// #include \"game/level/commented.h\" is no include\n"
         "#include \"game/level/local_game_manager.h\"\n"},
        {"game/level/l.cpp", "level", "  #  include \"game/player/p.h\"\n#include \"game/city/c.h\"\n"},
        {"game/stray/s.cpp", "stray", ""},
    };
    // Faults come in the order of the sources, with the pairs last. The include from level down to
    // player is legal by rank and shows up just in the pair, and the file in core, which includes
    // util and its own folder, adds nothing.
    const std::vector<std::string> faults = OrderFaults(order, sources);
    const std::vector<std::string> expected = {
        "game/player/p.cpp: #include \"game/level/local_game_manager.h\" reaches up: game/level sits above "
        "game/player",
        "game/level/l.cpp: #include \"game/city/c.h\" names game/city, which is not in game/folder_order.txt",
        "game/stray/s.cpp: folder game/stray is not in game/folder_order.txt",
        "game/level and game/player include each other",
    };
    EXPECT_EQ(faults, expected);
}

}  // namespace
