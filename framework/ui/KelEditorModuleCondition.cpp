/*
 * Evaluates a table of rules against a set of integer variables and performs the behaviours of the
 * entries that hold. The field descriptions fill the table from a template, and SetVariable must
 * supply the variable set before anything can hold. ConditionCheck is the centre: it folds each
 * entry's conditions into one value through Evaluate, offers the entry to the caller's hook, then
 * passes the remaining behaviours to Perform. Perform reports a Break back through the stop flag
 * in m_Behavior, which ConditionCheck reads once the entry is done.
 */
#include "framework/ui/KelEditorModuleCondition.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/core/KelVariable.h"
#include "framework/ui/KelEnumField.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelEditorModuleCondition);

using Module = KelEditorModuleCondition;

// The position of each name in these tables is the enum value it stands for, because ReadEnumField
// casts the index it finds. "LESS" at index 6 becomes eCONDITION::LESS, so reordering a table or
// its enum changes what existing templates mean.
const char* const Module::kConditionNames[8] = {"FALSE",   "TRUE",    "EQUAL", "GREATER_EQ",
                                                "LESS_EQ", "GREATER", "LESS",  "CUSTOM"};
const char* const Module::kConditionTypeNames[2] = {"VALUE", "STRING"};
const char* const Module::kConditionLogicNames[4] = {"OR", "AND", "NAND", "NOR"};
const char* const Module::kBehaviorTypeNames[5] = {"None", "PLAY_TIMELINE", "SEND_MESSAGE", "ADD_VARIABLE",
                                                   "Break"};

void Module::Condition::DescribeFields(eng::FieldList<Condition>& f) {
    f.Custom("m_Condition",
             [](Condition& c, const eng::Value& v, eng::FieldContext& ctx) {
                 return ReadEnumField(v, c.m_Condition, ctx, kConditionNames);
             })
        .Custom("m_ConditionType",
                [](Condition& c, const eng::Value& v, eng::FieldContext& ctx) {
                    return ReadEnumField(v, c.m_ConditionType, ctx, kConditionTypeNames);
                })
        .Custom("m_ConditionLogic",
                [](Condition& c, const eng::Value& v, eng::FieldContext& ctx) {
                    return ReadEnumField(v, c.m_ConditionLogic, ctx, kConditionLogicNames);
                })
        .Add("m_Variable", &Condition::m_Variable)
        .Add("m_VariableParam", &Condition::m_VariableParam)
        .Add("m_VariableParamString", &Condition::m_VariableParamString);
}

void Module::Behavior::DescribeFields(eng::FieldList<Behavior>& f) {
    f.Custom("m_Type",
             [](Behavior& b, const eng::Value& v, eng::FieldContext& ctx) {
                 return ReadEnumField(v, b.m_Type, ctx, kBehaviorTypeNames);
             })
        .Add("m_Timeline", &Behavior::m_Timeline)
        .Add("m_Message", &Behavior::m_Message)
        .Add("m_MessageValue", &Behavior::m_MessageValue)
        .Add("m_Variable", &Behavior::m_Variable)
        .Add("m_VariableParam", &Behavior::m_VariableParam)
        .Add("m_CheckStop", &Behavior::m_CheckStop)
        .Add("m_NotUseBehavior", &Behavior::m_NotUseBehavior);
}

void Module::ConditionData::DescribeFields(eng::FieldList<ConditionData>& f) {
    f.Add("m_FoldingList", &ConditionData::m_FoldingList)
        .Add("m_BehavFoldingList", &ConditionData::m_BehavFoldingList)
        .Add("m_ConditionList", &ConditionData::m_ConditionList)
        .Add("m_BehaviorList", &ConditionData::m_BehaviorList);
}

void Module::DescribeFields(eng::FieldList<KelEditorModuleCondition>& f) {
    f.Add("m_ConditionDataList", &Module::m_ConditionDataList);
}

int Module::ValidConditionCount() const {
    int n = 0;
    for (const ConditionData& d : m_ConditionDataList)
        for (const Behavior& b : d.m_BehaviorList)
            if (b.m_Type != BehaviorTypes::None) ++n;
    return n;
}

