// Euler angles and quaternion components follow the game's conventions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Checks the rotation conventions, the parent and child maths, the world matrices worked out on
// reading and the move notices of Transform, then the key and axis mapping of Input. Tests that
// need objects build their own Runtime, while Input is static state that is stepped by hand with
// newFrame. The chain tests change one link above a transform and compare what is read further
// down with a pose worked out afresh from local values, with version numbers, or with a list of
// watched transforms that moved.
TEST(TransformConventions, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  // Pitch stays within 30 degrees of level because Euler angles are not unique: past the vertical,
  // the same rotation can read back as a different triple.
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},   {{0, -90, 0}, {0, 270, 0}},   {{0, 450, 0}, {0, 90, 0}},  {{30, 0, 0}, {30, 0, 0}},
      {{-30, 0, 0}, {330, 0, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 0, -45}, {0, 0, 315}},
  };
  for (const Case& c : cases) {
    // The round trip goes through a quaternion, which keeps no count of whole turns, so 450 comes
    // back as 90 and -90 as 270.
    const glm::vec3 e = quatToEuler(eulerToQuat(c.in));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-3f) << "in " << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(TransformConventions, TurnsAndAxes) {
  Runtime rt;
  Transform& t = rt.createObject("T")->transform();
  t.setLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(glm::distance(t.forward(), glm::vec3(1, 0, 0)), 0.f, 1e-5f) << "+90 about Y turns forward to +X";

  // glm's quaternion constructor takes w first, so this is the identity and clears the yaw set
  // above.
  t.setLocalRotation(glm::quat(1, 0, 0, 0));
  t.rotate({1, 0, 0}, 60);
  // A quaternion holds the sine of half the angle, so 60 degrees gives sin(30) = 0.5.
  EXPECT_NEAR(t.localRotation().x, std::sin(glm::radians(30.f)), 1e-5f) << "a turn of +60 about X gives x = sin(30)";
  t.rotate({1, 0, 0}, -60);
  EXPECT_NEAR(t.localRotation().x, 0.f, 1e-5f);

  // Local turns follow the object's own axes; world turns the world's.
  t.setLocalEulerAngles({0, 90, 0});
  // In the object's own frame this is pure pitch, so the yaw of 90 is kept. About the world's X,
  // which is where forward now points, the same turn would show up as roll.
  t.rotate({1, 0, 0}, 10, Space::Self);
  EXPECT_NEAR(t.localEulerAngles().x, 10.f, 1e-3f);
  EXPECT_NEAR(t.localEulerAngles().y, 90.f, 1e-3f);
}

TEST(TransformConventions, ChildFollowsParentAndPointsConvert) {
  Runtime rt;
  GameObject* p = rt.createObject("P");
  GameObject* c = rt.createObject("C", &p->transform());
  c->transform().setLocalPosition({0, 0, 2});
  p->transform().setPosition({1, 0, 0});
  p->transform().setLocalEulerAngles({0, 180, 0});
  p->transform().setLocalScale({2, 2, 2});
  // The child's (0, 0, 2) is scaled to (0, 0, 4), turned by 180 to (0, 0, -4), then moved by the
  // parent's (1, 0, 0).
  EXPECT_NEAR(glm::distance(c->transform().position(), glm::vec3(1, 0, -4)), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(p->transform().inverseTransformPoint(c->transform().position()), glm::vec3(0, 0, 2)), 0.f,
              1e-4f);
  // The moves above may already have raised the flag, so it is cleared to show that the parent's
  // next move alone sets it.
  c->transform().setHasChanged(false);
  p->transform().translate({0, 1, 0}, Space::World);
  EXPECT_TRUE(c->transform().hasChanged()) << "moving a parent marks its children as moved";
}

// World matrices are worked out when read: whatever was or was not read in
// between, a read after moves, rescales and reparenting gives the pose the
// whole chain gives now.
glm::vec3 chainPosition(const Transform& t, glm::vec3 p = glm::vec3(0)) {
  // Goes from the transform up to its root, applying scale, then rotation, then position at each
  // level. It reads local values only, so a stale world matrix cannot leak into the expected
  // result.
  for (const Transform* o = &t; o; o = o->parent()) p = o->localPosition() + o->localRotation() * (o->localScale() * p);
  return p;
}

