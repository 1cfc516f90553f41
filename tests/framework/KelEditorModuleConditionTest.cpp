#include "framework/ui/KelEditorModuleCondition.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Value.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/core/KelVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Module = KelEditorModuleCondition;
using C = Module::eCONDITION;
using L = Module::eCONDITIONLOGIC;
using B = Module::BehaviorTypes;

Module::Condition Cond(C c, L logic, int param = 0, const std::string& var = "score") {
    Module::Condition out;
    out.m_Condition = c;
    out.m_ConditionLogic = logic;
    out.m_Variable = var;
    out.m_VariableParam = param;
    return out;
}

// One text fills both the variable and the message name, so the same helper serves ADD_VARIABLE
// and SEND_MESSAGE; a behaviour uses the field that fits its type.
Module::Behavior Behav(B type, const std::string& var = "", int param = 0) {
    Module::Behavior out;
    out.m_Type = type;
    out.m_Variable = var;
    out.m_VariableParam = param;
    out.m_Message = var;
    out.m_MessageValue = "v";
    return out;
}

class KelEditorModuleConditionTest : public ::testing::Test {
protected:
    void SetUp() override {
        KelMessage::Initialize();
        // Conditions read "score" as 10 and behaviours add to "count", which starts at 0, so the
        // final count tells which behaviours ran.
        vars.m_VariableList = {{"score", 0, 10}, {"count", 0, 0}};
        module.SetVariable(&vars);
    }
    void TearDown() override { KelMessage::Initialize(); }

    // The returned reference points into the module's list, so it should not be kept across a
    // further call that may move the entries.
    Module::ConditionData& Entry(std::vector<Module::Condition> conditions,
                                 std::vector<Module::Behavior> behaviors = {}) {
        Module::ConditionData d;
        d.m_ConditionList = std::move(conditions);
        d.m_BehaviorList = std::move(behaviors);
        module.m_ConditionDataList.push_back(std::move(d));
        return module.m_ConditionDataList.back();
    }
    int Count() const { return vars.Get("count"); }

    // Declared before the module, so it is destroyed after the module that points to it.
    KelVariable vars;
    Module module;
};

struct LogicCase {
    const char* name;
    std::vector<Module::Condition> conditions; // on "score" = 10
    bool holds;
};

// GoogleTest finds this overload by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const LogicCase& c, std::ostream* os) {
    *os << c.name;
}

class KelEditorModuleConditionLogicTest : public KelEditorModuleConditionTest,
                                          public ::testing::WithParamInterface<LogicCase> {};

