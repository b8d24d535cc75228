/*
 * Loads a function by name from a module under each binding mode and checks the result. On success
 * the function answers 42 and no reason is given; on failure it comes back null with a reason
 * naming the missing piece. The cases cover the module's unresolved call (fatal only when every
 * symbol binds at load), a missing function, and a missing file under both modes.
 */
#include "loader/ModuleLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AnswerFunction = int (*)();

struct LoadCase {
  const char* name;
  const char* module;
  const char* function;
  Binding binding;
  // True means the function must answer 42 and leave why empty; false means reasonPart must appear
  // in why.
  bool found;
  const char* reasonPart;  // in `why` when not found
};

class ModuleLoaderTest : public testing::TestWithParam<LoadCase> {};

TEST_P(ModuleLoaderTest, FindsTheFunctionOrSaysWhyNot) {
  const LoadCase& c = GetParam();
  std::string why;
  const auto function = LoadModuleFunction<AnswerFunction>(c.module, c.function, why, c.binding);
  if (c.found) {
    ASSERT_NE(function, nullptr) << why;
    EXPECT_EQ(function(), 42);
    // Even under AtFirstCall, where the unresolved symbol is never reached, success must leave why
    // untouched.
    EXPECT_TRUE(why.empty());
  } else {
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(why.find(c.reasonPart), std::string::npos) << why;
  }
}

constexpr const char* kModule = JARGONIX_TEST_MODULE;

INSTANTIATE_TEST_SUITE_P(
    Loads, ModuleLoaderTest,
    testing::Values(
        // A function no library defines fails the load when everything is bound
        // at load, and costs nothing until called when bound at the first call.
        LoadCase{"UnresolvedAtLoad", kModule, "TheAnswer", Binding::AtLoad, false, "jargonix_test_nowhere"},
        LoadCase{"UnresolvedAtFirstCall", kModule, "TheAnswer", Binding::AtFirstCall, true, ""},
        LoadCase{"MissingFunction", kModule, "NoSuchFunction", Binding::AtFirstCall, false, "NoSuchFunction"},
        LoadCase{"MissingFile", "/nonexistent/libjargonix-none.so", "TheAnswer", Binding::AtLoad, false,
                 "libjargonix-none.so"},
        LoadCase{"MissingFileAtFirstCall", "/nonexistent/libjargonix-none.so", "TheAnswer", Binding::AtFirstCall, false,
                 "libjargonix-none.so"}),
    [](const testing::TestParamInfo<LoadCase>& tested) { return std::string(tested.param.name); });

}  // namespace