TEST(TransformLazyWorld, ReadsFollowEveryChangeUpTheChain) {
  Runtime rt;
  Transform& a = rt.createObject("A")->transform();
  Transform& b = rt.createObject("B", &a)->transform();
  Transform& c = rt.createObject("C", &b)->transform();
  Transform& other = rt.createObject("Other")->transform();
  // C sits off B's origin so that turning or scaling B really moves it; at zero offset those steps
  // would show nothing.
  c.setLocalPosition({0, 0, 1});
  b.setLocalPosition({1, 0, 0});
  other.setPosition({0, 5, 0});
  // Each step changes something, then C (and B) are read or left unread.
  struct Step {
    const char* what;
    void (*change)(Transform& a, Transform& b, Transform& c, Transform& other);
    // When true, B's world pose is read straight after the change, so C is read below a parent
    // already brought up to date. When false, the read of C has to deal with the stale parents
    // itself.
    bool readB;
  };
  // The steps build on each other, so their order matters. C is at (1, 2, 1) after the first, at
  // (4, 2, 1) after the second, and at (5, 2, 0) once B's turn swings its offset from +Z to +X.
  const Step steps[] = {
      {"grandparent moves",
       [](Transform& a, Transform&, Transform&, Transform&) {
         a.setPosition({0, 2, 0});
       },
       false},
      {"grandparent moves again unread",
       [](Transform& a, Transform&, Transform&, Transform&) {
         a.translate({3, 0, 0});
       },
       false},
      {"parent turns after its own read",
       [](Transform&, Transform& b, Transform&, Transform&) {
         b.setLocalEulerAngles({0, 90, 0});
       },
       true},
      {"grandparent scales",
       [](Transform& a, Transform&, Transform&, Transform&) {
         a.setLocalScale({2, 1, 3});
       },
       true},
      {"parent scales, grandparent turns",
       [](Transform& a, Transform& b, Transform&, Transform&) {
         b.setLocalScale({1, 4, 1});
         a.rotate({1, 0, 0}, 30);
       },
       false},
      {"parent moves under another, world pose kept",
       [](Transform&, Transform& b, Transform&, Transform& other) { b.setParent(&other, true); }, false},
      {"old grandparent moves (no longer above)",
       [](Transform& a, Transform&, Transform&, Transform&) {
         // B hangs under the other transform by now, so this must leave C where it was.
         a.setPosition({-9, 0, 0});
       },
       true},
      {"new grandparent moves",
       [](Transform&, Transform&, Transform&, Transform& o) {
         o.translate({0, 0, 7});
       },
       false},
      {"parent back to the root, local pose kept",
       [](Transform&, Transform& b, Transform&, Transform&) { b.setParent(nullptr, false); }, false},
  };
  for (const Step& s : steps) {
    // Besides keeping the old position, this read brings C's world matrix up to date, so the
    // change that follows has to mark it stale again.
    const glm::vec3 before = c.position();
    s.change(a, b, c, other);
    if (s.readB) (void)b.position();
    const glm::vec3 want = chainPosition(c);
    EXPECT_NEAR(glm::distance(c.position(), want), 0.f, 1e-4f) << s.what;
    // A point away from C's origin also brings in C's own rotation and scale, which its position
    // alone does not depend on.
    EXPECT_NEAR(glm::distance(c.transformPoint({0, 1, 0}), chainPosition(c, {0, 1, 0})), 0.f, 1e-4f) << s.what;
    // C is never turned relative to B, so their axes line up and the scales simply multiply
    // component by component.
    EXPECT_NEAR(glm::distance(c.lossyScale(), b.lossyScale() * c.localScale()), 0.f, 1e-5f) << s.what;
    // The flag is asked for only if C really moved: a step that keeps the world pose, or moves a
    // transform no longer above, leaves the position as it was.
    if (glm::distance(before, want) > 1e-4f) {
      EXPECT_TRUE(c.hasChanged()) << s.what;
    }
    // Cleared each time so that the next step cannot pass on a flag left by this one.
    c.setHasChanged(false);
  }
  EXPECT_NEAR(glm::distance(b.position(), b.localPosition()), 0.f, 1e-6f)
      << "at the root the local pose is the world's";
}

