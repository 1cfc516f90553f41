#pragma once

class IKelTaskControl;

// A cooperative task of the task tree; `con` is the task's own node.
class IKelTask {
public:
    virtual ~IKelTask() = default;
    virtual void Init(IKelTaskControl* con) = 0;
    virtual void Main(IKelTaskControl* con) = 0;
    virtual void Exit(IKelTaskControl* con) = 0;
};
