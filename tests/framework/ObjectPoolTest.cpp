/*
 * Exercises the object pool with cell prefabs that carry a running number in their name, so a test
 * can tell from the name which instance it got and when it was made. The usual round builds a
 * container, puts a pool over it, takes instances with GetObject, gives them back and then looks
 * at parent, visibility and the PoolObject record. The counter behind the names lives in the
 * fixture, so pools in one test share it, and gtest's new fixture per test starts it at zero
 * again. The last tests cover objects without a pool, a pool that ends first and a destroyed
 * instance.
 */
#include "framework/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace {

using Engine::GameObject;
using Hollowpine::ObjectPool;
using Hollowpine::PoolBehaviour;
using Hollowpine::PoolObject;
using LinkwellTest::LogCapture;

// Has no behaviour of its own; it gives the typed GetObject<CellView> a component to look up on
// the instance.
class CellView : public Engine::Component {};

class ObjectPoolTest : public LinkwellTest::EngineTest {
protected:
    // A cell view prefab: "cell <n>" with an image child; numbered in the order it is called.
    Hollowpine::Prefab CellPrefab(bool withGroup = false) {
        // The lambda captures the fixture, so the count goes on whether the pool calls it while
        // being built or later on demand. The post-increment makes the first name "cell 0".
        return [this, withGroup](GameObject* parent) -> GameObject& {
            auto& cell = GameObject::Create("cell " + std::to_string(made++), parent);
            cell.AddComponent<CellView>();
            if (withGroup) cell.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
            GameObject::Create("image", &cell).AddComponent<Engine::Image>();
            // A placement other than the origin, so that a move to another parent that reset or
            // recomputed it would show.
            cell.rectTransform().anchoredPosition = {10.0f, 20.0f};
            return cell;
        };
    }
    int made = 0;
};

TEST_F(ObjectPoolTest, InitialInstancesWaitHiddenAndTheTenthHandOutMakesOne) {
    GameObject& root = GameObject::Create("board");
    GameObject& container = ObjectPool::CreatePoolContainer(&root, "cells");
    EXPECT_EQ(container.name(), "cells");
    EXPECT_EQ(container.parent(), &root);
    EXPECT_FALSE(container.activeSelf());

    // The nine instances are made inside the constructor, before any hand-out, which is why made
    // is already 9 on the next line.
    ObjectPool pool(CellPrefab(), 9, &container, PoolBehaviour::Deactivate);
    EXPECT_EQ(made, 9);
    ASSERT_EQ(container.childCount(), 9);
    for (PoolObject* p : pool.poolObjects()) {
        EXPECT_TRUE(p->isInPool);
        EXPECT_EQ(p->pool, &pool);
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_EQ(p->gameObject().parent(), &container);
    }

    GameObject& grid = GameObject::Create("grid", &root);
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) {
        // Starts as the opposite of what is expected, so a GetObject that left the flag unwritten
        // would fail the check.
        bool instantiated = true;
        GameObject& cell = pool.GetObject(&grid, instantiated);
        EXPECT_FALSE(instantiated) << i;
        EXPECT_TRUE(cell.activeInHierarchy());
        EXPECT_EQ(cell.parent(), &grid);
        names.push_back(cell.name());
    }
    EXPECT_EQ(names.front(), "cell 0");
    EXPECT_EQ(names.back(), "cell 8");

    // The nine waiting cells are all out now, so this call has to run the prefab once more; it is
    // the tenth run and the name is "cell 9".
    bool instantiated = false;
    CellView* tenth = pool.GetObject<CellView>(&grid, instantiated);
    ASSERT_NE(tenth, nullptr);
    EXPECT_TRUE(instantiated);
    EXPECT_EQ(tenth->gameObject().name(), "cell 9");
    EXPECT_TRUE(tenth->gameObject().activeInHierarchy());
    EXPECT_EQ(pool.poolObjects().size(), 10u);
    // Moved under the new parent keeping its local placement.
    EXPECT_EQ(tenth->rectTransform().anchoredPosition, (Engine::Vector2{10.0f, 20.0f}));
}

