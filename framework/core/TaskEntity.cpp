/*
 * Drives each node through its states once per pass. AddChildTask parks a node in the add list,
 * and the parent's next Main moves it to the running list and pumps it. Destroy only raises a
 * flag: Main turns it into DESTROY after the task has run, the following pass calls Exit and sets
 * DEFAULT, and the parent drops the node in that same pass.
 */
#include "framework/core/TaskEntity.h"

#include <algorithm>

void TaskEntity::SetITaskInit() {
    if (m_ITask) m_ITask->Init(this);
    m_State = eSTATE::MAIN;
}

void TaskEntity::SetITaskWithInit(IKelTask* obj) {
    SetITask(obj);
    SetITaskInit();
}

void TaskEntity::Init() {
    bIsDestroy = false;
    m_State = eSTATE::INIT;
}

void TaskEntity::Main() {
    if (!m_ChildAddList.empty()) {
        for (auto& child : m_ChildAddList)
            m_ChildEntityList.push_back(std::move(child));
        m_ChildAddList.clear();
    }

    // DESTROY is tested before MAIN, so Exit comes one pass after the task's last Main, not within
    // it.
    if (m_ITask) {
        if (m_State == eSTATE::DESTROY) {
            m_ITask->Exit(this);
            m_State = eSTATE::DEFAULT;
        } else if (m_State == eSTATE::MAIN) {
            m_ITask->Main(this);
            if (bIsDestroy) m_State = eSTATE::DESTROY;
        }
    }

    // By index: a child's task may add siblings, which only lands in the add list.
    for (size_t i = 0; i < m_ChildEntityList.size(); ++i) {
        TaskEntity* child = m_ChildEntityList[i].get();
        child->Main();
        if (child->GetState() == eSTATE::DEFAULT) m_ChildRemoveList.push_back(child);
    }
    // Removal waits until the loop is over, since erasing inside it would shift the indexes and
    // skip a sibling.
    for (TaskEntity* child : m_ChildRemoveList) {
        child->Release();
        auto it = std::find_if(m_ChildEntityList.begin(), m_ChildEntityList.end(),
                               [child](const auto& p) { return p.get() == child; });
        if (it != m_ChildEntityList.end()) m_ChildEntityList.erase(it);
    }
    m_ChildRemoveList.clear();
}

void TaskEntity::AddChildTask(IKelTask* tsk) {
    if (!tsk) return;
    auto node = std::make_unique<TaskEntity>();
    TaskEntity* raw = node.get();
    // Joins the add list first, so a task that adds or ends siblings from its Init finds itself.
    m_ChildAddList.push_back(std::move(node));
    raw->m_ITask = tsk;
    tsk->Init(raw);
    raw->m_State = eSTATE::MAIN;
}

void TaskEntity::DestroyChildTask(IKelTask* tsk) {
    if (!tsk) return;
    for (auto& child : m_ChildEntityList)
        if (child->m_ITask == tsk) {
            child->Destroy();
            return;
        }
}

// Counts waiting children too, so a task reads as active from inside its own Init.
bool TaskEntity::IsTaskActive(IKelTask* tsk) {
    if (!tsk) return false;
    for (auto& child : m_ChildEntityList)
        if (child->m_ITask == tsk) return true;
    for (auto& child : m_ChildAddList)
        if (child->m_ITask == tsk) return true;
    return false;
}
