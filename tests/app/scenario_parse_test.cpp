// Reading a scenario file: damaged or hostile text is refused with one line saying why, never an exception
// out of the reader (numbers beyond range, a name that is no text, nesting that would make the walk recurse).
#include <gtest/gtest.h>

#include <string>

#include "app/scenario.h"

namespace {

// Pushes damaged scenario texts through ScenarioRunner::FromText and checks the refusal. Both
// refusal tests are tables of these rows: a row passes when the returned runner is null, the error
// contains `says` and the error has no newline. Since `says` is matched as a fragment, the wording
// round it can change without touching the table. Accepted texts are checked apart, by a runner
// that is not null.
struct BadScenario {
    const char* what;
    std::string text;
    const char* says;  // a part of the error line
};

TEST(ScenarioParse, DamagedTextIsRefusedWithOneLineSayingWhy) {
    // The seed row puts 400 nines after a 1, about 2e400, past the largest double (near 1.8e308),
    // so reading it as floating point is no way out. The 5000 brackets are balanced, so that row
    // is sound JSON and has to be refused for its depth.
    const BadScenario cases[] = {
        {"a number beyond any integer", R"({"steps": [], "seed": 1)" + std::string(400, '9') + "}",
         "not valid JSON"},
        {"a name that is no text", R"({"name": 12, "steps": []})", "\"name\" must be a string"},
        {"nesting far deeper than any step",
         R"({"steps": [)" + std::string(5000, '[') + std::string(5000, ']') + "]}", "nested deeper than"},
        {"not JSON at all", "{steps", "not valid JSON"},
        {"a step that is no object", R"({"steps": [3]})", "step 1 must be an object"},
    };
    for (const BadScenario& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(app::ScenarioRunner::FromText(c.text, "bad.json", error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(ScenarioParse, TouchAndAppStepsOfTheWrongShapeAreRefusedBeforeTheRun) {
    // Steps are counted from 1 in the messages: the three-number point follows a good "wait", so
    // its error must say step 2.
    const BadScenario cases[] = {
        {"a finger off the screen", R"({"steps": [{"touch": [[0.2, 1.5]]}]})",
         "step 1: \"touch\": [0.2,1.5] is off"},
        {"a point of three numbers", R"({"steps": [{"wait": 1}, {"touch": [[0.2, 0.5, 1]]}]})",
         "step 2: \"touch\": [0.2,0.5,1] is not a point"},
        {"no fingers", R"({"steps": [{"touch": []}]})", "a list of 1 to 10 points"},
        {"eleven fingers",
         R"({"steps": [{"touch": [)" +
             [] {
                 std::string p;
                 // Eleven points, one over the limit, with a comma before each but the first (i =
                 // 0). The list stays well-formed JSON, so its length is the only thing left to
                 // refuse.
                 for (int i = 0; i < 11; ++i) p += std::string(i ? "," : "") + "[0.5, 0.5]";
                 return p;
             }() +
             "]}]}",
         "a list of 1 to 10 points"},
        {"a drag to fewer points", R"({"steps": [{"touch": [[0.1, 0.1], [0.9, 0.9]], "to": [[0.2, 0.2]]}]})",
         "as many points"},
        {"negative seconds", R"({"steps": [{"touch": [[0.5, 0.5]], "seconds": -1}]})",
         "\"seconds\" of a touch"},
        {"an object touch without a name", R"({"steps": [{"touch": ""}]})", "names no object"},
        {"an object touch dragged", R"({"steps": [{"touch": "**/PlayButton", "to": [[0.5, 0.5]]}]})",
         "has no \"to\""},
        {"parallel that is no flag", R"({"steps": [{"touch": [[0.5, 0.5]], "parallel": 1}]})",
         "\"parallel\" of a touch"},
        {"a life event that is none", R"({"steps": [{"app": "sleep"}]})", "\"app\" must be \"background\""},
        {"a life event that is no text", R"({"steps": [{"app": 1}]})", "not 1"},
    };
    for (const BadScenario& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(app::ScenarioRunner::FromText(c.text, "bad.json", error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    // The shapes the steps take are read.
    std::string error;
    // The accepting side of the limits above: corners 0 and 1 count as on the screen, and "to" has
    // as many points as "touch".
    EXPECT_NE(app::ScenarioRunner::FromText(
                  R"({"steps": [{"touch": [[0, 0], [1, 1]], "to": [[0.5, 0.5], [0.5, 0.5]], "seconds": 0.5},
                                {"touch": [[0.2, 0.8]], "parallel": true}, {"touch": "**/HUD/PauseButton"},
                                {"app": "background"}, {"app": "foreground"},
                                {"app": "low_memory"}]})",
                  "good.json", error),
              nullptr)
        << error;
}

TEST(ScenarioParse, HeaderValuesOfTheWrongKindFallBackToTheirDefaults) {
    std::string error;
    // Unlike a "name" that is no text, these wrong kinds do not refuse the file. With no "name"
    // given, the runner takes the source label, and the empty optionals keep "not set" apart from
    // a real value.
    auto runner = app::ScenarioRunner::FromText(R"({"scene": 5, "seed": "x", "offline": 1, "steps": []})",
                                                "odd.json", error);
    ASSERT_NE(runner, nullptr) << error;
    EXPECT_EQ(runner->name(), "odd.json");
    EXPECT_EQ(runner->startScene(), "");
    EXPECT_FALSE(runner->seed().has_value());
    EXPECT_FALSE(runner->offline().has_value());
}

}  // namespace
