// Finding objects and components by type, tag and name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace enginetest {
namespace {

// Empty types to search for: Marker sits on three objects of the fixture, OtherMarker on none of
// them, so that a search can also miss.
class Marker : public engine::Component {};
class OtherMarker : public engine::Component {};

// Sets up one active and two inactive objects with the same component and tag, so a search gives 1
// or 3 depending on whether inactive ones count.
class Find : public WorldFixture {
 protected:
  // Active, Inactive (switched off itself), Hidden (active child of an inactive parent)
  Find() {
    active->AddComponent<Marker>();
    active->SetTag("Vehicle");
    inactive->AddComponent<Marker>();
    inactive->SetTag("Vehicle");
    inactive->SetActive(false);
    hidden_parent->SetActive(false);
    hidden->AddComponent<Marker>();
    hidden->SetTag("Vehicle");
  }
  engine::Ref<engine::GameObject> active = Make("Active");
  engine::Ref<engine::GameObject> inactive = Make("Inactive");
  // Must be declared before hidden, whose initializer uses its transform; members are initialized
  // in order of declaration.
  engine::Ref<engine::GameObject> hidden_parent = Make("HiddenParent");
  engine::Ref<engine::GameObject> hidden = Make("Hidden", &hidden_parent->transform());
};

TEST_F(Find, ByTypeSeesActiveObjectsUnlessAskedForInactiveOnes) {
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 3u);
  EXPECT_TRUE(world.FindObjectOfType<Marker>() == active->GetComponent<Marker>().Get());
  EXPECT_FALSE(world.FindObjectOfType<OtherMarker>(true));

  active->SetActive(false);
  EXPECT_FALSE(world.FindObjectOfType<Marker>());
  EXPECT_TRUE(world.FindObjectOfType<Marker>(true));
  // Hidden was not switched off itself, so activating its parent is enough to make it visible to
  // the search.
  hidden_parent->SetActive(true);
  EXPECT_TRUE(world.FindObjectOfType<Marker>() == hidden->GetComponent<Marker>().Get());
}

TEST_F(Find, ByTypeSkipsDestroyedComponents) {
  world.DestroyImmediate(*active->GetComponent<Marker>());
  EXPECT_FALSE(world.FindObjectOfType<Marker>());
  world.DestroyImmediate(*inactive);
  // Of three markers, one was destroyed as a component and one went with its object, which leaves
  // the one on Hidden.
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 1u);
}

// Lookups on one object are kept between calls: each change of its list must show.
TEST_F(Find, ComponentOfAnObjectFollowsItsListAsItChanges) {
  auto object = Make("Object");
  // A miss may be kept as well, so the component added next must replace that answer.
  EXPECT_FALSE(object->GetComponent<Marker>());  // asked before there is one
  auto first = object->AddComponent<Marker>();
  auto second = object->AddComponent<Marker>();
  EXPECT_TRUE(object->GetComponent<Marker>() == first.Get());
  EXPECT_TRUE(object->GetComponent<engine::Component>() == &object->transform());  // a base: the first of all

  world.Destroy(*first);  // deferred: still there until the frame ends
  EXPECT_TRUE(object->GetComponent<Marker>() == first.Get());
  world.Frame();
  EXPECT_TRUE(object->GetComponent<Marker>() == second.Get());
  world.DestroyImmediate(*second);
  EXPECT_FALSE(object->GetComponent<Marker>());

  EXPECT_FALSE(object->GetComponent<OtherMarker>());
  auto other = object->AddComponent<OtherMarker>();
  EXPECT_TRUE(object->GetComponent<OtherMarker>() == other.Get());
  // A plain pointer, because the reference turns empty with the destroy. It may be used no longer
  // than this frame.
  engine::GameObject* kept = object.Get();  // its memory stays until the frame ends
  world.DestroyImmediate(*object);
  EXPECT_FALSE(kept->GetComponent<OtherMarker>());
}

TEST_F(Find, ByTagAndByNameSeeActiveObjectsOnly) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {{"Active", true}, {"Inactive", false}, {"Hidden", false}, {"HiddenParent", false},
                        {"Nobody", false}};
  for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(world.Find(c.name)), c.found) << c.name;

  EXPECT_TRUE(world.FindWithTag("Vehicle") == active);
  EXPECT_EQ(world.FindGameObjectsWithTag("Vehicle").size(), 1u);
  EXPECT_FALSE(world.FindWithTag("Road"));
  // HiddenParent still has the default tag, but it is inactive and so is not found.
  EXPECT_FALSE(world.FindWithTag("Untagged"));
  auto plain = Make("Plain");
  EXPECT_TRUE(world.FindWithTag("Untagged") == plain);  // the default tag

  hidden_parent->SetActive(true);
  EXPECT_EQ(world.FindGameObjectsWithTag("Vehicle").size(), 2u);
  world.DestroyImmediate(*active);
  EXPECT_FALSE(world.Find("Active"));
  EXPECT_TRUE(world.FindWithTag("Vehicle") == hidden);
}

TEST_F(Find, InChildrenAndInParent) {
  auto leaf = Make("Leaf", &hidden->transform());
  // The whole branch is inactive, so the search finds the marker on Hidden only when asked to
  // include inactive objects.
  EXPECT_FALSE(hidden_parent->GetComponentInChildren<Marker>());
  EXPECT_TRUE(hidden_parent->GetComponentInChildren<Marker>(true));
  EXPECT_EQ(hidden_parent->GetComponentsInChildren<Marker>(true).size(), 1u);
  // The upward search needs no such flag here: it finds the marker although the branch is
  // inactive. It does not look down, so HiddenParent finds nothing.
  EXPECT_TRUE(leaf->GetComponentInParent<Marker>() == hidden->GetComponent<Marker>().Get());
  EXPECT_FALSE(hidden_parent->GetComponentInParent<Marker>());
}

}  // namespace
}  // namespace enginetest
