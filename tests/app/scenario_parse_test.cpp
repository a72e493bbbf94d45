// Reading a scenario file: damaged or hostile text is refused with one line saying why, never an exception
// out of the reader (numbers beyond range, a name that is no text, nesting that would make the walk recurse).
#include <gtest/gtest.h>

#include <string>

#include "app/scenario.h"

namespace {

struct BadScenario {
    const char* what;
    std::string text;
    const char* says;  // a part of the error line
};

TEST(ScenarioParse, DamagedTextIsRefusedWithOneLineSayingWhy) {
    const BadScenario cases[] = {
        {"a number beyond any integer", R"({"steps": [], "seed": 1)" + std::string(400, '9') + "}",
         "not valid JSON"},
        {"a name that is no text", R"({"name": 12, "steps": []})", "\"name\" must be a string"},
        {"nesting far deeper than any step", R"({"steps": [)" + std::string(5000, '[') +
                                                std::string(5000, ']') + "]}",
         "nested deeper than"},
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

TEST(ScenarioParse, HeaderValuesOfTheWrongKindFallBackToTheirDefaults) {
    std::string error;
    auto runner = app::ScenarioRunner::FromText(R"({"scene": 5, "seed": "x", "offline": 1, "steps": []})",
                                                "odd.json", error);
    ASSERT_NE(runner, nullptr) << error;
    EXPECT_EQ(runner->name(), "odd.json");
    EXPECT_EQ(runner->startScene(), "");
    EXPECT_FALSE(runner->seed().has_value());
    EXPECT_FALSE(runner->offline().has_value());
}

}  // namespace
