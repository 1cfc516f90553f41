/*
 * Every operation is a linear scan of m_VariableList by name that touches param alone. An unknown
 * name reads as 0 and is ignored on writing, so no call here creates a variable.
 */
#include "framework/core/KelVariable.h"

namespace {
// Two's-complement wrap-around without signed overflow.
int32_t Wrap(int64_t v) {
    // Keeps the low 32 bits of a 64-bit result, so 2147483647 + 1 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}
} // namespace

void KelVariable::VariableData::DescribeFields(eng::FieldList<VariableData>& f) {
    f.Add("name", &VariableData::name)
        .Add("paramFirst", &VariableData::paramFirst)
        .Add("param", &VariableData::param)
        .Add("type", &VariableData::type);
}

void KelVariable::DescribeFields(eng::FieldList<KelVariable>& f) {
    f.Add("m_VariableList", &KelVariable::m_VariableList);
}

KelVariable::KelVariable(const KelVariable* src) {
    if (src) m_VariableList = src->m_VariableList;
}

int32_t KelVariable::Get(const std::string& name) const {
    for (const auto& v : m_VariableList)
        if (v.name == name) return v.param;
    return 0;
}

// Writes every entry carrying the name, while Get, Add and Sub stop at the first one, which
// matters if a list holds duplicates.
void KelVariable::Set(const std::string& name, int32_t n) {
    for (auto& v : m_VariableList)
        if (v.name == name) v.param = n;
}

void KelVariable::Add(const std::string& name, int32_t n) {
    for (auto& v : m_VariableList)
        if (v.name == name) {
            v.param = Wrap(static_cast<int64_t>(v.param) + n);
            return;
        }
}

void KelVariable::Sub(const std::string& name, int32_t n) {
    for (auto& v : m_VariableList)
        if (v.name == name) {
            v.param = Wrap(static_cast<int64_t>(v.param) - n);
            return;
        }
}