TEST_F(ObjectPoolTest, ReuseTakesTheEarliestMadeFreeInstance) {
    GameObject& container = ObjectPool::CreatePoolContainer(nullptr, "pool");
    // With no initial instances, the three calls below each have to make one.
    ObjectPool pool(CellPrefab(), 0, &container);
    GameObject& a = pool.GetObject();
    GameObject& b = pool.GetObject();
    GameObject& c = pool.GetObject();
    EXPECT_EQ(made, 3);
    // Handed out without a parent: they stay under the pool's parent, active themselves.
    EXPECT_EQ(a.parent(), &container);
    EXPECT_TRUE(a.activeSelf());

    // c goes back before a, so a pool that reused in order of return would hand out c first.
    pool.ReturnObjectToPool(*c.GetComponent<PoolObject>());
    ObjectPool::ReturnObjectToPool(a);
    EXPECT_EQ(&pool.GetObject(), &a);  // a was made before c
    EXPECT_EQ(&pool.GetObject(), &c);
    bool instantiated = false;
    // a and c are out again and b never came back, so nothing is free and the prefab makes its
    // fourth cell, "cell 3".
    GameObject& d = pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    EXPECT_EQ(d.name(), "cell 3");
    (void)b;
}

TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneRecordAndOneHandOut) {
    GameObject& container = ObjectPool::CreatePoolContainer(nullptr, "pool");
    GameObject& grid = GameObject::Create("grid");
    ObjectPool pool(CellPrefab(), 1, &container);
    GameObject& cell = pool.GetObject(&grid);
    // Three returns of one cell, through the static overload and the pool's own; the second and
    // third find it already in the pool and must change nothing.
    ObjectPool::ReturnObjectToPool(cell);
    ObjectPool::ReturnObjectToPool(cell);
    pool.ReturnObjectToPool(*cell.GetComponent<PoolObject>());
    EXPECT_EQ(pool.poolObjects().size(), 1u);
    EXPECT_EQ(cell.parent(), &container);
    EXPECT_FALSE(cell.activeSelf());

    bool instantiated = true;
    EXPECT_EQ(&pool.GetObject(instantiated), &cell);
    EXPECT_FALSE(instantiated);
    // If a repeated return had queued the cell again, this call would hand out the same cell a
    // second time and report false.
    pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
}

TEST_F(ObjectPoolTest, ReturnAllPutsEveryInstanceBack) {
    GameObject& container = ObjectPool::CreatePoolContainer(nullptr, "pool");
    GameObject& grid = GameObject::Create("grid");
    ObjectPool pool(CellPrefab(), 2, &container);
    // Four hand-outs from a pool of two: cells 0 and 1 were waiting, 2 and 3 are made on the way.
    // The return below must treat both kinds alike.
    for (int i = 0; i < 4; ++i)
        pool.GetObject(&grid);
    EXPECT_EQ(grid.childCount(), 4);
    pool.ReturnAllObjectsToPool();
    EXPECT_EQ(grid.childCount(), 0);
    ASSERT_EQ(container.childCount(), 4);
    // Creation order is kept among the waiting instances.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(container.GetChild(i).name(), "cell " + std::to_string(i));
        EXPECT_FALSE(container.GetChild(i).activeSelf());
    }
    for (PoolObject* p : pool.poolObjects())
        EXPECT_TRUE(p->isInPool);
    EXPECT_EQ(pool.GetObject().name(), "cell 0");
}

