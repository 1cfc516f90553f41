#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Keeps every live T in one list, so per-frame passes visit the few objects of a kind without
// walking the whole scene. The list's order is arbitrary (removal moves the last one into the gap).
template <class T> class Listed {
public:
    // The live ones now (only fully made objects are handed out as T).
    static std::vector<T*> All() {
        std::vector<T*> out;
        out.reserve(s_all.size());
        for (Listed* l : s_all)
            out.push_back(static_cast<T*>(l));
        return out;
    }

protected:
    Listed() : m_listIndex(s_all.size()) { s_all.push_back(this); }
    ~Listed() {
        Listed* last = s_all.back();
        s_all[m_listIndex] = last;
        last->m_listIndex = m_listIndex;
        s_all.pop_back();
    }
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

private:
    size_t m_listIndex;
    static inline std::vector<Listed*> s_all;
};

} // namespace eng
