#pragma once

class IKelTask;

// What a task may do with its own node of the task tree.
class IKelTaskControl {
public:
    virtual ~IKelTaskControl() = default;
    virtual void Destroy() = 0;
    virtual void DestroyChildTask(IKelTask* tsk) = 0;
    virtual void AddChildTask(IKelTask* tsk) = 0;
    virtual bool IsTaskActive(IKelTask* tsk) = 0;
};
