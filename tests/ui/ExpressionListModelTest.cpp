#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <array>
#include <string>
#include <vector>

#include "ui/ExpressionListModel.h"
#include "ui/ExpressionModelStore.h"
#include "ui/LongestLineDelegate.h"

namespace {

// Every change goes through Qt's own checks of what a model tells its views.
class ExpressionListModelTest : public ::testing::Test {
 protected:
  ArenaStore lists;
  ExpressionListModel model{lists, 4};
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

  void Fill(std::initializer_list<const char*> lines) {
    for (const char* line : lines) model.Append(line);
  }
};

TEST_F(ExpressionListModelTest, ShowsTheWindows1252BytesAsText) {
  Fill(
      {"pr\xE9"
       "cieuse",
       "c\x9C"
       "ur \x80"});
  EXPECT_EQ(model.index(0).data().toString(), QString::fromUtf8("précieuse"));
  EXPECT_EQ(model.index(1).data().toString(), QString::fromUtf8("cœur €"));
  EXPECT_EQ(model.At(0),
            "pr\xE9"
            "cieuse");
  EXPECT_THROW(model.At(2), std::out_of_range);
  EXPECT_THROW(model.Replace(-1, "x"), std::out_of_range);
  EXPECT_THROW(model.Remove(2), std::out_of_range);
  EXPECT_EQ(model.Count(), 2);
}

TEST_F(ExpressionListModelTest, KnowsItsLongestLineThroughEveryChange) {
  struct Step {
    const char* name;
    std::function<void(ExpressionListModel&)> change;
    int longest;
  };
  const Step steps[] = {
      {"Empty", [](ExpressionListModel&) {}, -1},
      {"Appended", [](ExpressionListModel& m) { m.Append("ab"), m.Append("abcd"), m.Append("abc"); }, 1},
      {"OtherLineGrows", [](ExpressionListModel& m) { m.Replace(2, "abcdef"); }, 2},
      {"LongestShrinks", [](ExpressionListModel& m) { m.Replace(2, "a"); }, 1},
      {"LongestRemoved", [](ExpressionListModel& m) { m.Remove(1); }, 0},
      {"Cleared", [](ExpressionListModel& m) { m.Clear(); }, -1},
      {"Refilled",
       [](ExpressionListModel& m) {
         m.BeginRefill();
         m.Append("a"), m.Append("abc"), m.Append("ab");
         m.EndRefill();
       },
       1},
  };
  for (const Step& step : steps) {
    step.change(model);
    EXPECT_EQ(model.LongestLine(), step.longest) << step.name;
  }
}

TEST_F(ExpressionListModelTest, ARefillTellsTheViewsOnce) {
  Fill({"ancienne"});
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
  model.BeginRefill();
  model.Clear();
  for (int k = 0; k < 1000; ++k) model.Append("ligne " + std::to_string(k));
  model.Remove(0);
  model.Replace(0, "premi\xE8re");
  model.EndRefill();
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(inserts.count(), 0);
  EXPECT_EQ(model.Count(), 999);
  EXPECT_EQ(model.index(0).data().toString(), QString::fromUtf8("première"));
}

// A narrow view over the model, drawn as the expressions window draws it.
struct NarrowView {
  explicit NarrowView(ExpressionListModel& model) {
    view.setUniformItemSizes(true);
    view.setItemDelegate(new LongestLineDelegate(&view));
    view.setModel(&model);
    view.resize(120, 200);
  }
  void Show() {
    view.show();
    QApplication::processEvents();
  }
  // Whether scrolling right shows the whole of this line.
  bool Reaches(const std::string& line) const {
    const int wanted = view.fontMetrics().horizontalAdvance(QString::fromStdString(line));
    return view.horizontalScrollBar()->maximum() + view.viewport()->width() >= wanted;
  }
  QListView view;
};

TEST_F(ExpressionListModelTest, TheViewScrollsToTheEndOfTheLongestLine) {
  NarrowView narrowView(model);
  QListView& view = narrowView.view;
  const std::string longLine(200, 'm');
  Fill({"a", longLine.c_str(), "b"});  // the longest is not the last
  narrowView.Show();
  EXPECT_TRUE(narrowView.Reaches(longLine));

  model.Replace(1, "c");  // no long line left: nothing to scroll
  QApplication::processEvents();
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

// A short list is measured in pixels: the line with the most characters
// is not always the widest, and no line may be cut short.
TEST_F(ExpressionListModelTest, NoLineOfAShortListIsCutShort) {
  NarrowView narrowView(model);
  const std::string wide(20, 'W');
  const std::string narrow(30, 'i');  // more characters, fewer pixels
  Fill({wide.c_str(), narrow.c_str()});
  narrowView.Show();
  EXPECT_TRUE(narrowView.Reaches(wide));
}

TEST(ExpressionModelStore, KeepsEveryLineThroughManyEdits) {
  // Replaced and removed lines leave their bytes in the arena, which the
  // lines leave from time to time for a fresh one: the lines in use must
  // come through unchanged, in every list.
  ExpressionModelStore store;
  std::array<std::vector<std::string>, ExpressionStore::kListCount> expected;
  for (int list = 0; list < ExpressionStore::kListCount; ++list)
    for (int k = 0; k < 300; ++k) {
      expected[list].push_back(std::to_string(list) + " ligne " + std::to_string(k));
      store.Append(list, expected[list].back());
    }
  bool dropped = false;
  for (int round = 0; round < 60; ++round) {
    const std::size_t unusedBefore = store.UnusedBytes();
    for (int k = 0; k < 300; k += 3) {
      const std::string line(static_cast<std::size_t>(round % 13 + 40), static_cast<char>('a' + round % 26));
      expected[2][static_cast<std::size_t>(k)] = line;
      store.Replace(2, k, line);
    }
    store.Remove(5, 0);
    expected[5].erase(expected[5].begin());
    store.Append(5, expected[5].emplace_back("fin " + std::to_string(round)));
    dropped = dropped || store.UnusedBytes() < unusedBefore;
  }
  EXPECT_TRUE(dropped) << "the unused bytes were never dropped";
  for (int list = 0; list < ExpressionStore::kListCount; ++list) {
    ASSERT_EQ(store.Count(list), static_cast<int>(expected[list].size()));
    for (int k = 0; k < store.Count(list); ++k)
      EXPECT_EQ(store.TextView(list, k), expected[list][static_cast<std::size_t>(k)]) << list << "/" << k;
  }
  // Emptied, the store keeps nothing.
  for (int list = 0; list < ExpressionStore::kListCount; ++list) store.Clear(list);
  EXPECT_EQ(store.UnusedBytes(), 0U);
}

}  // namespace
