#pragma once

#include "engine/core/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

// A named set of integer variables, authored as a data asset; copy it to work on a run's own values.
class KelVariable {
public:
    enum class eTYPE : int32_t { INT = 0, STRING = 1 };

    struct VariableData {
        std::string name;
        int32_t paramFirst = 0;
        int32_t param = 0;
        eTYPE type = eTYPE::INT;

        static void DescribeFields(eng::FieldList<VariableData>& f);
    };

    KelVariable() = default;
    // An independent copy of every variable of `src`, in order.
    explicit KelVariable(const KelVariable* src);

    // Reads "Resources/..." variable-set files: {"m_VariableList": [{"name", "paramFirst", "param",
    // "type"}]}.
    static void DescribeFields(eng::FieldList<KelVariable>& f);

    int32_t Get(const std::string& name) const;
    void Set(const std::string& name, int32_t n);
    void Add(const std::string& name, int32_t n);
    void Sub(const std::string& name, int32_t n);

    std::vector<VariableData> m_VariableList;
};
