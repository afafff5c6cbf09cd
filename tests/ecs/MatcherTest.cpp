/*
 * Checks matchers built from AllOf, AnyOf and NoneOf: which entities they accept, when two are
 * equal, what refining one gives and how one prints. Only the first test needs an entity; the
 * others compare matchers alone. Component slots are plain ints, so the expected index lists and
 * texts follow from the slot numbers.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

TEST(MatcherTest, MatchesAllOfAnyOfNoneOf) {
  TestContext context;
  TestEntity* e = context.CreateEntity();
  e->AddPosition(0, 0);
  e->AddHealth(1, 1);  // has Position, Health; lacks Id, Dead

  struct Case {
    const char* what;
    Matcher matcher;
    bool matches;
  };
  // Against an entity with slots 0 and 1, all parts of a matcher have to hold together:
  // AllOf(Position).AnyOf(Id, Dead) fails on its second part although Position is there.
  const Case cases[] = {
      {"all of present", AllOf(Position, Health), true},
      {"all of with one absent", AllOf(Position, Id), false},
      {"any of with one present", AnyOf(Id, Health), true},
      {"any of none present", AnyOf(Id, Dead), false},
      {"all of + any of", AllOf(Position).AnyOf(Id, Health), true},
      {"all of + any of unmet", AllOf(Position).AnyOf(Id, Dead), false},
      {"none of absent", AllOf(Health).NoneOf(Dead), true},
      {"none of present", AllOf(Health).NoneOf(Position), false},
      {"any of + none of", AnyOf(Health, Id).NoneOf(Dead, Player), true},
      {"over matchers", AllOf(M(Position), M(Health)), true},
      {"any over matchers", AnyOf(M(Dead), M(Health)), true},
  };
  // The text is printed only for a failing row, and EXPECT lets the remaining rows run.
  for (const Case& c : cases) EXPECT_EQ(c.matcher.Matches(*e), c.matches) << c.what;
}

TEST(MatcherTest, EqualityIgnoresOrderDuplicatesAndNamesButNotTheParts) {
  EXPECT_EQ(AllOf(Health, Position), AllOf(Position, Health, Position));
  EXPECT_EQ(AllOf(Health, Position).hash(), AllOf(Position, Health).hash());
  EXPECT_EQ(AllOf(M(Health), M(Position)), AllOf(Health, Position));
  // M carries component names and a bare AllOf does not, yet they are equal.
  EXPECT_EQ(M(Health), AllOf(Health));
  EXPECT_FALSE(AllOf(Health, Position) == AnyOf(Health, Position));
  // Both sides use slots 1 and 5; they differ only in the part that holds Dead.
  EXPECT_FALSE(AllOf(Health).NoneOf(Dead) == AllOf(Health, Dead));
  EXPECT_FALSE(AllOf(Health).AnyOf(Dead) == AllOf(Health).NoneOf(Dead));
}

TEST(MatcherTest, RefiningLeavesTheOriginalAndIndicesAreTheSortedUnion) {
  const Matcher base = AllOf(Health, Position);
  const Matcher refined = base.AnyOf(Id).NoneOf(Dead, Health);
  EXPECT_TRUE(base.noneOfIndices().empty());
  EXPECT_TRUE(base.anyOfIndices().empty());
  // The parts {0, 1}, {2} and {5, 1} merge to 0, 1, 2, 5: Health stands in two parts but is listed
  // once.
  EXPECT_EQ(refined.indices(), (std::vector<int>{Position, Health, Id, Dead}));
  EXPECT_EQ(AllOf(M(Health), AllOf(Dead, Position)).allOfIndices(),
            (std::vector<int>{Position, Health, Dead}));
}

TEST(MatcherTest, TextUsesTheCarriedNamesElseIndices) {
  EXPECT_EQ(M(Health).ToString(), "AllOf(Health)");
  // Names carried in by the M parts also serve Dead, which was given as a bare index. Position
  // comes first because indices are sorted, not kept as written.
  EXPECT_EQ(AllOf(M(Health), M(Position)).NoneOf(Dead).ToString(), "AllOf(Position, Health).NoneOf(Dead)");
  EXPECT_EQ(AnyOf(Id, Dead).ToString(), "AnyOf(2, 5)");
  EXPECT_EQ(AllOf(Id).AnyOf(Dead).ToString(), "AllOf(2).AnyOf(5)");
}

}  // namespace
}  // namespace quarnel::ecs::test
