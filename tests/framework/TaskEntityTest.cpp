/*
 * Builds small task trees, drives them one pass per root.Main() call, and compares a shared log of
 * Init, Main and Exit calls with the expected order. The log proves when a child joins, when it
 * ends and in what order tasks run, while IsTaskActive and ChildCount show what the tree still
 * holds. A child is initialised in the pass that adds it, and an ending child needs a further pass
 * to reach Exit. The last test checks the same timing through the shared TaskManager.
 */
#include "framework/core/TaskEntity.h"
#include "framework/core/TaskManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A task that records its calls and runs an optional action in Main.
struct RecTask : IKelTask {
    std::string name;
    // Not owned: the tasks of one test point to the same log, so its entries show the order
    // between tasks.
    std::vector<std::string>* log;
    std::function<void(IKelTaskControl*)> onMain;
    std::function<void(IKelTaskControl*)> onInit;

    RecTask(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Init(IKelTaskControl* con) override {
        // The entry is written before the action runs, so a child added by the action logs its
        // Init after this task's own entry.
        log->push_back(name + ".Init");
        if (onInit) onInit(con);
    }
    void Main(IKelTaskControl* con) override {
        log->push_back(name + ".Main");
        if (onMain) onMain(con);
    }
    void Exit(IKelTaskControl*) override { log->push_back(name + ".Exit"); }
};

TEST(TaskEntityTest, ChildAddedDuringAPassStartsOnTheNextPass) {
    std::vector<std::string> log;
    RecTask parent("P", &log), child("C", &log);
    bool added = false;
    // The flag lets P add C only once; otherwise the second pass would add it again.
    parent.onMain = [&](IKelTaskControl* con) {
        if (!added) {
            added = true;
            con->AddChildTask(&child);
        }
    };
    TaskEntity root;
    root.Init();
    root.AddChildTask(&parent);
    root.Main(); // P joins and runs; C is added, initialised, waits
    EXPECT_EQ(log, (std::vector<std::string>{"P.Init", "P.Main", "C.Init"}));
    log.clear();
    root.Main();
    EXPECT_EQ(log, (std::vector<std::string>{"P.Main", "C.Main"}));
}

TEST(TaskEntityTest, EndingTakesTwoPassesAndExitRunsOnce) {
    std::vector<std::string> log;
    RecTask t("T", &log);
    t.onMain = [](IKelTaskControl* con) { con->Destroy(); };
    TaskEntity root;
    root.Init();
    root.AddChildTask(&t);
    EXPECT_TRUE(root.IsTaskActive(&t)); // waiting to join counts

    root.Main(); // asks to end: Main still ran
    EXPECT_EQ(log, (std::vector<std::string>{"T.Init", "T.Main"}));
    EXPECT_TRUE(root.IsTaskActive(&t));

    root.Main(); // Exit, then removed in the same pass of the parent
    EXPECT_EQ(log.back(), "T.Exit");
    EXPECT_FALSE(root.IsTaskActive(&t));
    EXPECT_EQ(root.ChildCount(), 0u);

    root.Main();
    // The log is not cleared in this test, so the count covers all three passes and would show a
    // second Exit.
    EXPECT_EQ(std::count(log.begin(), log.end(), "T.Exit"), 1);
}

TEST(TaskEntityTest, DestroyRightAfterAddDoesNotReachTheWaitingChild) {
    std::vector<std::string> log;
    RecTask t("T", &log);
    TaskEntity root;
    root.Init();
    root.AddChildTask(&t);
    // T is still waiting to join here, so this request has no effect and T runs in both passes
    // below.
    root.DestroyChildTask(&t);
    root.Main();
    root.Main();
    EXPECT_TRUE(root.IsTaskActive(&t));
    EXPECT_EQ(log, (std::vector<std::string>{"T.Init", "T.Main", "T.Main"}));

    root.DestroyChildTask(&t); // running now: found
    root.Main();
    root.Main();
    EXPECT_FALSE(root.IsTaskActive(&t));
    EXPECT_EQ(log.back(), "T.Exit");
}

TEST(TaskEntityTest, NullTasksAreIgnored) {
    TaskEntity root;
    root.Init();
    root.AddChildTask(nullptr);
    root.DestroyChildTask(nullptr);
    EXPECT_FALSE(root.IsTaskActive(nullptr));
    EXPECT_EQ(root.ChildCount(), 0u);
    root.Main();
}

TEST(TaskEntityTest, ChildrenRunDepthFirstInOrderOfAddition) {
    std::vector<std::string> log;
    RecTask a("A", &log), a1("A1", &log), b("B", &log);
    a.onInit = [&](IKelTaskControl* con) { con->AddChildTask(&a1); };
    TaskEntity root;
    root.Init();
    root.AddChildTask(&a);
    root.AddChildTask(&b);
    // The first pass also logs the Init calls, so the log is cleared and the order is checked on
    // the second.
    root.Main(); // A1 joins A on A's pass
    log.clear();
    root.Main();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Main", "A1.Main", "B.Main"}));
}

TEST(TaskManagerTest, RootRunsItsTaskThenChildren) {
    std::vector<std::string> log;
    RecTask top("Top", &log), c("C", &log);
    top.onInit = [&](IKelTaskControl* con) { con->AddChildTask(&c); };
    TaskManager& m = TaskManager::Instance();
    m.Init();
    m.EntryTop(&top);
    m.Main();
    EXPECT_EQ(log, (std::vector<std::string>{"Top.Init", "C.Init", "Top.Main", "C.Main"}));
    // A destroyed child runs one more Main, exits on the next and is gone; the root runs on.
    log.clear();
    m.Top().DestroyChildTask(&c);
    m.Main();
    m.Main();
    EXPECT_EQ(log, (std::vector<std::string>{"Top.Main", "C.Main", "Top.Main", "C.Exit"}));
    EXPECT_FALSE(m.Top().IsTaskActive(&c));
    log.clear();
    m.Main();
    EXPECT_EQ(log, (std::vector<std::string>{"Top.Main"}));
    // The manager is a shared instance that outlives this test, while top and c are locals, so the
    // root is released before they go out of scope.
    m.Top().Release();
}

} // namespace
