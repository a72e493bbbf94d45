// The options that make this machine's screen a phone's: a density and the safe-area insets are read, and
// a bad one exits 2 with one line naming the option and what it takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/options.h"

namespace {

TEST(PhoneOptions, DensityAndInsetsAreRead) {
    int code = -1;
    auto o = app::ParseOptions({"--dpi", "401.5", "--safe-area", "0,24,88,0"}, code);
    ASSERT_TRUE(o);
    EXPECT_FLOAT_EQ(o->dpi, 401.5f);
    EXPECT_EQ(o->safeArea[0], 0);
    EXPECT_EQ(o->safeArea[1], 24);
    EXPECT_EQ(o->safeArea[2], 88);
    EXPECT_EQ(o->safeArea[3], 0);
    auto plain = app::ParseOptions(std::vector<std::string>{}, code);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->dpi, 0.0f);  // the display's, or the fallback
}

TEST(PhoneOptions, BadValuesExitWithOneLineNamingTheOption) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--dpi", "lots"}, "--dpi: expected dots per inch from 20 to 2000"},
        {{"--dpi", "5"}, "--dpi: expected dots per inch"},
        {{"--dpi", "nan"}, "--dpi: expected dots per inch"},
        {{"--safe-area", "0,0,88"}, "--safe-area: expected four whole pixel counts"},
        {{"--safe-area", "-1,0,0,0"}, "--safe-area: expected four whole pixel counts"},
        {{"--safe-area", "0, 0, 0, 0"}, "--safe-area: expected four whole pixel counts"},
    };
    for (const auto& [args, says] : cases) {
        testing::internal::CaptureStderr();
        int code = -1;
        EXPECT_FALSE(app::ParseOptions(args, code)) << args[1];
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << args[1];
        EXPECT_NE(err.find(says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

}  // namespace
