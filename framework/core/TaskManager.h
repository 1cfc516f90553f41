#pragma once

#include "framework/core/TaskEntity.h"

// Owns the root of the task tree; the boot behaviour pumps it once per frame.
class TaskManager {
public:
    static TaskManager& Instance();

    void Init() { m_TopEntity.Init(); }
    void Main() { m_TopEntity.Main(); }
    void EntryTop(IKelTask* obj);

    TaskEntity& Top() { return m_TopEntity; }

private:
    TaskEntity m_TopEntity;
};
