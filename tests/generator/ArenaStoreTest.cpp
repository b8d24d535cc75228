#include "generator/ArenaStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "generator/ExpressionsFile.h"
#include "generator/VectorStore.h"
#include "tests/support/TempFolder.h"

namespace {

VectorStore::Lists ListsOf(const ExpressionStore& store) {
  VectorStore copy;
  CopyLists(store, copy);
  return copy.lists();
}

// The same changes made to an ArenaStore and to a VectorStore leave the same
// lists, texts stored long before included (the arena grows by blocks and
// never moves a text).
TEST(ArenaStore, KeepsTheListsAsAVectorStoreDoes) {
  ArenaStore arena;
  VectorStore vector;
  const std::string longText(3 * 1024 * 1024, '\xE9');  // larger than any block
  const std::function<void(ExpressionStore&)> steps[] = {
      [](ExpressionStore& s) {
        for (int k = 0; k < 5000; ++k) s.Append(k % 9, "expression " + std::to_string(k));
      },
      [&](ExpressionStore& s) {
        s.Append(3, "");
        s.Append(3, longText);
        s.Append(3, "apr\xE8s");
      },
      [](ExpressionStore& s) {  // room taken for a load, the table moved to huge pages, then filled past it
        s.Reserve(2 * 1024 * 1024);
        for (int k = 0; k < 20000; ++k) s.Append(k % 9, std::string(120, static_cast<char>('a' + k % 26)));
      },
      [](ExpressionStore& s) { s.Replace(4, 0, "remplac\xE9"); },
      [](ExpressionStore& s) { s.Remove(5, 0); },
      [](ExpressionStore& s) { s.Remove(5, s.Count(5) - 1); },
      [](ExpressionStore& s) { s.Remove(6, 100); },
      [](ExpressionStore& s) { s.Clear(7); },
      [](ExpressionStore& s) {
        for (int list = 0; list < 9; ++list) s.Clear(list);
        s.Append(8, "seul");
      },
  };
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    steps[step](arena);
    steps[step](vector);
    ASSERT_EQ(ListsOf(arena), vector.lists()) << "after step " << step;
  }
}

// The room asked for before a load is a hint: when the system cannot give
// it, the texts still go in, their room taken as they come.
TEST(ArenaStore, RoomItCannotHaveIsOnlyAHint) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer ends the program at an allocation it cannot make";
#endif
  ArenaStore arena;
  ASSERT_NO_THROW(arena.Reserve(std::size_t{1} << 60));
  for (int k = 0; k < 5000; ++k) arena.Append(k % 9, "expression " + std::to_string(k));
  EXPECT_EQ(arena.Count(8), 555);
  EXPECT_EQ(arena.TextView(8, 554), "expression 4994");
}

TEST(ArenaStore, ReadsTheLargestFileAndRefusesOneExpressionMore) {
  VectorStore full;
  for (int list = 0; list < ExpressionStore::kListCount; ++list)
    for (int k = 0; k < ExpressionStore::kMaxExpressions; ++k)
      full.Append(list, "expression num\xE9ro " + std::to_string(k));
  const TempFolder folder;
  ASSERT_TRUE(WriteIniFile(folder / "pipeau.ini", full).ok);

  ArenaStore arena(
      VectorStore(VectorStore::Lists{{{"d\xE9"
                                       "faut"}}}));
  ASSERT_EQ(ReadIniFile(folder / "pipeau.ini", arena).outcome, ReadOutcome::Read);
  EXPECT_EQ(ListsOf(arena), full.lists());
  EXPECT_THROW(arena.Append(0, "de trop"), std::length_error);
  EXPECT_THROW(arena.TextView(1, ExpressionStore::kMaxExpressions), std::out_of_range);
  EXPECT_THROW(arena.TextView(1, -1), std::out_of_range);
}

}  // namespace
