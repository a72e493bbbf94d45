// The one by-name bridge: a class that is not built is skipped quietly, a class that is there but lacks the
// member or takes other arguments is reported once, and every listed use still matches the class once that
// class is part of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core.h"
#include "game/core/pending_calls.h"
#include "support/test_support.h"

namespace {

using engine::Value;

class PendingTarget : public engine::Component {
public:
    int hits = 0;
    int mark = 0;
    void Hit(int amount) { hits += amount; }
};
REFLECT(PendingTarget, FIELD(hits), FIELD(mark), OP(Hit))

TEST(PendingCalls, AClassThatIsNotBuiltIsSkippedWithoutALine) {
    testing_support::LogCapture log;
    engine::Engine engine;
    engine::GameObject* g = engine::GameObject::Create("Thing");
    EXPECT_EQ(pending_calls::ComponentOn(*g, "NoSuchClassInThisGame"), nullptr);
    EXPECT_EQ(pending_calls::FindInScene("NoSuchClassInThisGame"), nullptr);
    EXPECT_FALSE(pending_calls::Call(nullptr, "Anything"));
    EXPECT_FALSE(pending_calls::Get(nullptr, "anything").has_value());
    EXPECT_FALSE(pending_calls::Set(nullptr, "anything", Value::Int(1)));
    EXPECT_TRUE(log.errors().empty());
}

TEST(PendingCalls, AMatchingCallRunsAndAMismatchIsReportedOnceByClassMemberAndArguments) {
    testing_support::LogCapture log;
    engine::Engine engine;
    auto* target = engine::GameObject::Create("Target")->AddComponent<PendingTarget>();
    ASSERT_EQ(pending_calls::FindInScene("PendingTarget"), target);
    ASSERT_EQ(pending_calls::ComponentOn(*target->gameObject(), "PendingTarget"), target);

    EXPECT_TRUE(pending_calls::Call(target, "Hit", {Value::Int(5)}));
    EXPECT_EQ(target->hits, 5);
    EXPECT_EQ(pending_calls::Get(target, "hits")->AsInt(), 5);
    EXPECT_TRUE(pending_calls::Set(target, "mark", Value::Int(3)));
    EXPECT_EQ(target->mark, 3);
    EXPECT_TRUE(log.errors().empty());

    struct Case {
        const char* what;
        std::function<bool()> attempt;
        const char* line;
    };
    const Case cases[] = {
        {"wrong argument count", [&] { return pending_calls::Call(target, "Hit", {}); },
         "PendingTarget on 'Target' has no operation Hit taking 0 argument(s)"},
        {"unknown operation", [&] { return pending_calls::Call(target, "Miss", {Value::Int(1)}); },
         "PendingTarget on 'Target' has no operation Miss taking 1 argument(s)"},
        {"unknown field read", [&] { return pending_calls::Get(target, "lives").has_value(); },
         "PendingTarget on 'Target' has no member lives; nothing is read"},
        {"unknown field write", [&] { return pending_calls::Set(target, "lives", Value::Int(1)); },
         "PendingTarget on 'Target' has no member lives that takes the value"},
    };
    for (const Case& c : cases) {
        const size_t before = log.errors().size();
        EXPECT_FALSE(c.attempt()) << c.what;
        ASSERT_EQ(log.errors().size(), before + 1) << c.what;
        EXPECT_NE(log.errors().back().find(c.line), std::string::npos)
            << c.what << ": " << log.errors().back();
        EXPECT_FALSE(c.attempt()) << c.what;
        EXPECT_EQ(log.errors().size(), before + 1) << c.what << " is reported a second time";
    }
    EXPECT_EQ(target->hits, 5);
}

// A class built later under a listed name must offer the listed member in its reflection block: a renamed
// operation or field would otherwise only show as a logged line in a run. Read from the sources, so the check
// holds whether or not a test has created the class.
TEST(PendingCalls, EveryListedUseIsNamedInItsClassReflectionOnceTheClassIsBuilt) {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "game";
    ASSERT_TRUE(fs::is_directory(game)) << game;
    std::map<std::string, std::string> reflectionOf;  // class -> its reflection block
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        static const std::regex block(R"re(REFLECT(?:_OUT_OF_LINE)?\(\s*(\w+)\s*,([^;]*?)\)\s*(?:\n|$))re");
        const std::string source = text.str();
        for (std::sregex_iterator m(source.begin(), source.end(), block), end; m != end; ++m)
            reflectionOf[(*m)[1]] = (*m)[2];
    }
    ASSERT_TRUE(reflectionOf.count("PlayerHealth")) << "the reflection blocks were not read";
    ASSERT_NE(reflectionOf["PlayerHealth"].find("FIELD(currentHealth)"), std::string::npos);
    for (const pending_calls::Entry& e : pending_calls::Entries()) {
        if (e.type.empty()) continue;  // a component the caller is handed, of no fixed class
        auto it = reflectionOf.find(std::string(e.type));
        if (it == reflectionOf.end()) continue;  // not built yet
        const std::string member(e.member);
        const std::regex named("\\b(FIELD|OP|OP_OVERLOAD|PROP|PROP_RO|STATIC_FIELD)\\(\\s*" + member + "\\b");
        EXPECT_TRUE(std::regex_search(it->second, named))
            << e.type << " is built but its reflection names no " << member << "; the pending use fails";
    }
}

}  // namespace