// The fold starts at false and takes the conditions in order. OR adds a true condition, AND
// requires one, NAND keeps the result only if the condition is false, and NOR makes it true if the
// condition is false. That is why a first AND or NAND can never hold, while a first NOR can. For
// true OR, false AND, true OR the result goes true, false, true, with no precedence between the
// operators.
INSTANTIATE_TEST_SUITE_P(
    Table, KelEditorModuleConditionLogicTest,
    ::testing::Values(
        LogicCase{"NoConditionsNeverHolds", {}, false}, LogicCase{"TrueOr", {Cond(C::TRUE, L::OR)}, true},
        LogicCase{"FalseOr", {Cond(C::FALSE, L::OR)}, false},
        LogicCase{"TrueAndFirstNeverHolds", {Cond(C::TRUE, L::AND)}, false},
        LogicCase{"NandFirstNeverHolds", {Cond(C::FALSE, L::NAND)}, false},
        LogicCase{"FalseNorFirstHolds", {Cond(C::FALSE, L::NOR)}, true},
        LogicCase{"EqualHit", {Cond(C::EQUAL, L::OR, 10)}, true},
        LogicCase{"EqualMiss", {Cond(C::EQUAL, L::OR, 9)}, false},
        LogicCase{"GreaterEqAtTheEdge", {Cond(C::GREATER_EQ, L::OR, 10)}, true},
        LogicCase{"GreaterAtTheEdge", {Cond(C::GREATER, L::OR, 10)}, false},
        LogicCase{"LessEqAtTheEdge", {Cond(C::LESS_EQ, L::OR, 10)}, true},
        LogicCase{"LessAtTheEdge", {Cond(C::LESS, L::OR, 10)}, false},
        LogicCase{"MissingVariableReadsZero", {Cond(C::EQUAL, L::OR, 0, "nothing")}, true},
        LogicCase{"RangeBothHold", {Cond(C::GREATER, L::OR, 5), Cond(C::LESS, L::AND, 20)}, true},
        LogicCase{"RangeUpperFails", {Cond(C::GREATER, L::OR, 5), Cond(C::LESS, L::AND, 8)}, false},
        LogicCase{"NandRemovesAHit", {Cond(C::TRUE, L::OR), Cond(C::EQUAL, L::NAND, 10)}, false},
        LogicCase{"NandKeepsWhenMissed", {Cond(C::TRUE, L::OR), Cond(C::EQUAL, L::NAND, 3)}, true},
        LogicCase{"NorAddsAMiss", {Cond(C::FALSE, L::OR), Cond(C::EQUAL, L::NOR, 3)}, true},
        LogicCase{
            "OrAfterAndRestores", {Cond(C::TRUE, L::OR), Cond(C::FALSE, L::AND), Cond(C::TRUE, L::OR)}, true},
        LogicCase{"CustomWithoutFunctionIsFalse", {Cond(C::CUSTOM, L::OR)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KelEditorModuleConditionLogicTest, EntryHoldsAsItsConditionsFold) {
    Entry(GetParam().conditions, {Behav(B::ADD_VARIABLE, "count", 1)});
    EXPECT_EQ(module.IsConditionSatisfied(), GetParam().holds);
    EXPECT_EQ(Count(), 0); // asking runs nothing
    // The hook is only a chance to step in; an empty one leaves the behaviours to run, as the
    // count below shows.
    EXPECT_EQ(module.ConditionCheck([](unsigned, auto&, auto&) {}), GetParam().holds);
    EXPECT_EQ(Count(), GetParam().holds ? 1 : 0);
}

TEST_F(KelEditorModuleConditionTest, WithoutAVariableSetNothingHoldsOrRuns) {
    Module bare;
    bare.m_ConditionDataList.push_back({});
    // This condition would hold without reading any variable, so only the absent variable set can
    // stop it. The hook must not be called either.
    bare.m_ConditionDataList[0].m_ConditionList = {Cond(C::TRUE, L::OR)};
    bare.m_ConditionDataList[0].m_BehaviorList = {Behav(B::SEND_MESSAGE, "m")};
    int calls = 0;
    EXPECT_FALSE(bare.ConditionCheck([&](unsigned, auto&, auto&) { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(KelMessage::ExistMessage("m"));
}

TEST_F(KelEditorModuleConditionTest, BreakStopsLaterEntriesButNotItsOwnBehaviours) {
    // Break ends the walk over the entries, not the behaviour list it stands in: the message
    // behind it is still posted, while the second entry would have added 100.
    Entry({Cond(C::TRUE, L::OR)},
          {Behav(B::ADD_VARIABLE, "count", 1), Behav(B::Break), Behav(B::SEND_MESSAGE, "after")});
    Entry({Cond(C::TRUE, L::OR)}, {Behav(B::ADD_VARIABLE, "count", 100)});
    std::vector<unsigned> seen;
    EXPECT_TRUE(module.ConditionCheck([&](unsigned i, auto&, auto&) { seen.push_back(i); }));
    EXPECT_EQ(seen, std::vector<unsigned>{0});
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(KelMessage::ExistMessage("after"));
}

TEST_F(KelEditorModuleConditionTest, CheckStopOnABehaviourDoesNotStop) {
    Entry({Cond(C::TRUE, L::OR)}, {Behav(B::ADD_VARIABLE, "count", 1)});
    Entry({Cond(C::FALSE, L::OR)}, {Behav(B::ADD_VARIABLE, "count", 10)}); // index 1, skipped
    Entry({Cond(C::TRUE, L::OR)}, {Behav(B::ADD_VARIABLE, "count", 100)});
    std::vector<unsigned> seen;
    module.ConditionCheck([&](unsigned i, std::vector<Module::Behavior>& behaviors, auto&) {
        seen.push_back(i);
        behaviors[0].CheckStop();
    });
    // The hook gets the position in the full table, so the skipped entry leaves a gap. The count
    // of 1 + 100 shows that stopping through a behaviour had no effect on the walk.
    EXPECT_EQ(seen, (std::vector<unsigned>{0, 2}));
    EXPECT_EQ(Count(), 101);
}

TEST_F(KelEditorModuleConditionTest, HookVetoesSingleBehavioursForOneRunOnly) {
    Entry({Cond(C::TRUE, L::OR)}, {Behav(B::ADD_VARIABLE, "count", 1), Behav(B::ADD_VARIABLE, "count", 10)});
    // The hook runs after the conditions are folded and before the behaviours, so it can still
    // take out one of them.
    module.ConditionCheck(
        [](unsigned, std::vector<Module::Behavior>& behaviors, auto&) { behaviors[1].NotUseBahavior(); });
    EXPECT_EQ(Count(), 1);
    module.ConditionCheck([](unsigned, auto&, auto&) {}); // the veto is cleared before each run
    // The second run adds both, 1 + 10, to the 1 left by the first.
    EXPECT_EQ(Count(), 12);
}

TEST_F(KelEditorModuleConditionTest, MessagesKeepTheFirstPostAndMissingTimelinesAreSkipped) {
    Entry({Cond(C::TRUE, L::OR)}, {Behav(B::PLAY_TIMELINE), Behav(B::SEND_MESSAGE, "m"), Behav(B::None)});
    // Names a timeline that does not exist. The entry must still hold and the behaviours after it
    // must still run.
    module.m_ConditionDataList[0].m_BehaviorList[0].m_Timeline = "Nowhere/Timeline";
    KelMessage::SendMessage("m", "first");
    EXPECT_TRUE(module.ConditionCheck([](unsigned, auto&, auto&) {}));
    // A name already posted keeps its first text. Reading it here frees the name, which is why the
    // second run can post its own "v".
    EXPECT_EQ(KelMessage::GetMessage("m")->m_stMessage, "first");
    EXPECT_TRUE(module.ConditionCheck([](unsigned, auto&, auto&) {}));
    EXPECT_EQ(KelMessage::GetMessage("m")->m_stMessage, "v");
    // The single entry held in both runs, which gives 2 here, while the number of entries stays 1.
    EXPECT_EQ(module.ValidConditionCount(), 2);
    EXPECT_EQ(module.GetConditionDataCount(), 1);
}

TEST_F(KelEditorModuleConditionTest, CustomChecksGoToEveryConditionOnTheirVariable) {
    Entry({Cond(C::CUSTOM, L::OR, 0, "level")});
    Entry({Cond(C::FALSE, L::OR), Cond(C::CUSTOM, L::OR, 0, "level")});
    Entry({Cond(C::CUSTOM, L::OR, 0, "other")});
    int asked = 0;
    // The function is registered under a variable name and answers for each custom condition on
    // that variable, in whichever entry it stands. The entry on "other" has no function and so
    // counts as false.
    module.SetCustomConditionCheck("level", [&](Module::Condition& c) {
        ++asked;
        return c.GetVariable() == "level";
    });
    std::vector<unsigned> seen;
    EXPECT_TRUE(module.ConditionCheck([&](unsigned i, auto&, auto&) { seen.push_back(i); }));
    EXPECT_EQ(seen, (std::vector<unsigned>{0, 1}));
    // One question for each of the two conditions on "level"; the one on "other" is not passed on.
    EXPECT_EQ(asked, 2);
    int conditions = 0;
    module.EnumConditionAll([&](Module::Condition&) { ++conditions; });
    // Counts conditions over all entries, held or not: 1 + 2 + 1.
    EXPECT_EQ(conditions, 4);
}

TEST(KelEditorModuleConditionFieldsTest, TableIsReadFromATemplate) {
    eng::Engine::Get().Reset();
    eng::Value v;
    std::string error;
    ASSERT_TRUE(eng::Value::Parse(R"({"name": "Rules", "components": [{"type": "KelEditorModuleCondition",
        "m_ConditionDataList": [{"m_ConditionList": [
            {"m_Condition": "GREATER_EQ", "m_ConditionLogic": "OR", "m_Variable": "score",
                "m_VariableParam": 5},
            {"m_Condition": 6, "m_ConditionLogic": "AND", "m_Variable": "score", "m_VariableParam": 50}],
          "m_BehaviorList": [{"m_Type": "ADD_VARIABLE", "m_Variable": "count", "m_VariableParam": 2},
                             {"m_Type": "SEND_MESSAGE", "m_Message": "Ranked", "m_MessageValue": "A"}]}]}]})",
                                  v, error))
        << error;
    eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(v, "test", nullptr);
    ASSERT_NE(o, nullptr);
    auto* module = o->GetComponent<Module>();
    KelVariable vars;
    vars.m_VariableList = {{"score", 0, 10}, {"count", 0, 0}};
    module->SetVariable(&vars);
    KelMessage::Initialize();
    EXPECT_TRUE(module->ConditionCheck([](unsigned, auto&, auto&) {}));
    EXPECT_EQ(vars.Get("count"), 2);
    EXPECT_EQ(KelMessage::GetMessage("Ranked")->m_stMessage, "A");
    KelMessage::Initialize();
    eng::Engine::Get().Reset();
}

} // namespace