// Must run with m_KelVariable set, which ConditionCheck tests first.
bool Module::Evaluate(Condition& c) const {
    // The variable is looked up only for the five comparisons; FALSE, TRUE and CUSTOM never touch
    // the set, so their m_Variable may name nothing in it. For CUSTOM the name serves as the key
    // of SetCustomConditionCheck.
    const int32_t v = c.m_Condition == eCONDITION::FALSE || c.m_Condition == eCONDITION::TRUE ||
                              c.m_Condition == eCONDITION::CUSTOM
                          ? 0
                          : m_KelVariable->Get(c.m_Variable);
    const int32_t p = c.m_VariableParam;
    switch (c.m_Condition) {
    case eCONDITION::FALSE:
        return false;
    case eCONDITION::TRUE:
        return true;
    case eCONDITION::EQUAL:
        return v == p;
    case eCONDITION::GREATER_EQ:
        return v >= p;
    case eCONDITION::LESS_EQ:
        return v <= p;
    case eCONDITION::GREATER:
        return v > p;
    case eCONDITION::LESS:
        return v < p;
    case eCONDITION::CUSTOM:
        // A CUSTOM condition that was given no callback counts as false instead of calling an
        // empty function, which would throw.
        return c.m_CustomCallBack ? c.m_CustomCallBack(c) : false;
    }
    return false;
}

void Module::Perform(Behavior& b) {
    switch (b.m_Type) {
    case BehaviorTypes::None:
        break;
    case BehaviorTypes::ADD_VARIABLE:
        m_KelVariable->Add(b.m_Variable, b.m_VariableParam);
        break;
    case BehaviorTypes::PLAY_TIMELINE:
        // Without a top UI node, or without a timeline under that path, the behaviour does
        // nothing.
        if (KelUI* top = KelSystem::GetKelUI())
            if (auto timeline = top->GetCAnimation(b.m_Timeline, nullptr)) timeline->Play();
        break;
    case BehaviorTypes::SEND_MESSAGE:
        KelMessage::SendMessage(b.m_Message, b.m_MessageValue);
        break;
    case BehaviorTypes::Break:
        // The flag goes into the table's own m_Behavior, not into b, because ConditionCheck looks
        // there after the entry's loop.
        m_Behavior.m_CheckStop = true;
        break;
    }
}

bool Module::ConditionCheck(const BehaviorCall& behaviorCall) {
    if (!m_KelVariable) return false;
    bool satisfied = false;
    // Entries are evaluated one after another with behaviours in between, so an ADD_VARIABLE
    // performed by entry 0 can decide whether entry 1 holds.
    for (size_t i = 0; i < m_ConditionDataList.size(); ++i) {
        ConditionData& entry = m_ConditionDataList[i];
        // The fold starts at false and runs left to right without precedence. OR true, AND false,
        // NOR false gives true, then false, then true. A leading AND or NAND leaves the value
        // false, so an entry needs an OR or NOR to hold, and an entry without conditions never
        // holds.
        bool r = false;
        for (Condition& c : entry.m_ConditionList) {
            // Evaluated before the fold and without short-circuit, so custom callbacks run even
            // when the result can no longer change.
            const bool value = Evaluate(c);
            switch (c.m_ConditionLogic) {
            case eCONDITIONLOGIC::OR:
                r = r || value;
                break;
            case eCONDITIONLOGIC::AND:
                r = r && value;
                break;
            case eCONDITIONLOGIC::NAND:
                r = r && !value;
                break;
            case eCONDITIONLOGIC::NOR:
                r = r || !value;
                break;
            }
        }
        if (!r) continue;
        satisfied = true;
        // An empty hook makes this a pure query: no behaviour runs, the stop flag stays as it was,
        // and the remaining entries are still evaluated.
        if (!behaviorCall) continue;
        m_Behavior.m_CheckStop = false;
        // Skip marks last for one pass only. They are cleared before the hook runs, so a mark left
        // from an earlier pass, or read from the template, has no effect here.
        for (Behavior& b : entry.m_BehaviorList)
            b.m_NotUseBehavior = false;
        behaviorCall(static_cast<unsigned int>(i), entry.m_BehaviorList, entry.m_ConditionList);
        for (Behavior& b : entry.m_BehaviorList)
            if (!b.m_NotUseBehavior) Perform(b);
        // Tested after the whole entry, so behaviours listed after a Break in the same entry are
        // still performed; only later entries are cut off.
        if (m_Behavior.m_CheckStop) break;
    }
    return satisfied;
}

// Gives every condition with this variable name its own copy of the callback, whatever its kind,
// though Evaluate calls it only for CUSTOM. Conditions added to the table later do not get it.
void Module::SetCustomConditionCheck(const std::string& variableName,
                                     const std::function<bool(Condition&)>& customCall) {
    for (ConditionData& d : m_ConditionDataList)
        for (Condition& c : d.m_ConditionList)
            if (c.m_Variable == variableName) c.m_CustomCallBack = customCall;
}

void Module::EnumConditionDataAll(const std::function<void(ConditionData&)>& enumCall) {
    for (ConditionData& d : m_ConditionDataList)
        enumCall(d);
}

void Module::EnumConditionAll(const std::function<void(Condition&)>& enumCall) {
    for (ConditionData& d : m_ConditionDataList)
        for (Condition& c : d.m_ConditionList)
            enumCall(c);
}
