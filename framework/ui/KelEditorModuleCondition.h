#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KelVariable;

// A rule table set in a template: entries of conditions on the integer variables of a KelVariable
// set, each with behaviours (play a timeline, post a message, add to a variable, stop) to perform
// when its conditions hold. Each condition folds into its entry's value by its own logic.
class KelEditorModuleCondition : public eng::Component {
public:
    enum class eCONDITIONTYPE : int32_t { VALUE = 0, STRING = 1 };
    enum class eCONDITION : int32_t {
        FALSE = 0,
        TRUE = 1,
        EQUAL = 2,
        GREATER_EQ = 3,
        LESS_EQ = 4,
        GREATER = 5,
        LESS = 6,
        CUSTOM = 7
    };
    enum class eCONDITIONLOGIC : int32_t { OR = 0, AND = 1, NAND = 2, NOR = 3 };
    enum class BehaviorTypes : int32_t {
        None = 0,
        PLAY_TIMELINE = 1,
        SEND_MESSAGE = 2,
        ADD_VARIABLE = 3,
        Break = 4
    };

    class Condition {
    public:
        eCONDITION m_Condition = eCONDITION::FALSE;
        eCONDITIONTYPE m_ConditionType = eCONDITIONTYPE::VALUE; // comparisons are on integers either way
        eCONDITIONLOGIC m_ConditionLogic = eCONDITIONLOGIC::OR;
        std::string m_Variable;
        int32_t m_VariableParam = 0;
        std::string m_VariableParamString;
        std::function<bool(Condition&)> m_CustomCallBack; // set by code, for CUSTOM

        eCONDITION GetCondition() const { return m_Condition; }
        eCONDITIONLOGIC GetConditionLogic() const { return m_ConditionLogic; }
        eCONDITIONTYPE GetConditionType() const { return m_ConditionType; }
        const std::string& GetVariable() const { return m_Variable; }
        int32_t GetVariableParam() const { return m_VariableParam; }
        const std::string& GetVariableParamString() const { return m_VariableParamString; }

        static void DescribeFields(eng::FieldList<Condition>& f);
    };

    class Behavior {
    public:
        BehaviorTypes m_Type = BehaviorTypes::None;
        std::string m_Timeline; // object path of a timeline of the top UI node
        std::string m_Message;  // message key
        std::string m_MessageValue;
        std::string m_Variable;
        int32_t m_VariableParam = 0;
        bool m_CheckStop = false;
        bool m_NotUseBehavior = false; // skipped this time (set from the behaviour hook)

        void CheckStop() { m_CheckStop = true; }
        void NotUseBahavior() { m_NotUseBehavior = true; }

        static void DescribeFields(eng::FieldList<Behavior>& f);
    };

    class ConditionData {
    public:
        bool m_FoldingList = false;
        bool m_BehavFoldingList = false;
        std::function<bool(ConditionData&)> m_CustomCallBack; // not consulted
        std::vector<Condition> m_ConditionList;
        std::vector<Behavior> m_BehaviorList;

        static void DescribeFields(eng::FieldList<ConditionData>& f);
    };

    // Entry index, its behaviours (NotUseBahavior() skips one), its conditions.
    using BehaviorCall = std::function<void(unsigned int, std::vector<Behavior>&, std::vector<Condition>&)>;

    static void DescribeFields(eng::FieldList<KelEditorModuleCondition>& f);

    void SetVariable(KelVariable* variable) { m_KelVariable = variable; }
    // Behaviours, over all entries, of a type other than None.
    int ValidConditionCount() const;
    int GetConditionDataCount() const { return static_cast<int>(m_ConditionDataList.size()); }
    // Whether any entry holds; runs no behaviour.
    bool IsConditionSatisfied() { return ConditionCheck(nullptr); }
    // Evaluates the entries in order; with `behaviorCall`, every entry that holds performs its
    // behaviours, until a Break behaviour stops the table. True when any entry held.
    bool ConditionCheck(const BehaviorCall& behaviorCall);
    void SetCustomConditionCheck(const std::string& variableName,
                                 const std::function<bool(Condition&)>& customCall);
    void EnumConditionDataAll(const std::function<void(ConditionData&)>& enumCall);
    void EnumConditionAll(const std::function<void(Condition&)>& enumCall);

    std::vector<ConditionData> m_ConditionDataList;

    static const char* const kConditionNames[8];
    static const char* const kConditionTypeNames[2];
    static const char* const kConditionLogicNames[4];
    static const char* const kBehaviorTypeNames[5];

private:
    bool Evaluate(Condition& c) const;
    void Perform(Behavior& b);

    KelVariable* m_KelVariable = nullptr;
    Behavior m_Behavior; // holds the table's stop flag
};