TEST_F(ObjectPoolTest, CanvasGroupModeHidesThroughTheGroupAndKeepsObjectsActive) {
    GameObject& holder = GameObject::Create("holder");
    GameObject& list = GameObject::Create("list");
    // One prefab brings its own canvas group, the other gets one added.
    ObjectPool withGroup(CellPrefab(true), 1, &holder, PoolBehaviour::CanvasGroup);
    ObjectPool withoutGroup(CellPrefab(false), 1, &holder, PoolBehaviour::CanvasGroup);

    // Both pools must behave the same from here on, whichever way their group came about.
    for (ObjectPool* pool : {&withGroup, &withoutGroup}) {
        PoolObject* record = pool->poolObjects().at(0);
        Engine::CanvasGroup* group = record->canvasGroup.Get();
        ASSERT_NE(group, nullptr);
        // Exactly one group: the prefab's own is taken over, not joined by a second.
        EXPECT_EQ(record->gameObject().GetComponents<Engine::CanvasGroup>().size(), 1u);
        EXPECT_TRUE(record->gameObject().activeSelf());
        EXPECT_EQ(group->alpha, 0.0f);
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);

        GameObject& shown = pool->GetObject(&list);
        EXPECT_EQ(&shown, &record->gameObject());
        // Showing sets alpha to 1 and does not bring back the 0.5 that the first prefab gave its
        // group.
        EXPECT_EQ(group->alpha, 1.0f);
        EXPECT_TRUE(group->interactable);
        EXPECT_TRUE(group->blocksRaycasts);

        ObjectPool::ReturnObjectToPool(shown);
        // In this mode a returned object stays active; the group's three values alone hide it and
        // keep it from taking input.
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_EQ(shown.parent(), &holder);
        EXPECT_EQ(group->alpha, 0.0f);
        EXPECT_FALSE(group->interactable);
        EXPECT_FALSE(group->blocksRaycasts);
    }
    // Deactivate mode adds no canvas group.
    ObjectPool plain(CellPrefab(false), 1, &holder);
    EXPECT_FALSE(plain.poolObjects().at(0)->canvasGroup);
    EXPECT_EQ(plain.poolObjects().at(0)->gameObject().GetComponent<Engine::CanvasGroup>(), nullptr);
}

TEST_F(ObjectPoolTest, ObjectOfNoPoolIsWarnedAboutAndLeftAsItIs) {
    GameObject& parent = GameObject::Create("screen");
    GameObject& stray = GameObject::Create("Stray", &parent);
    LogCapture log;
    // The static overload gets no pool, so it has to find one through the object; this one was
    // never given a PoolObject.
    ObjectPool::ReturnObjectToPool(stray);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].message,
              "[ObjectPool] ReturnToPool: GameObject Stray does not belong to any pool.");
    EXPECT_EQ(log.entries[0].type, Engine::LogType::Warning);
    EXPECT_TRUE(stray.activeSelf());
    EXPECT_EQ(stray.parent(), &parent);
}

TEST_F(ObjectPoolTest, InstancesOutliveTheirPoolAndThenBelongToNone) {
    GameObject& container = ObjectPool::CreatePoolContainer(nullptr, "pool");
    GameObject* cell = nullptr;
    {
        // The inner block ends the pool while its cell is still handed out. The cell belongs to
        // the scene and lives on, so its link to the pool has to be cleared.
        ObjectPool pool(CellPrefab(), 1, &container);
        cell = &pool.GetObject();
    }
    EXPECT_EQ(cell->GetComponent<PoolObject>()->pool, nullptr);
    LogCapture log;
    // Unlike the stray object, this one still has its PoolObject, but with a null pool; it must
    // get the same warning and stay active.
    ObjectPool::ReturnObjectToPool(*cell);
    EXPECT_EQ(
        log.Count("[ObjectPool] ReturnToPool: GameObject cell 0 does not belong to any pool."), 1);
    EXPECT_TRUE(cell->activeSelf());
}

TEST_F(ObjectPoolTest, DestroyedInstancesAreSkipped) {
    GameObject& container = ObjectPool::CreatePoolContainer(nullptr, "pool");
    ObjectPool pool(CellPrefab(), 2, &container);
    GameObject& first = pool.GetObject();
    // Destroyed while handed out, with a frame run afterwards, so the pool next meets a record
    // whose object is gone.
    Engine::Destroy(first);
    Frames(1);
    pool.ReturnAllObjectsToPool();
    // The record of the destroyed cell is dropped, leaving the one for "cell 1".
    EXPECT_EQ(pool.poolObjects().size(), 1u);
    EXPECT_EQ(pool.GetObject().name(), "cell 1");
    bool instantiated = false;
    // The new name follows from the prefab's count of runs, not from the number of live instances:
    // two were made at the start, so the third is "cell 2" although one of them is gone.
    EXPECT_EQ(pool.GetObject(instantiated).name(), "cell 2");
    EXPECT_TRUE(instantiated);
}

}  // namespace