TEST(TransformLazyWorld, VersionsAndWatchedMovesBelowUnreadParts) {
  Runtime rt;
  Transform& root = rt.createObject("Root")->transform();
  Transform& mid = rt.createObject("Mid", &root)->transform();
  Transform& leaf = rt.createObject("Leaf", &mid)->transform();
  Transform& side = rt.createObject("Side", &root)->transform();

  // Moves below nobody reads: the version still goes up at every move of an
  // ancestor, and never comes back to a value it had.
  std::vector<uint64_t> seen{leaf.version()};
  for (int i = 0; i < 3; ++i) {
    root.translate({1, 0, 0});
    EXPECT_NE(leaf.version(), seen.back()) << "move " << i;
    seen.push_back(leaf.version());
  }
  const uint64_t sideBefore = side.version();
  leaf.setParent(&side);
  // Compares with every version seen so far, not just the last, so going back to an older number
  // would be caught too.
  for (uint64_t v : seen) EXPECT_NE(leaf.version(), v) << "a reparented transform has a new version";
  EXPECT_EQ(side.version(), sideBefore) << "taking a child does not move the parent";
  const uint64_t now = leaf.version();
  mid.translate({0, 1, 0});
  EXPECT_EQ(leaf.version(), now) << "the old parent is no longer above";

  // A watched transform under parts whose matrices are stale still hears of
  // the first move above it, once, and again after it is watched anew.
  std::vector<Transform*> moved;
  // The list's address is kept and written to on a later move, so the list has to outlive the
  // watch.
  leaf.watchMoves(&moved);
  root.translate({0, 0, 1});
  root.translate({0, 0, 1});
  // Two moves give one entry because the first one ends the watch, as movesWatched confirms below.
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], &leaf);
  EXPECT_FALSE(leaf.movesWatched());
  leaf.watchMoves(&moved);
  // Turning a parent counts as a move of what hangs below it, so the fresh watch adds a second
  // entry.
  side.setLocalEulerAngles({0, 45, 0});
  EXPECT_EQ(moved.size(), 2u);

  // Moving a watched transform's subtree under another parent: the new
  // ancestors' moves are heard of, the old ones' are not.
  moved.clear();
  leaf.watchMoves(&moved);
  side.setParent(&mid);
  // The change of parent may itself have been reported and used up the watch, so the list is
  // emptied and the leaf watched again before going on.
  moved.clear();
  leaf.watchMoves(&moved);
  Transform& far = rt.createObject("Far")->transform();
  side.setParent(&far);
  moved.clear();
  leaf.watchMoves(&moved);
  // The chain above the leaf is now side and far, so mid has nothing left to report.
  mid.translate({1, 0, 0});
  EXPECT_TRUE(moved.empty()) << "the old parent is no longer above";
  far.translate({1, 0, 0});
  EXPECT_EQ(moved.size(), 1u) << "the new one is";
  // A watched transform destroyed with its parent is not reached again.
  leaf.watchMoves(&moved);
  rt.destroy(&side.gameObject());
  // A frame runs before far moves, so that the destroy has been carried out by then; the count
  // must stay at 1.
  rt.frame(1.0 / 60);
  far.translate({1, 0, 0});
  EXPECT_EQ(moved.size(), 1u);
}

}  // namespace

#include "engine/core/Input.h"

namespace {

TEST(InputKeys, PadButtonsPressTheKeysScreensBind) {
  Runtime rt;
  // Presses and releases are told apart per frame, so each newFrame here starts a clean one: the
  // first for the press, the second for the release.
  Input::newFrame();
  Input::setKey("gamepad start", true);
  EXPECT_TRUE(Input::getKey("escape"));
  EXPECT_TRUE(Input::getKeyDown("escape"));
  Input::newFrame();
  Input::setKey("gamepad start", false);
  EXPECT_FALSE(Input::getKey("escape"));
  EXPECT_TRUE(Input::getKeyUp("escape"));
  Input::setKey("d", true);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f);
  // The held key gives +1 and the stick -1, which cancel to 0.
  Input::setAxis("gamepad lx", -1.f);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.f) << "keyboard and stick add up";
  // Key and stick now both push to the right, and their sum would pass 1 without the limit.
  Input::setAxis("gamepad lx", 3.f);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f) << "clamped to 1";
}

}  // namespace
