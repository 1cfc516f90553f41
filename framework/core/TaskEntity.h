#pragma once

#include "framework/core/IKelTask.h"
#include "framework/core/IKelTaskControl.h"

#include <cstdint>
#include <memory>
#include <vector>

// One node of the task tree: runs its own task, then its children, once per pass. Tasks are
// owned by whoever made them; a node only points at its task.
class TaskEntity : public IKelTaskControl {
public:
    enum class eSTATE : int32_t { DEFAULT = 0, INIT = 1, MAIN = 2, DESTROY = 3 };

    eSTATE GetState() const { return m_State; }
    void SetITask(IKelTask* obj) { m_ITask = obj; }
    void SetITaskInit();
    void SetITaskWithInit(IKelTask* obj);
    void Init();
    void Release() { m_ITask = nullptr; }
    // One pass of this node and, depth first, of its children.
    void Main();

    void Destroy() override { bIsDestroy = true; }
    // The new child's Init runs now; its first Main waits for this node's next pass.
    void AddChildTask(IKelTask* tsk) override;
    // Ends the first running child with this task; children still waiting to join are not found.
    void DestroyChildTask(IKelTask* tsk) override;
    bool IsTaskActive(IKelTask* tsk) override;

    size_t ChildCount() const { return m_ChildEntityList.size() + m_ChildAddList.size(); }

private:
    eSTATE m_State = eSTATE::DEFAULT;
    bool bIsDestroy = false;
    IKelTask* m_ITask = nullptr;
    std::vector<std::unique_ptr<TaskEntity>> m_ChildEntityList;
    std::vector<std::unique_ptr<TaskEntity>> m_ChildAddList;
    std::vector<TaskEntity*> m_ChildRemoveList;
};
