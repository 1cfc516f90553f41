/*
 * Holds one shared task tree; EntryTop runs the task's Init at once.
 */
#include "framework/core/TaskManager.h"

TaskManager& TaskManager::Instance() {
    static TaskManager s_instance;
    return s_instance;
}

void TaskManager::EntryTop(IKelTask* obj) {
    m_TopEntity.SetITask(obj);
    m_TopEntity.SetITaskInit();
}
